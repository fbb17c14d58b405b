#include "game/economy/drop_boxes.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/account/ledger.h"
#include "game/economy/box_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr float kPlacePeriod = 0.3F;
// The free box needs car level 4; the progress box holds car 1001 up to
// level 7, 1002 at level 8, then one above the quick-buy offer up to 1015.
constexpr int kFreeBoxLevel = 4;
constexpr int kLastProgressCarID = 1015;
constexpr glm::vec2 kBoxSize{120.0F, 110.0F};
constexpr int kBoxDepth = 15;

}  // namespace

void DropBoxes::BuildSceneObjects(const std::array<engine::Button*, Contents::MAX_PARKZONE>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    engine::GameObject& slot = slots[i]->GetGameObject();
    engine::Sprite& picture =
        AddSprite(slot, "sprBox", "box_car01", {0.0F, BoxManager::kDropHeight, 0.0F}, kBoxSize, kBoxDepth);
    m_BoxManager[i] = &slot.AddComponent<BoxManager>(*m_context, picture);
  }
}

void DropBoxes::InitDropBox() {
  const Ledger& ledger = m_context->GetLedger();
  const GAME_MODE mode = m_context->GetAccount().m_eGAME_MODE;
  for (const DropBox& box : ReadPendingBoxes(m_context->GetEngine().GetFiles(), mode, ledger.m_tSaveTime)) {
    WriteRing(box.nID, box.nType);
  }
  m_context->KeepPendingBoxes(m_DropBox);
}

void DropBoxes::SetDropCarBox(int nType) {
  const int level = m_context->GetLedger().GetMaxCarLevel();
  int car = std::min(m_nQuickBuyCarID + 1, kLastProgressCarID);
  if (level <= 7) {
    car = Contents::FIRST_CAR_ID;
  } else if (level == 8) {
    car = Contents::FIRST_CAR_ID + 1;
  }
  QueueCar(car, nType);
}

void DropBoxes::QueueCar(int nID, int nType) {
  WriteRing(nID, nType);
  m_context->WritePendingBoxes();
}

void DropBoxes::WriteRing(int nID, int nType) {
  m_DropBox[static_cast<std::size_t>(m_nDropBoxIndex)] = DropBox{nID, nType};
  m_nDropBoxIndex = m_nDropBoxIndex + 1 > kBoxes - 1 ? 0 : m_nDropBoxIndex + 1;
}

void DropBoxes::PutCarAtWritePosition(int nID, int nType) {
  m_DropBox[static_cast<std::size_t>(m_nDropBoxIndex)] = DropBox{nID, nType};
  m_context->WritePendingBoxes();
}

int DropBoxes::CountPending() const {
  return static_cast<int>(
      std::count_if(m_DropBox.begin(), m_DropBox.end(), [](const DropBox& box) { return box.nID > 0; }));
}

bool DropBoxes::HasRoomForPaidBox() const { return m_parkingLot->CountFreeSlots() > CountPending(); }

// With room for every waiting box and this one, the waiting ones all find a
// slot first, so the ring holds nothing the write could take, and the paid
// box is in its slot (and in the file, after the tutorial) before anything
// else can happen.
void DropBoxes::QueuePaidCar(int nID) {
  PlacePendingBoxes();
  QueueCar(nID, kSpecialBox);
  PlacePendingBoxes();
}

void DropBoxes::UpdateDropBox(float fDeltaTime) {
  m_fDropBoxTime += fDeltaTime;
  if (m_fDropBoxTime <= kPlacePeriod) return;
  m_fDropBoxTime = 0.0F;
  PlacePendingBoxes();
}

void DropBoxes::PlacePendingBoxes() {
  Ledger& ledger = m_context->GetLedger();
  for (DropBox& pending : m_DropBox) {
    if (pending.nID <= 0) continue;
    const int slot = m_parkingLot->FindFreeSlot();
    if (slot < 0) return;
    ParkingZone& zone = ledger.GetParkingZone(slot);
    zone.SetBox(true);
    zone.SetBoxID(pending.nID);
    zone.SetBoxType(pending.nType);
    m_BoxManager[static_cast<std::size_t>(slot)]->SetDropBox(slot, pending.nID, pending.nType);
    // The save that holds the box in its slot keeps the ring without it;
    // until that save is written the file goes with the one before, which
    // holds the box in the ring.
    pending.nID = 0;
    m_context->SaveGameUnlessTutorial();
  }
}

void DropBoxes::UpdateDropFreeBox(float fDeltaTime) {
  if (m_context->GetLedger().GetMaxCarLevel() < kFreeBoxLevel) return;
  m_fDropFreeBoxTime += fDeltaTime;
  if (m_fDropFreeBoxTime <= m_fAddFreeDropTime + Contents::DROPBOX_FREE_DEFAULT_TIME) return;
  m_fDropFreeBoxTime = 0.0F;
  m_fAddFreeDropTime = m_context->GetEngine().GetRandom().Range(0.0F, Contents::DROPBOX_RANDOM_ADDTIME);
  SetDropCarBox(kOrdinaryBox);
}

// The car comes from the slot's record, which the save keeps: a box restored
// from the file opens into its car even before its picture is back.
void DropBoxes::OpenBoxByTap(int nIndex) {
  ParkingZone& zone = m_context->GetLedger().GetParkingZone(nIndex);
  BoxManager& box = *m_BoxManager[static_cast<std::size_t>(nIndex)];
  const int car = zone.GetBoxID();
  box.DisableDropBox();
  zone.SetBox(false);
  zone.SetBoxID(0);
  if (car < 1) return;  // a mark without a car: only the mark goes
  m_parkingLot->SetParkingZoneCar(nIndex, car);
  zone.SetID(car);
  box.SetEffect();
  m_context->GetSound().PlayBoxOpenSound();
  m_context->GetEvents().Raise(PlayEvent::e_BoxTappedOpen, nIndex);
  m_context->SaveGameUnlessTutorial();
}

void DropBoxes::SetVisibleBox(int nIndex, int nCarID, int nType) {
  m_BoxManager[static_cast<std::size_t>(nIndex)]->SetVisibleBox(nIndex, nCarID, nType);
}

}  // namespace game
