#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/time/date_time.h"
#include "game/data/account/records.h"
#include "game/data/contents.h"
#include "game/data/tables/rows.h"

namespace game {

struct GameTables;
class MoneyCounter;
struct GoldKeyForTools;

// Who may write a ledger's gold. In play the money counter owns it and
// rewrites it with every credit and payment, so a write from anywhere else
// would vanish at the next one; the parts credit and pay through the counter
// instead. Code that builds accounts outside play (account creation, tools,
// tests) takes the key from gold_key_for_tools.h, which the game's parts
// never include.
class GoldKey {
  friend class MoneyCounter;
  friend struct GoldKeyForTools;
  GoldKey() = default;
};

// Lengths of the record arrays a new ledger gets; they are part of the save
// format, which is why they exceed the rows actually filled.
struct LedgerSize {
  static constexpr std::size_t ITEMS = 100;
  static constexpr std::size_t CARS = 100;
  static constexpr std::size_t ACHIEVES = 100;
  static constexpr std::size_t DAILY_QUESTS = 30;
  static constexpr std::size_t PARKING_ZONES = Contents::MAX_PARKZONE;
};

// The play state that each game mode keeps for itself: the account holds the
// normal mode's, each GameMode record another mode's. Callers reach the one
// in play through ActiveLedger (account.h). Every operation lives here once,
// so a mode and the account can never disagree on a rule.
//
// Index arguments are array indices (car 0 is car id 1001), kept by callers
// to the filled rows: cars 0..33, items 0..12, achievements 0..10, daily
// quests 0..2, parking slots 0..14.
class Ledger {
 public:
  // What a new ledger starts with; play only ever adds to them.
  static constexpr std::int32_t START_PARKZONE = 4;
  static constexpr std::int32_t START_TRACK = 2;

  std::int32_t GetLevel() const { return m_nLevel; }
  // One level up, never past the last level.
  void AddLevel();

  std::int64_t GetExp() const { return m_nExp; }
  void SetExp(std::int64_t nExp) { m_nExp = nExp; }
  void AddExp(std::int64_t nExp);

  std::int64_t GetGold() const;
  void SetGold(std::int64_t nGold, GoldKey);
  void AddGold(std::int64_t nGold, GoldKey);
  // Never leaves the balance below 0.
  void RemoveGold(std::int64_t nGold, GoldKey);

  std::int64_t GetProfit() const;
  void SetProfit(std::int64_t nGold);

  Cars& GetCar(int nIndex) { return RecordAt(m_Cars, nIndex); }
  const Cars& GetCar(int nIndex) const { return RecordAt(m_Cars, nIndex); }
  Items& GetItem(int nIndex) { return RecordAt(m_Items, nIndex); }
  const Items& GetItem(int nIndex) const { return RecordAt(m_Items, nIndex); }
  Achieve& GetAchieve(int nIndex) { return RecordAt(m_Achieve, nIndex); }
  const Achieve& GetAchieve(int nIndex) const { return RecordAt(m_Achieve, nIndex); }
  DailyQuest& GetDailyQuest(int nIndex) { return RecordAt(m_DailyQuest, nIndex); }
  const DailyQuest& GetDailyQuest(int nIndex) const { return RecordAt(m_DailyQuest, nIndex); }
  ParkingZone& GetParkingZone(int nIndex) { return RecordAt(m_ParkingZone, nIndex); }
  const ParkingZone& GetParkingZone(int nIndex) const { return RecordAt(m_ParkingZone, nIndex); }
  // Replaces the slot's record, also where a damaged file left it empty.
  void SetParkingZone(int nIndex, const ParkingZone& pZone);
  // Parks car nID (0: none) in slot nIndex on a record of its own, with no
  // box and off the track.
  void ParkCar(int nIndex, int nID);

  // Counts are set as given; the Add forms stop at the limits of the lot.
  std::int32_t GetParkZoneCount() const { return m_nParkZoneCount; }
  void SetParkZoneCount(std::int32_t nCount) { m_nParkZoneCount = nCount; }
  void AddParkZoneCount(std::int32_t nCount);
  std::int32_t GetTrackCount() const { return m_nTrackCount; }
  void SetTrackCount(std::int32_t nCount) { m_nTrackCount = nCount; }
  void AddTrackCount(std::int32_t nCount);

  std::int32_t GetRaceCar() const { return m_nRaceCar; }
  void AddRaceCar();
  // Never below 0.
  void RemoveRaceCar();

  std::int32_t GetMaxCarLevel() const { return m_nMaxCarLevel; }
  void SetMaxCarLevel(std::int32_t nLevel) { m_nMaxCarLevel = nLevel; }

  bool operator==(const Ledger&) const = default;

  // Encoded amounts (encoded_amount.h).
  Text m_strGold;
  Text m_strProfit;
  std::int32_t m_nLevel = 0;
  std::int64_t m_nExp = 0;
  engine::DateTime m_tRandomBoxTime;  // kept in the file only
  engine::DateTime m_tAddCashTime;
  engine::DateTime m_tAddGoldTime;
  engine::DateTime m_tAddTurboTime;  // kept in the file only
  engine::DateTime m_tFreeCarTime;
  engine::DateTime m_tSaveTime;
  float m_fTurboTime = 0.0F;
  RecordArray<Items> m_Items;
  RecordArray<Cars> m_Cars;
  RecordArray<Achieve> m_Achieve;
  RecordArray<DailyQuest> m_DailyQuest;
  RecordArray<ParkingZone> m_ParkingZone;
  std::int32_t m_nParkZoneCount = 0;
  std::int32_t m_nTrackCount = 0;
  std::int32_t m_nRaceCar = 0;
  std::int32_t m_nMaxCarLevel = 0;

 protected:
  // A ledger exists only as part of an Account or a GameMode; keeping these
  // protected stops a copy from slicing one out of them by accident.
  Ledger() = default;
  Ledger(const Ledger&) = default;
  Ledger(Ledger&&) = default;
  Ledger& operator=(const Ledger&) = default;
  Ledger& operator=(Ledger&&) = default;
  ~Ledger() = default;

  // The first creation step of a ledger: level 1, gold and profit "0", the
  // record arrays at their stored lengths with every element empty, 4 parking
  // slots, 2 track places, highest car level 1.
  void SetCreationDefaults();
  // Fills the records of a new ledger from the tables: the achievements of
  // the first 11 quest rows, the daily quests 2001..2003, the 13 items (the
  // first 4 unlocked), the 34 cars (the first one open) and 15 empty slots.
  // The tables must hold at least those rows, as the shipped ones do.
  void InitCarDefault(const GameTables& tables);
};

}  // namespace game
