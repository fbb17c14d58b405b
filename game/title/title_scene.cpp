// The title scene's objects.

#include "game/title/title_scene.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio.h"
#include "engine/scene/camera.h"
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

void BuildTitleCamera(engine::Scene& scene) {
  engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.SetLocalPosition(kTitleCameraPosition);
  cameraObject.GetTransform().localRotation =
      glm::quatLookAtLH(glm::normalize(kTitleCameraTarget - kTitleCameraPosition), glm::vec3(0.0F, 1.0F, 0.0F));
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetFieldOfView(60.0F);
  camera.SetClipPlanes(1.0F, 1500.0F);
  cameraObject.AddComponent<engine::AudioListener>();
}

}  // namespace

void BuildTitleScene(engine::Scene& scene) {
  BuildTitleCamera(scene);
  BuildRaceCourse(scene);
  engine::GameObject& uiRoot = scene.CreateObject("UI Root");
  uiRoot.AddComponent<engine::UICamera>();
  uiRoot.AddComponent<Title>().BuildSceneObjects(uiRoot);
  BackgroundMusic::BuildSceneObjects(uiRoot);
}

void RegisterTitleScene(engine::SceneManager& scenes) { scenes.Register(TITLE_SCENE, BuildTitleScene); }

}  // namespace game
