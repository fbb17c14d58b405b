/*
 * Builds the play scene's object tree in code and hands pointers to the new widgets to the parts
 * of PlayManager, which work through them. The camera and race course come first, then the
 * interface root with the manager, then the widgets of each part. The parking lot has to be built
 * before the slot play, the drop targets and the race track's wiring, because these reuse its
 * buttons, pictures and zone object. Touches travel back through small lambdas that call the lot,
 * the merging or the levels.
 */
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
#include "engine/ui/value_bar.h"
#include "game/data/data_manager.h"
#include "game/play/drop_ui_car.h"
#include "game/play/merge_manager.h"
#include "game/play/play_manager.h"
#include "game/play/race_course.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// Interface layout, in units of a 720-wide screen with the origin at its
// centre: the track fills the top, the parking lot the lower half.
constexpr float kParkingLotY = -280.0F;
// Columns of a three-wide row are 150 apart, so slots of this width touch without overlapping;
// rows 130 apart leave a gap of 20.
constexpr glm::vec2 kSlotSize{150.0F, 110.0F};
constexpr glm::vec2 kSlotCarSize{130.0F, 80.0F};
// Base of the depths on a slot: the car picture adds 1, the merge copies 2 and the merge effect 3.
constexpr int kSlotDepth = 10;

// Names count from 1 with two digits: index 0 gives btn_Parking_01, index 9 gives btn_Parking_10.
std::string SlotName(std::size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "btn_Parking_%02zu", index + 1);
  return name;
}

// Button i and picture i belong to the same slot, and the rest of the scene relies on that shared
// index. The slots get no position here; the lot lays out the usable ones at scene start.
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
    // Hidden from the start, as no car has been assigned yet; the lot shows it through
    // SetParkingZoneCar.
    picture.SetEnabled(false);
    lot.m_sprParkingCar[i] = &picture;
  }
}

// The account display: gold with the profit per second below it on the left
// of the top bar, gems with the cars on the track below them on the right.
struct AccountLabel {
  const char* name;
  // A pointer to member: it names the MoneyCounter field a row fills without needing a counter, so
  // the table can be constexpr.
  engine::Label* MoneyCounter::*field;
  glm::vec2 position;
  int fontSize;
};
constexpr AccountLabel kAccountLabels[] = {
    {"lbGold", &MoneyCounter::m_lbGold, {-170.0F, 600.0F}, 36},
    {"lbProfit", &MoneyCounter::m_lbProfit, {-170.0F, 556.0F}, 26},
    {"lbGem", &MoneyCounter::m_lbGem, {200.0F, 600.0F}, 36},
    {"lbTrackCount", &MoneyCounter::m_lbTrackCount, {200.0F, 556.0F}, 26},
};

void BuildAccountLabels(engine::GameObject& topBar, MoneyCounter& counter) {
  for (const AccountLabel& entry : kAccountLabels) {
    engine::GameObject& object = topBar.AddChild(entry.name);
    object.SetLocalPosition({entry.position, 0.0F});
    auto& label = object.AddComponent<engine::Label>();
    label.SetSize({300.0F, 44.0F});
    label.SetFontSize(entry.fontSize);
    label.SetDepth(50);
    // Stores the label in the field the row names; the first row sets counter.m_lbGold.
    counter.*entry.field = &label;
  }
}

// The play on the board: touch handlers, drop targets and slot animations on
// the slots, the start zone and trash can, the picture under the finger, the
// merge event and the level display with its panel.
constexpr int kDragDepth = 250;
// The merge panel's builder passes depths up to depth + 4, so 154, which stays under the level-up
// panel's 160.
constexpr int kMergePanelDepth = 150;
constexpr int kLevelUpPanelDepth = 160;
constexpr int kCloseCaptionText = 1033;
constexpr glm::vec2 kLineSize{600.0F, 60.0F};

// captionLabel is an output: AddCaptionButton has to set it, since it is dereferenced right after
// and the level-up caller passes in a null pointer. The press handler is left to the caller.
engine::Button& AddCloseButton(engine::GameObject& panel, const char* name, const char* caption, glm::vec3 position,
                               int depth, engine::Label*& captionLabel) {
  engine::Button& button = AddCaptionButton(panel, name, caption, position, {240.0F, 90.0F}, depth, captionLabel);
  captionLabel->SetText(DataManager::Instance().GetText(kCloseCaptionText));
  return button;
}

// Needs BuildParkingLot to have run, as it dereferences the lot's buttons and reuses its car
// pictures.
void BuildSlotPlay(engine::GameObject& uiRoot, PlayManager& manager) {
  ParkingLot& lot = manager.m_ParkingLot;
  for (std::size_t i = 0; i < ParkingLot::kSlots; ++i) {
    engine::Button& button = *lot.m_btnParkingZone[i];
    engine::GameObject& slot = button.GetGameObject();
    // The index is captured by value because i is gone when the press comes; the lot is captured
    // by reference and must outlive the button's handler.
    button.SetOnPress([&lot, index = static_cast<int>(i)] { lot.OnPressDragCar(index); });
    // No index is needed here: the lot remembers the pressed slot in m_nDragParkIndex.
    button.SetOnRelease([&lot] { lot.OnReleaseDragCar(); });
    slot.AddComponent<DropUICar>(uiRoot);
    auto& merge = slot.AddComponent<MergeManager>(manager.GetContext());
    // The loop follows the array's own size, so changing the number of copies needs no change
    // here.
    for (std::size_t copy = 0; copy < merge.m_sprMergeCar.size(); ++copy) {
      merge.m_sprMergeCar[copy] =
          &AddSprite(slot, IndexedName("sprMergeCar", copy), "", {0.0F, 0.0F, 0.0F}, kSlotCarSize, kSlotDepth + 2);
    }
    // Not a new sprite but the slot's own car picture, so whatever the merge does to it also
    // changes what the parked car shows.
    merge.m_sprCompleteCar = lot.m_sprParkingCar[i];
    merge.m_objMergeEffect =
        &AddSprite(slot, "objMergeEffect", "ef_merge_sparkle", {0.0F, 0.0F, 0.0F}, kSlotSize, kSlotDepth + 3)
             .GetGameObject();
    manager.m_Merging.m_MergeManager[i] = &merge;
  }
}

// The trash can is a child of the parking zone, so BuildParkingLot must have run first.
void BuildDropTargets(engine::GameObject& uiRoot, ParkingLot& lot) {
  struct Target {
    const char* name;
    engine::GameObject* parent;
    // Relative to the parent. The trash can's y of -230 is therefore level with the fifth row of a
    // lot whose top row is at 290: 290 - 4 * 130.
    glm::vec3 position;
    glm::vec2 size;
  };
  // The start zone sits under the track, the trash can beside the lot.
  const Target targets[] = {{"btn_StartZone", &uiRoot, {0.0F, 140.0F, 0.0F}, {440.0F, 100.0F}},
                            {"btn_TrashCan", lot.m_objParkingZone, {300.0F, -230.0F, 0.0F}, {110.0F, 110.0F}}};
  for (const Target& target : targets) {
    engine::GameObject& object = target.parent->AddChild(target.name);
    object.SetLocalPosition(target.position);
    auto& button = object.AddComponent<engine::Button>();
    button.SetSize(target.size);
    button.SetDepth(kSlotDepth);
    object.AddComponent<DropUICar>(uiRoot);
  }
  // A child of the root rather than of a slot, so it can be carried across the whole screen; its
  // depth of 250 is above both panels' depths.
  engine::Sprite& drag = AddSprite(uiRoot, "sprDragCar", "", {0.0F, 0.0F, 0.0F}, kSlotCarSize, kDragDepth);
  drag.SetEnabled(false);
  lot.m_sprDragCar = &drag;
  // Reads back the component that BuildPlayScene added to the root, which must happen before this
  // call.
  lot.m_UICamera = uiRoot.GetComponent<engine::UICamera>();
}

// Effects, copies and the finished car share the centre (0, 80), so their depths set them apart:
// the start and complete effects at + 1, the cars at + 2 and the merge effect at + 3.
void BuildMergePanel(engine::GameObject& uiRoot, Merging& merging) {
  constexpr int depth = kMergePanelDepth;
  engine::GameObject& panel = AddPanel(uiRoot, "objMergeCar", "sprMergeBack", depth);
  merging.m_objMergeCar = &panel;
  merging.m_objMergeStartEffect =
      &AddSprite(panel, "objMergeStartEffect", "ef_merge_start", {0.0F, 80.0F, 0.0F}, {600.0F, 300.0F}, depth + 1)
           .GetGameObject();
  for (std::size_t copy = 0; copy < merging.m_sprMergeCar.size(); ++copy) {
    merging.m_sprMergeCar[copy] =
        &AddSprite(panel, IndexedName("sprMergeCar", copy), "", {0.0F, 80.0F, 0.0F}, {260.0F, 160.0F}, depth + 2);
  }
  merging.m_sprCompleteCar = &AddSprite(panel, "sprCompleteCar", "", {0.0F, 80.0F, 0.0F}, {320.0F, 190.0F}, depth + 2);
  merging.m_objMergeEffect =
      &AddSprite(panel, "objMergeEffect", "ef_merge", {0.0F, 80.0F, 0.0F}, {600.0F, 300.0F}, depth + 3).GetGameObject();
  merging.m_objMergeCompleteEffect =
      &AddSprite(panel, "objMergeCompleteEffect", "ef_merge_complete", {0.0F, 80.0F, 0.0F}, {700.0F, 400.0F}, depth + 1)
           .GetGameObject();
  merging.m_lbCompleteCarName = &AddLabel(panel, "lbCompleteCarName", {0.0F, -60.0F, 0.0F}, kLineSize, 40, depth + 2);
  // depth needs no capture, being a constexpr local used only by value; a plain variable would
  // have to be captured.
  auto addBar = [&panel](const char* name, float y) {
    engine::GameObject& object = panel.AddChild(name);
    object.SetLocalPosition({0.0F, y, 0.0F});
    auto& bar = object.AddComponent<engine::ValueBar>();
    bar.SetSize({360.0F, 24.0F});
    bar.SetDepth(depth + 2);
    return &bar;
  };
  merging.m_sldMergeSpeed = addBar("sldMergeSpeed", -130.0F);
  merging.m_sldMergeCorner = addBar("sldMergeCorner", -180.0F);
  engine::Button& close =
      AddCloseButton(panel, "btnMergeClose", "lbMergeClose", {0.0F, -300.0F, 0.0F}, depth + 4, merging.m_lbMergeClose);
  close.SetOnPress([&merging] { merging.OnPressMergeClose(); });
  merging.m_btnMergeClose = &close;
}

// The level label and experience bar go on the top bar, while the level-up panel hangs on the
// root.
void BuildLevels(engine::GameObject& uiRoot, engine::GameObject& topBar, Levels& levels) {
  levels.m_lbLevel = &AddLabel(topBar, "lbLevel", {-300.0F, 505.0F, 0.0F}, {90.0F, 44.0F}, 30, 50);
  levels.m_sprExp = &AddSprite(topBar, "sprExp", "ui_exp_bar", {-110.0F, 505.0F, 0.0F}, {260.0F, 24.0F}, 50);

  constexpr int depth = kLevelUpPanelDepth;
  engine::GameObject& panel = AddPanel(uiRoot, "objLevelUp", "sprLevelUpBack", depth);
  levels.m_objLevelUp = &panel;
  levels.m_lbLevelUpLv = &AddLabel(panel, "lbLevelUpLv", {0.0F, 200.0F, 0.0F}, kLineSize, 72, depth + 1);
  levels.m_lbLevelUpMessage = &AddLabel(panel, "lbLevelUpMessage", {0.0F, 60.0F, 0.0F}, kLineSize, 32, depth + 1);
  // Paired by index with the reward objects and labels below, so the order matters and there must
  // be at least Levels::kRewards entries.
  constexpr const char* icons[] = {"ingame_gemcoins", "ingame_trackplace", "ingame_parkingslot"};
  for (std::size_t i = 0; i < Levels::kRewards; ++i) {
    // Each reward is created on the same spot, so they overlap unless they are moved apart when
    // shown.
    engine::GameObject& reward = AddSprite(panel, IndexedName("objLevelUpReward", i), icons[i], {0.0F, -290.0F, 0.0F},
                                           {120.0F, 120.0F}, depth + 1)
                                     .GetGameObject();
    levels.m_objLevelUpReward[i] = &reward;
    // A child of the reward's icon, so it moves along with it.
    levels.m_lbLevelUpReward[i] =
        &AddLabel(reward, IndexedName("lbLevelUpReward", i), {0.0F, -80.0F, 0.0F}, kLineSize, 30, depth + 2);
  }
  // Needed only as the output argument of AddCloseButton; unlike the merge panel's caption, this
  // one is not kept.
  engine::Label* caption = nullptr;
  engine::Button& close =
      AddCloseButton(panel, "btnLevelUpClose", "lbLevelUpClose", {0.0F, -470.0F, 0.0F}, depth + 3, caption);
  close.SetOnPress([&levels] { levels.OnPressLevelUpClose(); });
}

}  // namespace

// The calls below are ordered by what they reuse, so check each builder's needs before moving one.
void BuildPlayScene(engine::Scene& scene, GAME_MODE eMode) {
  engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
  auto& mainCamera = cameraObject.AddComponent<engine::Camera>();
  mainCamera.SetFieldOfView(60.0F);
  BuildRaceCourse(scene);

  engine::GameObject& uiRoot = scene.CreateObject("UI Root");
  uiRoot.AddComponent<engine::UICamera>();
  // The manager exists before its widgets do. Its Start dereferences the camera and both bars, so
  // the wiring below must be finished before Start runs.
  auto& manager = uiRoot.AddComponent<PlayManager>(eMode);
  manager.m_MainCamera = &mainCamera;
  manager.m_objTopUI = &uiRoot.AddChild("objTopUI");
  manager.m_objBottomUI = &uiRoot.AddChild("objBottomUI");
  BuildParkingLot(uiRoot, manager.m_ParkingLot);
  BuildSlotPlay(uiRoot, manager);
  BuildDropTargets(uiRoot, manager.m_ParkingLot);
  BuildMergePanel(uiRoot, manager.m_Merging);
  BuildLevels(uiRoot, *manager.m_objTopUI, manager.m_Levels);
  // Must follow BuildParkingLot, which fills the array; taken earlier, the pointers would still be
  // null. The track and the lot then refer to the same sprites.
  manager.m_RaceTrack.m_sprParkingCar = manager.m_ParkingLot.m_sprParkingCar;
  BuildAccountLabels(*manager.m_objTopUI, manager.m_MoneyCounter);

  manager.m_InstanceMessage.m_lbInstanceMsg =
      &AddLabel(uiRoot, "lbInstanceMsg", {0.0F, 120.0F, 0.0F}, {640.0F, 60.0F}, 32, 100);
  manager.m_MessageBox.BuildSceneObjects(uiRoot);
}

void RegisterPlayScenes(engine::SceneManager& scenes) {
  // The registered callback receives only the scene, so the lambda supplies the mode.
  scenes.Register("PlayScene", [](engine::Scene& scene) { BuildPlayScene(scene, GAME_MODE::e_NORMAL); });
}

}  // namespace game
