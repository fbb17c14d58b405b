/*
 * Keeps a ledger's balances and counters within their limits and fills a new ledger from the
 * static tables. Gold and profit are held as encoded text, so changing gold decodes the old
 * amount, computes in int64 and encodes the result again, with the caller's key passed on to
 * SetGold. Creation has a fixed order: SetCreationDefaults makes the record arrays, then
 * InitCarDefault puts records into them through SlotAt, which stops the program when an array is
 * absent.
 */
#include "game/data/account/ledger.h"

#include <algorithm>

#include "game/data/account/encoded_amount.h"
#include "game/data/tables/game_tables.h"

namespace game {
namespace {

constexpr int kFirstDailyQuestId = 2001;
// Items from this row on must be unlocked in the store before they can be bought.
constexpr int kFirstLockedItem = 4;

// Progress and the acquired flag keep their defaults, so a new quest starts at 0 and not acquired.
template <class Quest>
Quest NewQuest(const QuestData& quests, int nID) {
  Quest quest;
  quest.m_nID = nID;
  quest.m_nCondition = quests.GetCondition(nID);
  quest.m_nReward = quests.GetReward(nID);
  return quest;
}

Items NewItem(const ItemData& items, int nIndex) {
  Items item;
  item.m_nID = items.GetID(nIndex);
  item.m_bLocked = nIndex >= kFirstLockedItem;
  return item;
}

// The row index gives the id and opens row 0; the other figures are looked up by that id, so m_nID
// must be set first. Discount and buy count stay 0.
Cars NewCar(const CarData& cars, int nIndex) {
  Cars car;
  car.m_nID = cars.GetID(nIndex);
  car.m_bOpen = nIndex == 0;
  car.m_nLevel = cars.GetLevel(car.m_nID);
  car.m_fSpeed = cars.GetSpeed(car.m_nID);
  car.m_fCorner = cars.GetCorner(car.m_nID);
  car.m_nPrice = cars.GetPrice(car.m_nID);
  car.m_nProfit = cars.GetProfit(car.m_nID);
  return car;
}

// Fills the first nCount elements of the array with make(index).
template <class T, class Make>
void Fill(RecordArray<T>& array, int nCount, Make make) {
  // SlotAt rather than RecordAt, because the elements are still empty and RecordAt would stop the
  // program on them.
  for (int i = 0; i < nCount; ++i) SlotAt(array, i) = make(i);
}

}  // namespace

void Ledger::AddLevel() { m_nLevel = std::min(SaturatingAdd(m_nLevel, 1), Contents::MAX_LEVEL); }

void Ledger::AddExp(std::int64_t nExp) { m_nExp = SaturatingAdd(m_nExp, nExp); }

std::int64_t Ledger::GetGold() const { return ReadLongAmount(m_strGold); }

void Ledger::SetGold(std::int64_t nGold, GoldKey) { EncodeAmountInto(m_strGold, nGold); }

void Ledger::AddGold(std::int64_t nGold, GoldKey key) { SetGold(SaturatingAdd(GetGold(), nGold), key); }

// Removing 80 from a balance of 50 gives -30, which is stored as 0.
void Ledger::RemoveGold(std::int64_t nGold, GoldKey key) {
  SetGold(std::max<std::int64_t>(SaturatingSub(GetGold(), nGold), 0), key);
}

std::int64_t Ledger::GetProfit() const { return ReadLongAmount(m_strProfit); }

void Ledger::SetProfit(std::int64_t nGold) { EncodeAmountInto(m_strProfit, nGold); }

void Ledger::SetParkingZone(int nIndex, const ParkingZone& pZone) { SlotAt(m_ParkingZone, nIndex) = pZone; }

void Ledger::ParkCar(int nIndex, int nID) {
  ParkingZone zone;
  zone.SetID(nID);
  SetParkingZone(nIndex, zone);
}

// With 14 slots, adding 3 gives 17, which is stored as 15.
void Ledger::AddParkZoneCount(std::int32_t nCount) {
  m_nParkZoneCount = std::min(SaturatingAdd(m_nParkZoneCount, nCount), Contents::MAX_PARKZONE);
}

void Ledger::AddTrackCount(std::int32_t nCount) {
  m_nTrackCount = std::min(SaturatingAdd(m_nTrackCount, nCount), Contents::MAX_TRACK);
}

void Ledger::AddRaceCar() { m_nRaceCar = SaturatingAdd(m_nRaceCar, 1); }

void Ledger::RemoveRaceCar() { m_nRaceCar = std::max(SaturatingSub(m_nRaceCar, 1), 0); }

void Ledger::SetCreationDefaults() {
  m_nLevel = 1;
  m_strGold = "0";
  m_strProfit = "0";
  // Creates 100 elements that hold no record; InitCarDefault later fills only the first 13 of
  // them.
  m_Items.emplace(LedgerSize::ITEMS);
  m_Cars.emplace(LedgerSize::CARS);
  m_Achieve.emplace(LedgerSize::ACHIEVES);
  m_DailyQuest.emplace(LedgerSize::DAILY_QUESTS);
  m_ParkingZone.emplace(LedgerSize::PARKING_ZONES);
  m_nParkZoneCount = START_PARKZONE;
  m_nTrackCount = START_TRACK;
  m_nMaxCarLevel = 1;
}

void Ledger::InitCarDefault(const GameTables& tables) {
  const QuestData& quests = tables.m_QuestData;
  Fill(m_Achieve, Contents::MAX_QUESTLIST, [&](int i) { return NewQuest<Achieve>(quests, quests.GetID(i)); });
  Fill(m_DailyQuest, Contents::MAX_DAYQUEST,
       [&](int i) { return NewQuest<DailyQuest>(quests, kFirstDailyQuestId + i); });
  Fill(m_Items, Contents::MAX_ITEM, [&](int i) { return NewItem(tables.m_ItemData, i); });
  Fill(m_Cars, Contents::MAX_CAR, [&](int i) { return NewCar(tables.m_CarData, i); });
  Fill(m_ParkingZone, Contents::MAX_PARKZONE, [](int) { return ParkingZone{}; });
}

}  // namespace game
