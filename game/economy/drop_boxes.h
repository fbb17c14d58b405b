#pragma once

#include <array>

#include "game/data/contents.h"
#include "game/data/save/pending_boxes.h"
#include "game/play/parking_lot.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class BoxManager;
class PlayContext;

// Every car that arrives without being dragged in arrives in a drop box: the
// boxes wait in a ring of 32, a step every 0.3 s puts them into free slots,
// where each slot's BoxManager plays its fall, and a tap (or time) opens
// them. Once the player has reached car level 4 a free box comes every 30 to
// 60 s. A placed box is saved in its slot's record; the boxes still waiting
// are kept beside the save (pending_boxes.h) with every save and every change
// of the ring once the tutorial is done, and queued again at the next start
// of the mode's scene.
class DropBoxes final : public SlotBoxes {
 public:
  static constexpr int kBoxes = Contents::MAX_BOX;
  static constexpr int kOrdinaryBox = 0;
  static constexpr int kSpecialBox = 1;

  DropBoxes(PlayContext& context, ParkingLot& parkingLot) : m_context(&context), m_parkingLot(&parkingLot) {}

  // Gives every slot its box picture and its BoxManager.
  void BuildSceneObjects(const std::array<engine::Button*, Contents::MAX_PARKZONE>& slots);
  // Queues again the boxes that the mode's last scene left waiting, before
  // anything new.
  void InitDropBox();

  // Queues a box whose car follows the player's progress (the free box, the
  // helicopter's bonus).
  void SetDropCarBox(int nType);
  // Queues car nID: the ring write, which takes whatever the next position
  // holds.
  void QueueCar(int nID, int nType);
  // Puts car nID at the next position written without moving on from it:
  // the box lands with the next placement, and the next queued box takes
  // the same position once this one has left it.
  void PutCarAtWritePosition(int nID, int nType);
  // The quick-buy offer as the car shop last refreshed it; the progress box
  // is one model above it.
  void SetQuickBuyCarID(int nID) { m_nQuickBuyCarID = nID; }

  // A paid box must never wait without a slot, be overwritten in the ring or
  // vanish with the scene: it is sold only while a free slot remains after
  // the boxes already waiting, and placed at once when it is queued.
  [[nodiscard]] bool HasRoomForPaidBox() const;
  void QueuePaidCar(int nID);
  int CountPending() const;
  // The ring of boxes waiting for a slot: one position, the next position
  // written, and the wait before the next free box.
  const DropBox& GetPendingBox(int nIndex) const { return m_DropBox.at(static_cast<std::size_t>(nIndex)); }
  int GetWriteIndex() const { return m_nDropBoxIndex; }
  float GetFreeBoxWait() const { return m_fAddFreeDropTime; }

  // Frame steps, in this order.
  void UpdateDropBox(float fDeltaTime);
  void UpdateDropFreeBox(float fDeltaTime);

  void OpenBoxByTap(int nIndex) override;
  void SetVisibleBox(int nIndex, int nCarID, int nType) override;

 private:
  DropBoxRing m_DropBox{};
  int m_nDropBoxIndex = 0;
  float m_fDropBoxTime = 0.0F;
  float m_fDropFreeBoxTime = 0.0F;
  float m_fAddFreeDropTime = 0.0F;
  std::array<BoxManager*, Contents::MAX_PARKZONE> m_BoxManager{};

  // Every pending box that finds a free slot falls into it, in ring order.
  void PlacePendingBoxes();
  // The ring write alone, without keeping the ring beside the save.
  void WriteRing(int nID, int nType);

  PlayContext* m_context;
  ParkingLot* m_parkingLot;
  int m_nQuickBuyCarID = 1001;
};

}  // namespace game
