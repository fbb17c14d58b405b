#include "game/scene/play_scene.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_camera.h"
#include "game/context/mode_rules.h"
#include "game/modes/mode_look.h"
#include "game/play/engine_hum.h"
#include "game/play/race_course.h"
#include "game/presentation/background_music.h"
#include "game/scene/play_manager.h"

namespace game {
namespace {

// The game camera stands behind the parking lot, high above the near side of
// the course, so the whole track shows over the lot.
constexpr glm::vec3 kGameCameraPosition{0.0F, 230.0F, -300.0F};
constexpr glm::vec3 kGameCameraTarget{0.0F, 0.0F, -95.0F};

}  // namespace

void BuildPlayScene(engine::Scene& scene, const ModeRules& rules) {
  engine::Camera& mainCamera = BuildMainCamera(scene, kGameCameraPosition, kGameCameraTarget);
  engine::GameObject& course = BuildRaceCourse(scene, rules.look.eSurface);
  engine::GameObject& uiRoot = scene.CreateObject("UI Root");
  uiRoot.AddComponent<engine::UICamera>();
  BuildModeLook(course, uiRoot, rules.look);
  uiRoot.AddComponent<PlayManager>(rules).BuildSceneObjects(uiRoot, mainCamera);
}

// Each part builds its own objects; the order is the order of their depths
// where they overlap, the panels last so that they cover the board.
void PlayManager::BuildSceneObjects(engine::GameObject& uiRoot, engine::Camera& mainCamera) {
  m_MainCamera = &mainCamera;
  m_objTopUI = &uiRoot.AddChild("objTopUI");
  m_objBottomUI = &uiRoot.AddChild("objBottomUI");

  m_ParkingLot.BuildSceneObjects(uiRoot);
  m_DropBoxes.BuildSceneObjects(m_ParkingLot.GetSlotButtons());
  m_ParkingLot.SetSlotBoxes(m_DropBoxes);
  m_Merging.BuildSceneObjects(uiRoot, m_ParkingLot.GetSlotPictures());
  m_Levels.BuildSceneObjects(uiRoot, *m_objTopUI);
  m_RaceTrack.SetSlotPictures(m_ParkingLot.GetSlotPictures());
  m_MoneyCounter.BuildSceneObjects(*m_objTopUI);
  m_CarShop.BuildSceneObjects(*m_objBottomUI);
  m_ItemStore.BuildSceneObjects(uiRoot, *m_objBottomUI);
  m_CarShop.BuildStoreList(m_ItemStore.GetCarGrid());
  m_Turbo.BuildSceneObjects(uiRoot, *m_objBottomUI);
  m_FreeRewards.BuildSceneObjects(uiRoot, *m_objBottomUI);
  m_OfflineIncome.BuildSceneObjects(uiRoot);
  m_Helicopter.BuildSceneObjects(uiRoot);
  m_InstanceMessage.BuildSceneObjects(uiRoot);
  m_Cameras.BuildSceneObjects(uiRoot, m_ParkingLot.GetParkingZoneObject());
  m_RankList.BuildSceneObjects(uiRoot);
  m_Quests.BuildSceneObjects(uiRoot);
  m_ModeChange.BuildSceneObjects(uiRoot, m_rules->eMode);
  m_GameEvent.BuildSceneObjects(uiRoot, m_rules->eMode);
  m_MessageBox.BuildSceneObjects(uiRoot);
  m_Waiting.BuildSceneObjects(uiRoot);
  m_Tutorial.BuildSceneObjects(uiRoot);
  BackgroundMusic::BuildSceneObjects(uiRoot);
  EngineHum::BuildSceneObjects(uiRoot);
}

void RegisterPlayScenes(engine::SceneManager& scenes) {
  for (const ModeRules& rules : PlayableModes()) {
    scenes.Register(rules.strScene, [&rules](engine::Scene& scene) { BuildPlayScene(scene, rules); });
  }
}

}  // namespace game
