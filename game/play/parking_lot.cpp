#include "game/play/parking_lot.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_camera.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"
#include "game/play/drop_ui_car.h"
#include "game/play/merging.h"
#include "game/play/race_track.h"
#include "game/presentation/instance_message.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr float kRefreshPeriod = 0.2F;
// A release over nothing is forgotten this soon; a drop arrives in the same
// frame as its release, well inside it.
constexpr float kStaleDropTime = 0.15F;
constexpr float kHeldAlpha = 0.5F;
constexpr int kTrackFullText = 1004;
constexpr const char* kTrashPuffs = "Effect/TrashcanPuffs";
constexpr float kPuffsLife = 1.0F;
constexpr int kPuffsDepth = 60;

// Interface layout, in units of a 720-wide screen with the origin at its
// centre: the track fills the top, the parking lot the lower half.
constexpr float kParkingLotY = -280.0F;
// Where the bays may reach in the lot's own units: under the course's near
// kerb and above the bottom bar.
constexpr float kBaysTop = 210.0F;
constexpr float kBaysBottom = -280.0F;
// A car's level badge, in the top left corner of its bay.
constexpr glm::vec3 kBadgeAt{-58.0F, 36.0F, 0.0F};
constexpr glm::vec2 kBadgeSize{38.0F, 38.0F};
constexpr int kDragDepth = 250;

// Numbers start at 1 with two digits: index 0 gives btn_Parking_01, index 9 gives btn_Parking_10.
std::string SlotName(std::size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "btn_Parking_%02zu", index + 1);
  return name;
}

engine::Button& AddDropTarget(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec2 size) {
  engine::GameObject& object = parent.AddChild(name);
  object.SetLocalPosition(position);
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize(size);
  button.SetDepth(SlotGeometry::DEPTH);
  return button;
}

// A count from a damaged file must not reach past the board.
int UsableSlots(const Ledger& ledger) { return std::clamp(ledger.GetParkZoneCount(), 0, ParkingLot::kSlots); }

// A box takes up its slot even while the car id there is still 0.
bool IsFree(const ParkingZone& zone) { return zone.GetID() <= 0 && !zone.GetBox(); }

// The puff of a car thrown away; it clears itself once it has played.
class TrashcanPuffs : public engine::Behaviour {
 public:
  using Behaviour::Behaviour;
  void Update() override {
    m_fTime += GetEngine().GetDeltaTime();
    if (m_fTime > kPuffsLife) GetScene().Destroy(GetGameObject());
  }

 private:
  float m_fTime = 0.0F;
};

}  // namespace

// Has to run before the first car is thrown away, since OnMouseOverDeleteCar asks for the effect
// by this key.
void RegisterParkingLotResources(engine::Resources& resources) {
  resources.Register(kTrashPuffs, [](engine::GameObject& root) {
    auto& puffs = root.AddComponent<engine::Sprite>();
    puffs.SetSpriteName("ef_trashcan_puffs");
    puffs.SetSize({140.0F, 140.0F});
    puffs.SetDepth(kPuffsDepth);
    root.AddComponent<TrashcanPuffs>();
  });
}

ParkingLot::ParkingLot(PlayContext& context, RaceTrack& raceTrack, Merging& merging)
    : m_context(&context), m_raceTrack(&raceTrack), m_merging(&merging) {}

void ParkingLot::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::GameObject& zone = uiRoot.AddChild("objParkingZone");
  zone.SetLocalPosition({0.0F, kParkingLotY, 0.0F});
  m_objParkingZone = &zone;
  m_objParkingBays = &zone.AddChild("objParkingBays");
  for (std::size_t i = 0; i < kSlots; ++i) {
    engine::GameObject& slot = m_objParkingBays->AddChild(SlotName(i));
    auto& button = slot.AddComponent<engine::Button>();
    button.SetSize(SlotGeometry::SIZE);
    button.SetDepth(SlotGeometry::DEPTH);
    button.SetOnPress([this, index = static_cast<int>(i)] { OnPressDragCar(index); });
    button.SetOnRelease([this] { OnReleaseDragCar(); });
    m_btnParkingZone[i] = &button;
    engine::Sprite& picture = AddSprite(slot, "sprParkingCar", "", {0.0F, 0.0F, 0.0F}, SlotGeometry::CAR_SIZE, SlotGeometry::DEPTH + 1);
    picture.SetEnabled(false);
    m_sprParkingCar[i] = &picture;
    m_sprLevelBadge[i] = &AddSprite(slot, "sprLevelBadge", "ui_level_badge", kBadgeAt, kBadgeSize, SlotGeometry::DEPTH + 4);
    m_lbLevelBadge[i] = &AddLabel(slot, "lbLevelBadge", kBadgeAt, kBadgeSize, 20, SlotGeometry::DEPTH + 5);
    ShowLevelBadge(i, 0);
  }
  // The start zone sits under the track, the trash can beside the lot.
  // Both go with the lot when a race view hides it.
  m_btnStartZone = &AddDropTarget(zone, "btn_StartZone", {0.0F, 140.0F - kParkingLotY, 0.0F}, {440.0F, 100.0F});
  m_btnTrashCan = &AddDropTarget(zone, "btn_TrashCan", {300.0F, -230.0F, 0.0F}, {110.0F, 110.0F});
  m_sprDragCar = &AddSprite(uiRoot, "sprDragCar", "", {0.0F, 0.0F, 0.0F}, SlotGeometry::CAR_SIZE, kDragDepth);
  m_sprDragCar->SetEnabled(false);
  m_UICamera = uiRoot.GetComponent<engine::UICamera>();
  for (engine::Button* slot : m_btnParkingZone) slot->GetGameObject().AddComponent<DropUICar>(*this);
  m_btnStartZone->GetGameObject().AddComponent<DropUICar>(*this);
  m_btnTrashCan->GetGameObject().AddComponent<DropUICar>(*this);
}

void ParkingLot::OnDrop(const engine::GameObject& target) {
  if (&target == &m_btnStartZone->GetGameObject()) {
    OnMouseOverStartCar();
  } else if (&target == &m_btnTrashCan->GetGameObject()) {
    OnMouseOverDeleteCar();
  } else {
    // Also reached by objects that are no slot; SlotIndexOf answers -1 for those and the drop is
    // ignored.
    OnMouseOverDragCar(target);
  }
}

// Positions depend on the count as well as the number, so opening a slot can move the others.
// Numbers start at 1: number 3 is button 2.
void ParkingLot::PlaceSlot(int nCount, int nNumber) {
  const int x = m_stParkPosition.GetPositionX(nCount, nNumber);
  const int y = m_stParkPosition.GetPositionY(nCount, nNumber);
  m_btnParkingZone[static_cast<std::size_t>(nNumber - 1)]->GetGameObject().SetLocalPosition(
      {static_cast<float>(x), static_cast<float>(y), 0.0F});
}

// The bays keep their places in the lot's own units; the group of them is
// scaled and moved, only as far as a large lot needs, to stay between the
// course's near kerb and the bottom bar.
void ParkingLot::FitBays(int nCount) {
  if (nCount < 1) return;
  const float half = 0.5F * SlotGeometry::SIZE.y;
  const auto top = static_cast<float>(m_stParkPosition.GetPositionY(nCount, 1)) + half;
  const auto bottom = static_cast<float>(m_stParkPosition.GetPositionY(nCount, nCount)) - half;
  const float scale = std::min(1.0F, (kBaysTop - kBaysBottom) / (top - bottom));
  const float shift = std::min(0.0F, kBaysTop - top * scale);
  m_objParkingBays->SetLocalPosition({0.0F, shift, 0.0F});
  m_objParkingBays->GetTransform().localScale = glm::vec3(scale, scale, 1.0F);
}

void ParkingLot::InitParkingZoneCar(const Ledger& ledger) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    m_btnParkingZone[i]->GetGameObject().SetActive(false);
    m_bEnableParkingZone[i] = false;
  }
  const int count = UsableSlots(ledger);
  for (int number = 1; number <= count; ++number) {
    const auto index = static_cast<std::size_t>(number - 1);
    m_bEnableParkingZone[index] = true;
    m_btnParkingZone[index]->GetGameObject().SetActive(true);
    PlaceSlot(count, number);
  }
  FitBays(count);
  for (int i = 0; i < count; ++i) SetParkingZoneCar(i, ledger.GetParkingZone(i).GetID());
}

void ParkingLot::SetParkingZoneCar(int nIndex, int nID) {
  engine::Sprite& picture = Picture(nIndex);
  const CarData& cars = m_context->GetRegistry().GetCarData();
  if (nID > 0) {
    if (!picture.IsEnabled()) picture.SetEnabled(true);
    picture.SetSpriteName(cars.GetPictureName(nID));
  } else if (picture.IsEnabled()) {
    picture.SetEnabled(false);
  }
  ShowLevelBadge(static_cast<std::size_t>(nIndex), nID > 0 ? cars.GetLevel(nID) : 0);
}

// The model's level in the corner of its bay; none for an empty bay or a
// car the table lacks. Written only when it changes: the slots refresh often.
void ParkingLot::ShowLevelBadge(std::size_t nIndex, int nLevel) {
  engine::Label& label = *m_lbLevelBadge[nIndex];
  const bool show = nLevel > 0;
  m_sprLevelBadge[nIndex]->SetEnabled(show);
  label.SetEnabled(show);
  if (show && m_nBadgeLevel[nIndex] != nLevel) label.SetText(std::to_string(nLevel));
  m_nBadgeLevel[nIndex] = nLevel;
}

void ParkingLot::AddParkingSlot() {
  Ledger& ledger = m_context->GetLedger();
  const int count = ledger.GetParkZoneCount();
  if (count < 0 || count >= kSlots) return;
  // The old count is the new slot's index: with 5 in use, entry 5 is enabled and the count becomes
  // 6. Its button appears at the next refresh.
  m_bEnableParkingZone[static_cast<std::size_t>(count)] = true;
  ledger.AddParkZoneCount(1);
}

int ParkingLot::FindFreeSlot() const {
  const Ledger& ledger = m_context->GetLedger();
  const int count = UsableSlots(ledger);
  for (int i = 0; i < count; ++i) {
    if (IsFree(ledger.GetParkingZone(i))) return i;
  }
  return -1;
}

// Uses the same test as FindFreeSlot, so 0 here goes with -1 there.
int ParkingLot::CountFreeSlots() const {
  const Ledger& ledger = m_context->GetLedger();
  const int count = UsableSlots(ledger);
  int free = 0;
  for (int i = 0; i < count; ++i) {
    if (IsFree(ledger.GetParkingZone(i))) ++free;
  }
  return free;
}

void ParkingLot::UpdateParkingZone(float fDeltaTime) {
  m_fParkingZoneUpdateTime += fDeltaTime;
  if (m_fParkingZoneUpdateTime <= kRefreshPeriod) return;
  m_fParkingZoneUpdateTime = 0.0F;
  const Ledger& ledger = m_context->GetLedger();
  const int count = UsableSlots(ledger);
  for (int i = 0; i < kSlots; ++i) {
    if (!m_bEnableParkingZone[static_cast<std::size_t>(i)]) {
      m_btnParkingZone[static_cast<std::size_t>(i)]->GetGameObject().SetActive(false);
    }
    RefreshBox(i);
  }
  for (int number = 1; number <= count; ++number) {
    const auto index = static_cast<std::size_t>(number - 1);
    if (m_bEnableParkingZone[index]) m_btnParkingZone[index]->GetGameObject().SetActive(true);
    PlaceSlot(count, number);
  }
  FitBays(count);
  for (int i = 0; i < count; ++i) SetParkingZoneCar(i, ledger.GetParkingZone(i).GetID());
}

// A box on the ground is shown, as after a restart. A slot marked as holding
// a box without a car in it would freeze its slot (no pick-up, no drop), so
// the mark goes.
void ParkingLot::RefreshBox(int nIndex) {
  ParkingZone& zone = m_context->GetLedger().GetParkingZone(nIndex);
  if (!zone.GetBox()) return;
  if (zone.GetBoxID() < 1) {
    zone.SetBox(false);
  } else if (m_boxes != nullptr) {
    // Repeated at each refresh while the box stands, so this call has to bear the same box again.
    m_boxes->SetVisibleBox(nIndex, zone.GetBoxID(), zone.GetBoxType());
  }
}

void ParkingLot::UpdateDragCar() {
  if (m_bDragCar && m_nDragCarID > 0) FollowPointer();
}

// The clock stands still while a drag is held and runs on from its old value after the release, so
// a pending drop may expire sooner than 0.15 s.
void ParkingLot::UpdateAutoDragCarClear(float fDeltaTime) {
  if (!m_bDragCar) m_fDragTime += fDeltaTime;
  if (m_fDragTime <= kStaleDropTime) return;
  m_fDragTime = 0.0F;
  if (!m_bDragCar && m_nDragCarID > 0) m_nDragCarID = 0;
}

void ParkingLot::OnPressDragCar(int nIndex) {
  if (!IsParkingSlot(nIndex)) return;
  const ParkingZone& zone = m_context->GetLedger().GetParkingZone(nIndex);
  // A slot marked both ways counts as a box: the box is opened and the race is left alone.
  if (zone.GetBox() || zone.GetTrackCar()) {
    // Every press starts the drag afresh, so nothing left from an earlier
    // touch may reach this slot now that it changes.
    ClearDrag();
    // A box is never picked up: it opens on a tap.
    if (!zone.GetBox()) {
      CallBackFromTrack(nIndex);
    } else if (m_boxes != nullptr) {
      m_boxes->OpenBoxByTap(nIndex);
    }
    return;
  }
  PickUp(nIndex);
}

// Clears the slot's mark, the ledger's count and the car on the track together, because
// OnMouseOverStartCar uses that count to tell whether there is room. The slot keeps its car id.
void ParkingLot::CallBackFromTrack(int nIndex) {
  Ledger& ledger = m_context->GetLedger();
  Picture(nIndex).SetAlpha(1.0F);
  ledger.GetParkingZone(nIndex).SetTrackCar(false);
  ledger.RemoveRaceCar();
  m_raceTrack->DestroyRaceCar(nIndex);
  m_context->GetSound().PlayStopCarSound();
  m_context->GetEvents().Raise(PlayEvent::e_CarCalledBack, nIndex);
  m_context->SaveGameUnlessTutorial();
}

// Nothing in the ledger changes here, so a drag that ends over nothing leaves the car where it
// was; a second sprite is what moves.
void ParkingLot::PickUp(int nIndex) {
  m_nDragParkIndex = nIndex;
  m_bDragCar = true;
  m_objDragCar = &m_btnParkingZone[static_cast<std::size_t>(nIndex)]->GetGameObject();
  m_nDragCarID = m_context->GetLedger().GetParkingZone(nIndex).GetID();
  // An empty slot holds the press, but there is nothing to carry or drop.
  if (m_nDragCarID <= 0) return;
  m_sprDragCar->SetSpriteName(m_context->GetRegistry().GetCarData().GetPictureName(m_nDragCarID));
  m_sprDragCar->SetEnabled(true);
  Picture(nIndex).SetAlpha(kHeldAlpha);
  // Placed at once; otherwise the sprite would show where the last drag left it until the next
  // UpdateDragCar.
  FollowPointer();
}

void ParkingLot::FollowPointer() {
  const glm::vec3 world = m_UICamera->ScreenToWorld(m_context->GetEngine().GetInput().GetPointer());
  m_sprDragCar->GetGameObject().SetWorldPosition({world.x, world.y, 0.0F});
}

// Keeps the car id and slot index: with m_bDragCar lowered they form the pending drop that
// HasPendingDrop reports.
void ParkingLot::OnReleaseDragCar() {
  const ParkingZone& zone = m_context->GetLedger().GetParkingZone(m_nDragParkIndex);
  if (zone.GetTrackCar() || zone.GetBox() || !m_bDragCar || m_nDragCarID <= 0) return;
  m_sprDragCar->SetEnabled(false);
  Picture(m_nDragParkIndex).SetAlpha(1.0F);
  m_bDragCar = false;
}

bool ParkingLot::HasPendingDrop() const { return m_objDragCar != nullptr && !m_bDragCar && m_nDragCarID > 0; }

void ParkingLot::ClearDrag() {
  m_objDragCar = nullptr;
  m_nDragCarID = 0;
  m_bDragCar = false;
}

int ParkingLot::SlotIndexOf(const engine::GameObject& button) const {
  for (int i = 0; i < kSlots; ++i) {
    if (&m_btnParkingZone[static_cast<std::size_t>(i)]->GetGameObject() == &button) return i;
  }
  return -1;
}

void ParkingLot::OnMouseOverDragCar(const engine::GameObject& target) {
  const int nTarget = SlotIndexOf(target);
  if (!IsParkingSlot(nTarget) || !HasPendingDrop() || nTarget == m_nDragParkIndex) return;
  const ParkingZone& zone = m_context->GetLedger().GetParkingZone(nTarget);
  if (zone.GetTrackCar() || zone.GetBox()) return;
  // A pair that cannot merge (the last model) is refused and left to expire;
  // so is the pending drop after a merge.
  if (zone.GetID() == m_nDragCarID) {
    m_merging->Merge(m_nDragParkIndex, nTarget);
    return;
  }
  if (m_context->GetTutorial().Allows(TUTORIAL_HOLD::e_SWAP_CARS)) MoveOrSwap(nTarget);
}

// Moving onto an empty slot is a swap with the empty record.
void ParkingLot::MoveOrSwap(int nTarget) {
  Ledger& ledger = m_context->GetLedger();
  // Both are copies, as a reference to the source would already show the target's record when the
  // second write reads it.
  const ParkingZone source = ledger.GetParkingZone(m_nDragParkIndex);
  const ParkingZone target = ledger.GetParkingZone(nTarget);
  ledger.SetParkingZone(m_nDragParkIndex, target);
  ledger.SetParkingZone(nTarget, source);
  // The dragged slot now holds the other record, so a further drop must not act on it.
  ClearDrag();
  m_context->GetSound().PlayMoveCarSound();
  m_context->SaveGame();
}

// The drop is heard whether or not a place was free: what the player did is
// let go of a car over the start zone.
void ParkingLot::OnMouseOverStartCar() {
  if (!HasPendingDrop()) return;
  const int source = m_nDragParkIndex;
  SendDraggedCarToTrack(source);
  m_context->GetEvents().Raise(PlayEvent::e_CarDroppedOnStartZone, source);
}

void ParkingLot::SendDraggedCarToTrack(int nSource) {
  Ledger& ledger = m_context->GetLedger();
  if (ledger.GetRaceCar() >= ledger.GetTrackCount()) {
    m_context->GetNotice().SetInstanceMessage(m_context->GetText(kTrackFullText));
    return;
  }
  m_raceTrack->SendToTrack(nSource);
  m_context->GetSound().PlayStartEngineSound();
  ClearDrag();
  m_context->GetEvents().Raise(PlayEvent::e_CarSentToTrack, nSource);
  m_context->SaveGameUnlessTutorial();
}

// Thrown away at once, without asking and without a refund. The pending drop
// is left to expire: the slot it names is empty now.
void ParkingLot::OnMouseOverDeleteCar() {
  if (!HasPendingDrop()) return;
  const int source = m_nDragParkIndex;
  ParkingZone& zone = m_context->GetLedger().GetParkingZone(source);
  // Also resets the marks, so that IsFree and RefreshBox see an empty slot.
  zone.SetID(0);
  zone.SetTrackCar(false);
  zone.SetBox(false);
  zone.SetBoxID(0);
  engine::Sprite& picture = Picture(source);
  engine::Engine& engine = m_context->GetEngine();
  if (engine::GameObject* puffs =
          engine.GetResources().Instantiate(kTrashPuffs, m_context->GetScene(), m_objParkingZone)) {
    puffs->SetWorldPosition(picture.GetGameObject().GetWorldPosition());
  }
  // Not left to the refresh, which could keep the car visible beside its puff for about 0.2 s.
  picture.SetEnabled(false);
  m_context->GetSound().PlayTrashCanSound();
  m_context->SaveGame();
}

}  // namespace game
