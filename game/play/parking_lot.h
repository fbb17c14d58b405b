#pragma once

#include <array>
#include <cstddef>

#include "game/data/contents.h"
#include "game/play/parking_position.h"

namespace engine {
class Button;
class GameObject;
class Resources;
class Label;
class Sprite;
class UICamera;
}  // namespace engine

namespace game {

class Ledger;
class Merging;
class PlayContext;
class RaceTrack;

// What the lot asks of the drop boxes that fall onto its slots (they stand
// above it): to open the box of a tapped slot, and to show a box that the
// slot's record says lies there (one restored from the save).
class SlotBoxes {
 public:
  virtual void OpenBoxByTap(int nIndex) = 0;
  virtual void SetVisibleBox(int nIndex, int nCarID, int nType) = 0;

 protected:
  ~SlotBoxes() = default;
};

// The resources the parking lot creates while playing ("Effect/TrashcanPuffs").
void RegisterParkingLotResources(engine::Resources& resources);

// The board of parking slots and all play with cars by touch: which slots are
// usable, where they sit and which car picture each shows; picking a car up,
// carrying it under the finger and dropping it on another slot (move, swap
// or merge), on the start zone (onto the track) or on the trash can; and a
// press that calls a car back from the track.
//
// A touch is a press, a release to the pressed slot and then a drop to the
// target under the finger. The release leaves a pending drop (the picked-up
// car and its slot) that the drop consumes or that expires by itself.
class ParkingLot {
 public:
  static constexpr int kSlots = Contents::MAX_PARKZONE;

  ParkingLot(PlayContext& context, RaceTrack& raceTrack, Merging& merging);

  // Builds the slots with their car pictures, the start zone, the trash can
  // and the picture under the finger, and wires them. The drop targets are
  // the slots, the start zone and the trash can; each hands its drops to
  // OnDrop.
  void BuildSceneObjects(engine::GameObject& uiRoot);
  // The boxes of the slots, wired by the scene.
  void SetSlotBoxes(SlotBoxes& boxes) { m_boxes = &boxes; }

  // Scene start: hides every slot, then lays out and shows the ledger's
  // usable ones with their car pictures.
  void InitParkingZoneCar(const Ledger& ledger);
  // Shows the car's picture on slot nIndex, or hides it for an empty slot.
  void SetParkingZoneCar(int nIndex, int nID);
  // One more usable slot, as level-ups and the item store grant it; nothing
  // at the full board. The next refresh places and shows it.
  void AddParkingSlot();
  // A free slot is a usable one with neither a car nor a box: the first, in
  // index order (-1 when the lot is full), and how many there are.
  int FindFreeSlot() const;
  int CountFreeSlots() const;

  // Frame steps, in this order.
  void UpdateParkingZone(float fDeltaTime);
  void UpdateDragCar();
  void UpdateAutoDragCarClear(float fDeltaTime);

  // Touch handlers.
  void OnPressDragCar(int nIndex);
  void OnReleaseDragCar();
  // A drop on one of the lot's targets, whichever it is.
  void OnDrop(const engine::GameObject& target);
  void OnMouseOverDragCar(const engine::GameObject& target);
  void OnMouseOverStartCar();
  void OnMouseOverDeleteCar();

  // A released pick-up that a drop can still take.
  bool HasPendingDrop() const;
  // A car is held under the finger.
  bool IsDragging() const { return m_bDragCar; }
  // Slot nIndex is one of the usable ones (shown from the next refresh).
  bool IsSlotEnabled(int nIndex) const { return m_bEnableParkingZone.at(static_cast<std::size_t>(nIndex)); }
  // Takes the car of slot nIndex off the track, as a press on its slot does.
  void CallBackFromTrack(int nIndex);

  // The slots' buttons and car pictures, for the parts that build on them.
  const std::array<engine::Button*, kSlots>& GetSlotButtons() const { return m_btnParkingZone; }
  const std::array<engine::Sprite*, kSlots>& GetSlotPictures() const { return m_sprParkingCar; }
  // The lot's object, which the race views hide.
  engine::GameObject& GetParkingZoneObject() const { return *m_objParkingZone; }

 private:
  // Wired by the scene.
  std::array<engine::Button*, kSlots> m_btnParkingZone{};
  std::array<engine::Sprite*, kSlots> m_sprParkingCar{};
  std::array<engine::Sprite*, kSlots> m_sprLevelBadge{};
  engine::GameObject* m_objParkingBays = nullptr;  // the bays' group, fitted to the screen
  std::array<engine::Label*, kSlots> m_lbLevelBadge{};
  std::array<int, kSlots> m_nBadgeLevel{};
  engine::GameObject* m_objParkingZone = nullptr;
  engine::Button* m_btnStartZone = nullptr;
  engine::Button* m_btnTrashCan = nullptr;
  engine::Sprite* m_sprDragCar = nullptr;
  const engine::UICamera* m_UICamera = nullptr;

  std::array<bool, kSlots> m_bEnableParkingZone{};
  ParkingPosition m_stParkPosition;
  float m_fParkingZoneUpdateTime = 0.0F;

  // The drag: idle (no id), held (m_bDragCar), or pending (released).
  engine::GameObject* m_objDragCar = nullptr;
  bool m_bDragCar = false;
  int m_nDragCarID = 0;
  int m_nDragParkIndex = 0;
  float m_fDragTime = 0.0F;

  void PlaceSlot(int nCount, int nNumber);
  void FitBays(int nCount);
  void RefreshBox(int nIndex);
  void SendDraggedCarToTrack(int nSource);
  void PickUp(int nIndex);
  void FollowPointer();
  void MoveOrSwap(int nTarget);
  void ClearDrag();
  int SlotIndexOf(const engine::GameObject& button) const;
  void ShowLevelBadge(std::size_t nIndex, int nLevel);
  engine::Sprite& Picture(int nIndex) const { return *m_sprParkingCar[static_cast<std::size_t>(nIndex)]; }

  PlayContext* m_context;
  RaceTrack* m_raceTrack;
  Merging* m_merging;
  SlotBoxes* m_boxes = nullptr;
};

}  // namespace game
