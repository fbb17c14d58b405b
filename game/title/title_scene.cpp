// The title scene's objects.

#include "game/title/title_scene.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_camera.h"
#include "game/play/race_course.h"
#include "game/presentation/background_music.h"
#include "game/title/title.h"

namespace game {
namespace {

// The title's own view, for when the player turns the race views off: high
// behind the near straight, looking down the course, so that all of it lies
// below the logo.
constexpr glm::vec3 kTitleCameraPosition{0.0F, 300.0F, -230.0F};
constexpr glm::vec3 kTitleCameraTarget{0.0F, 0.0F, 70.0F};

}  // namespace

void BuildTitleScene(engine::Scene& scene) {
  BuildMainCamera(scene, kTitleCameraPosition, kTitleCameraTarget);
  BuildRaceCourse(scene);
  engine::GameObject& uiRoot = scene.CreateObject("UI Root");
  uiRoot.AddComponent<engine::UICamera>();
  uiRoot.AddComponent<Title>().BuildSceneObjects(uiRoot);
  BackgroundMusic::BuildSceneObjects(uiRoot);
}

void RegisterTitleScene(engine::SceneManager& scenes) { scenes.Register(TITLE_SCENE, BuildTitleScene); }

}  // namespace game
