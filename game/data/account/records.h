#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// The small records that both the account and every game mode keep. They are
// stored in the save file member by member, so the fields stay public and in
// stored order. A default-constructed record is all zeros, as a file reader
// builds it; the creation values come from the tables (Ledger::InitCarDefault).

// Progress of one car model; slot i of a car array is the car of table row i.
struct Cars {
  std::int32_t m_nID = 0;
  bool m_bOpen = false;
  std::int32_t m_nLevel = 0;
  std::int64_t m_nPrice = 0;
  std::int64_t m_nProfit = 0;
  std::int32_t m_nDiscount = 0;
  std::int32_t m_nBuyCount = 0;
  float m_fSpeed = 0.0F;
  float m_fCorner = 0.0F;

  void SetID(std::int32_t nID) { m_nID = nID; }
  std::int32_t GetID() const { return m_nID; }
  void SetLevel(std::int32_t nLevel) { m_nLevel = nLevel; }
  std::int32_t GetLevel() const { return m_nLevel; }
  void SetOpen(bool bOpen) { m_bOpen = bOpen; }
  bool GetOpen() const { return m_bOpen; }
  void SetPrice(std::int64_t nPrice) { m_nPrice = nPrice; }
  std::int64_t GetPrice() const { return m_nPrice; }
  void SetProfit(std::int64_t nProfit) { m_nProfit = nProfit; }
  std::int64_t GetProfit() const { return m_nProfit; }
  void SetDiscount(std::int32_t nDiscount) { m_nDiscount = nDiscount; }
  std::int32_t GetDiscount() const { return m_nDiscount; }
  void SetSpeed(float fSpeed) { m_fSpeed = fSpeed; }
  float GetSpeed() const { return m_fSpeed; }
  void SetCorner(float fCorner) { m_fCorner = fCorner; }
  float GetCorner() const { return m_fCorner; }
  std::int32_t GetBuyCount() const { return m_nBuyCount; }
  // One more purchase; the count stops at the int limit.
  void AddBuyCount();

  friend bool operator==(const Cars&, const Cars&) = default;
};

// One permanent upgrade of the item store; slot i is the item of table row i.
struct Items {
  std::int32_t m_nID = 0;
  bool m_bOwned = false;
  bool m_bLocked = false;

  void SetID(std::int32_t nID) { m_nID = nID; }
  std::int32_t GetID() const { return m_nID; }
  void SetOwned(bool bOwned) { m_bOwned = bOwned; }
  bool GetOwned() const { return m_bOwned; }
  void SetLocked(bool bLocked) { m_bLocked = bLocked; }
  bool GetLocked() const { return m_bLocked; }

  friend bool operator==(const Items&, const Items&) = default;
};

// The layout and rules that achievements and daily quests share. They stay two
// distinct types because the save file names their classes apart.
struct QuestRecord {
  std::int32_t m_nID = 0;
  std::int32_t m_nCondition = 0;
  std::int32_t m_nCurCondition = 0;
  std::int32_t m_nReward = 0;
  bool m_bAcquired = false;

  void SetID(std::int32_t nID) { m_nID = nID; }
  std::int32_t GetID() const { return m_nID; }
  void SetCondition(std::int32_t nCondition) { m_nCondition = nCondition; }
  std::int32_t GetCondition() const { return m_nCondition; }
  void SetCurCondition(std::int32_t nCurCondition) { m_nCurCondition = nCurCondition; }
  std::int32_t GetCurCondition() const { return m_nCurCondition; }
  void SetReward(std::int32_t nReward) { m_nReward = nReward; }
  std::int32_t GetReward() const { return m_nReward; }
  void SetAcquired(bool bAcquired) { m_bAcquired = bAcquired; }
  bool GetAcquired() const { return m_bAcquired; }
  // One step of progress, never past the condition.
  void AddCondition();
  bool IsCondition() const { return m_nCurCondition >= m_nCondition; }

  friend bool operator==(const QuestRecord&, const QuestRecord&) = default;
};

struct Achieve : QuestRecord {};
struct DailyQuest : QuestRecord {};

// One parking slot. m_nID 0 (or less) is an empty slot.
struct ParkingZone {
  std::int32_t m_nID = 0;
  bool m_bTrackCar = false;
  std::int32_t m_nBoxID = 0;
  std::int32_t m_nBoxType = 0;
  bool m_bBox = false;

  void SetID(std::int32_t nID) { m_nID = nID; }
  std::int32_t GetID() const { return m_nID; }
  void SetBoxID(std::int32_t nBoxID) { m_nBoxID = nBoxID; }
  std::int32_t GetBoxID() const { return m_nBoxID; }
  void SetBoxType(std::int32_t nBoxType) { m_nBoxType = nBoxType; }
  std::int32_t GetBoxType() const { return m_nBoxType; }
  void SetBox(bool bBox) { m_bBox = bBox; }
  bool GetBox() const { return m_bBox; }
  void SetTrackCar(bool bTrackCar) { m_bTrackCar = bTrackCar; }
  bool GetTrackCar() const { return m_bTrackCar; }
  // Empties the slot. The box id and type stay: the box opening that follows
  // still reads them.
  void ClearZone();
  // The next car model, never past the last one.
  void LevelUp();

  friend bool operator==(const ParkingZone&, const ParkingZone&) = default;
};

// A stored array of records: the array itself may be absent (null in a file)
// and so may each element.
template <class T>
using RecordArray = std::optional<std::vector<std::optional<T>>>;
using FlagArray = std::optional<std::vector<bool>>;
using IntArray = std::optional<std::vector<std::int32_t>>;

// Stops the program with a message naming the index and what was wrong.
[[noreturn]] void StopOnMissingRecord(const char* strProblem, int nIndex);

// Element nIndex of a record array, filled or not. An index outside the array,
// or an absent array, is a caller's fault: it stops the program rather than
// touch memory that is not there.
template <class Array>
auto& SlotAt(Array& array, int nIndex) {
  const auto index = static_cast<std::size_t>(nIndex);
  if (!array || index >= array->size()) StopOnMissingRecord("outside the record array", nIndex);
  return (*array)[index];
}

// The record at nIndex; an empty element stops the program like a bad index.
template <class Array>
auto& RecordAt(Array& array, int nIndex) {
  auto& slot = SlotAt(array, nIndex);
  if (!slot) StopOnMissingRecord("an empty record", nIndex);
  return *slot;
}

}  // namespace game
