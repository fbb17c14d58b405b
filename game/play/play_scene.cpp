#include "game/play/play_scene.h"

#include <cstdio>
#include <string>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_camera.h"
#include "game/play/play_manager.h"

namespace game {
namespace {

// Interface layout, in units of a 720-wide screen with the origin at its
// centre: the track fills the top, the parking lot the lower half.
constexpr float kParkingLotY = -280.0F;
constexpr glm::vec2 kSlotSize{150.0F, 110.0F};
constexpr glm::vec2 kSlotCarSize{130.0F, 80.0F};
constexpr int kSlotDepth = 10;

std::string SlotName(std::size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "btn_Parking_%02zu", index + 1);
  return name;
}

void BuildParkingLot(engine::GameObject& uiRoot, ParkingLot& lot) {
  engine::GameObject& zone = uiRoot.AddChild("objParkingZone");
  zone.SetLocalPosition({0.0F, kParkingLotY, 0.0F});
  lot.m_objParkingZone = &zone;
  for (std::size_t i = 0; i < ParkingLot::kSlots; ++i) {
    engine::GameObject& slot = zone.AddChild(SlotName(i));
    auto& button = slot.AddComponent<engine::Button>();
    button.SetSize(kSlotSize);
    button.SetDepth(kSlotDepth);
    lot.m_btnParkingZone[i] = &button;
    engine::GameObject& car = slot.AddChild("sprParkingCar");
    auto& picture = car.AddComponent<engine::Sprite>();
    picture.SetSize(kSlotCarSize);
    picture.SetDepth(kSlotDepth + 1);
    picture.SetEnabled(false);
    lot.m_sprParkingCar[i] = &picture;
  }
}

}  // namespace

void BuildPlayScene(engine::Scene& scene, GAME_MODE eMode) {
  engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
  auto& mainCamera = cameraObject.AddComponent<engine::Camera>();
  mainCamera.SetFieldOfView(60.0F);

  engine::GameObject& uiRoot = scene.CreateObject("UI Root");
  uiRoot.AddComponent<engine::UICamera>();
  auto& manager = uiRoot.AddComponent<PlayManager>(eMode);
  manager.m_MainCamera = &mainCamera;
  manager.m_objTopUI = &uiRoot.AddChild("objTopUI");
  manager.m_objBottomUI = &uiRoot.AddChild("objBottomUI");
  BuildParkingLot(uiRoot, manager.m_ParkingLot);

  auto& notice = uiRoot.AddChild("lbInstanceMsg").AddComponent<engine::Label>();
  notice.GetGameObject().SetLocalPosition({0.0F, 120.0F, 0.0F});
  notice.SetSize({640.0F, 60.0F});
  notice.SetFontSize(32);
  notice.SetDepth(100);
  manager.m_InstanceMessage.m_lbInstanceMsg = &notice;
}

void RegisterPlayScenes(engine::SceneManager& scenes) {
  scenes.Register("PlayScene", [](engine::Scene& scene) { BuildPlayScene(scene, GAME_MODE::e_NORMAL); });
}

}  // namespace game
