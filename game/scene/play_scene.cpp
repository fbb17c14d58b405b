/*
 * Builds the play scene: camera and race course first, then the interface root with the
 * PlayManager, whose parts each add their own objects beneath it. The order matters, because
 * several parts are handed buttons, sprites or grids that belong to a part built earlier. The
 * scene is registered by name with a function that runs this construction for a given scene.
 */
#include "game/scene/play_scene.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_camera.h"
#include "game/play/race_course.h"
#include "game/scene/drop_ui_car.h"
#include "game/scene/play_manager.h"

namespace game {
namespace {

// Every drop target of the lot hands its drops to the lot.
void WireDropTargets(ParkingLot& lot) {
  // Each target gets its own component on the button's object, and it is that object the lot
  // receives on a drop. The lot's buttons must therefore exist before this runs.
  for (engine::Button* slot : lot.m_btnParkingZone) slot->GetGameObject().AddComponent<DropUICar>(lot);
  lot.m_btnStartZone->GetGameObject().AddComponent<DropUICar>(lot);
  lot.m_btnTrashCan->GetGameObject().AddComponent<DropUICar>(lot);
}

}  // namespace

// The game camera stands behind the parking lot, high above the near side of
// the course, so the whole track shows over the lot.
constexpr glm::vec3 kGameCameraPosition{0.0F, 230.0F, -300.0F};
constexpr glm::vec3 kGameCameraTarget{0.0F, 0.0F, -95.0F};

void BuildPlayScene(engine::Scene& scene, GAME_MODE eMode) {
  engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.SetLocalPosition(kGameCameraPosition);
  // The left-handed look rotation points the camera's positive z axis at the target. From 230 up
  // and 205 behind it, that is a view about 48 degrees downwards.
  cameraObject.GetTransform().localRotation =
      glm::quatLookAtLH(glm::normalize(kGameCameraTarget - kGameCameraPosition), glm::vec3(0.0F, 1.0F, 0.0F));
  auto& mainCamera = cameraObject.AddComponent<engine::Camera>();
  mainCamera.SetFieldOfView(60.0F);
  mainCamera.SetClipPlanes(1.0F, 1500.0F);
  cameraObject.AddComponent<engine::AudioListener>();
  BuildRaceCourse(scene);

  engine::GameObject& uiRoot = scene.CreateObject("UI Root");
  uiRoot.AddComponent<engine::UICamera>();
  auto& manager = uiRoot.AddComponent<PlayManager>(eMode);
  // The manager's Start dereferences the camera and both interface objects to fit the screen
  // shape, so they have to be wired here, before it runs.
  manager.m_MainCamera = &mainCamera;
  manager.m_objTopUI = &uiRoot.AddChild("objTopUI");
  manager.m_objBottomUI = &uiRoot.AddChild("objBottomUI");

  manager.m_ParkingLot.BuildSceneObjects(uiRoot);
  WireDropTargets(manager.m_ParkingLot);
  // The drop boxes are built on the lot's slot buttons and then handed back to the lot, so this
  // pair of calls has to follow the lot's own build.
  manager.m_DropBoxes.BuildSceneObjects(manager.m_ParkingLot.m_btnParkingZone);
  manager.m_ParkingLot.SetSlotBoxes(manager.m_DropBoxes);
  manager.m_Merging.BuildSceneObjects(uiRoot, manager.m_ParkingLot.m_sprParkingCar);
  manager.m_Levels.BuildSceneObjects(uiRoot, *manager.m_objTopUI);
  // The race track is given the lot's car sprites rather than building its own, which again
  // requires a finished lot.
  manager.m_RaceTrack.m_sprParkingCar = manager.m_ParkingLot.m_sprParkingCar;
  manager.m_MoneyCounter.BuildSceneObjects(*manager.m_objTopUI);
  manager.m_CarShop.BuildSceneObjects(*manager.m_objBottomUI);
  manager.m_ItemStore.BuildSceneObjects(uiRoot, *manager.m_objBottomUI);
  // The shop's list goes into a grid owned by the item store, so it is filled in a second step
  // once the store has been built.
  manager.m_CarShop.BuildStoreList(*manager.m_ItemStore.m_objCarGrid);
  manager.m_InstanceMessage.BuildSceneObjects(uiRoot);
  manager.m_RankList.BuildSceneObjects(uiRoot);
  manager.m_MessageBox.BuildSceneObjects(uiRoot);
  manager.m_Waiting.BuildSceneObjects(uiRoot);
}

void RegisterPlayScenes(engine::SceneManager& scenes) {
  // The mode is fixed by this registration: loading "PlayScene" builds the scene for e_NORMAL.
  scenes.Register("PlayScene", [](engine::Scene& scene) { BuildPlayScene(scene, GAME_MODE::e_NORMAL); });
}

}  // namespace game
