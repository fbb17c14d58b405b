/*
 * Runs changes on a ledger through GameMode and checks the balance, counter or record they leave
 * behind. Each gold change takes a key from GoldKeyForTools, while reading the balance takes none.
 * Gold and profit are held as encoded text, so their tests compare the field as well as the
 * getter. Records lie in optional arrays with optional elements: a default GameMode has no parking
 * zones to reach, so the record tests either create one from the shipped tables or set up the
 * array themselves.
 */
#include "game/data/account/ledger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "game/data/account/encoded_amount.h"
#include "game/data/account/game_mode.h"
#include "game/data/account/gold_key_for_tools.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Starts from a default ledger, so the balance is the only thing set, and returns it by value so
// that no two cases share state.
GameMode WithGold(std::int64_t nGold) {
  GameMode ledger;
  ledger.SetGold(nGold, GoldKeyForTools::Get());
  return ledger;
}

struct GoldCase {
  const char* name;
  std::int64_t balance;
  std::function<void(Ledger&)> change;
  std::int64_t expected;
};

TEST(LedgerGold, ChangesSaturateAndRemovalsFloorAtZero) {
  // Removal saturates first and then floors at zero: 100 - 250 is -150, which becomes 0. A
  // negative removal adds, so 100 - (-50) is 150, and removing the least value from 0 stops at the
  // maximum.
  const GoldCase cases[] = {
      {"add", 100, [](Ledger& l) { l.AddGold(23, GoldKeyForTools::Get()); }, 123},
      {"add past the top", kLongMax - 10, [](Ledger& l) { l.AddGold(11, GoldKeyForTools::Get()); }, kLongMax},
      {"add the most to the most", kLongMax, [](Ledger& l) { l.AddGold(kLongMax, GoldKeyForTools::Get()); }, kLongMax},
      {"remove", 100, [](Ledger& l) { l.RemoveGold(30, GoldKeyForTools::Get()); }, 70},
      {"remove all", 100, [](Ledger& l) { l.RemoveGold(100, GoldKeyForTools::Get()); }, 0},
      {"remove more than the balance", 100, [](Ledger& l) { l.RemoveGold(250, GoldKeyForTools::Get()); }, 0},
      {"remove the least", 0, [](Ledger& l) { l.RemoveGold(kLongMin, GoldKeyForTools::Get()); }, kLongMax},
      {"remove a negative amount", 100, [](Ledger& l) { l.RemoveGold(-50, GoldKeyForTools::Get()); }, 150},
      {"remove the most", kLongMax, [](Ledger& l) { l.RemoveGold(kLongMax, GoldKeyForTools::Get()); }, 0},
  };
  for (const GoldCase& c : cases) {
    GameMode ledger = WithGold(c.balance);
    c.change(ledger);
    EXPECT_EQ(ledger.GetGold(), c.expected) << c.name;
    // The field must hold the encoding of the result too, so a balance that falls to 0 is stored
    // as "MA==", not as an empty text.
    EXPECT_EQ(ledger.m_strGold, EncodeAmount(c.expected)) << c.name;
  }
}

TEST(LedgerGold, ProfitIsAnEncodedAmount) {
  GameMode ledger;
  EXPECT_EQ(ledger.GetProfit(), 0) << "an absent text reads 0";
  // Too large for 32 bits, so a narrower step on the way in or out would show.
  ledger.SetProfit(1'234'567'890'123);
  EXPECT_EQ(ledger.m_strProfit, Base64Encoding("1234567890123"));
  EXPECT_EQ(ledger.GetProfit(), 1'234'567'890'123);
}

TEST(LedgerExperience, AddSaturates) {
  GameMode ledger;
  ledger.SetExp(kLongMax - 1);
  ledger.AddExp(5);
  EXPECT_EQ(ledger.GetExp(), kLongMax);
}

// The pointer to member lets one loop set and read a different counter in each row.
struct CountCase {
  const char* name;
  std::int32_t before;
  std::function<void(Ledger&)> change;
  std::int32_t Ledger::*field;
  std::int32_t after;
};

TEST(LedgerCounts, ClampAtTheLimitsOfTheLot) {
  // Level stops at 34, slots at 15 and track places at 10. In the huge cases a plain sum such as 4
  // + kIntMax would overflow before the cap is applied, so the sum itself must saturate. The track
  // count has no floor at zero, unlike the race car count: -5 plus the least value stays at the
  // least value.
  const CountCase cases[] = {
      {"level up", 1, [](Ledger& l) { l.AddLevel(); }, &Ledger::m_nLevel, 2},
      {"level up to the last", 33, [](Ledger& l) { l.AddLevel(); }, &Ledger::m_nLevel, 34},
      {"level up at the last", 34, [](Ledger& l) { l.AddLevel(); }, &Ledger::m_nLevel, 34},
      {"slots", 4, [](Ledger& l) { l.AddParkZoneCount(1); }, &Ledger::m_nParkZoneCount, 5},
      {"slots past the cap", 14, [](Ledger& l) { l.AddParkZoneCount(3); }, &Ledger::m_nParkZoneCount, 15},
      {"slots, huge", 4, [](Ledger& l) { l.AddParkZoneCount(kIntMax); }, &Ledger::m_nParkZoneCount, 15},
      {"track", 2, [](Ledger& l) { l.AddTrackCount(1); }, &Ledger::m_nTrackCount, 3},
      {"track past the cap", 8, [](Ledger& l) { l.AddTrackCount(5); }, &Ledger::m_nTrackCount, 10},
      {"track, huge", 2, [](Ledger& l) { l.AddTrackCount(kIntMax); }, &Ledger::m_nTrackCount, 10},
      {"track, hugely negative", -5, [](Ledger& l) { l.AddTrackCount(kIntMin); }, &Ledger::m_nTrackCount, kIntMin},
      {"race car on", 0, [](Ledger& l) { l.AddRaceCar(); }, &Ledger::m_nRaceCar, 1},
      {"race car on at the top", kIntMax, [](Ledger& l) { l.AddRaceCar(); }, &Ledger::m_nRaceCar, kIntMax},
      {"race car off", 2, [](Ledger& l) { l.RemoveRaceCar(); }, &Ledger::m_nRaceCar, 1},
      {"race car off at 0", 0, [](Ledger& l) { l.RemoveRaceCar(); }, &Ledger::m_nRaceCar, 0},
  };
  for (const CountCase& c : cases) {
    GameMode ledger;
    // Written straight to the field, so a case can start from a value such as -5 without passing
    // through the methods under test.
    ledger.*c.field = c.before;
    c.change(ledger);
    EXPECT_EQ(ledger.*c.field, c.after) << c.name;
  }
}

// The game changes records in place through the getters, so they must hand
// out the stored element, not a copy.
TEST(LedgerRecords, GettersReachTheStoredElements) {
  GameMode ledger = GameMode::Create(*testsupport::ShippedTables());
  ledger.GetCar(5).AddBuyCount();
  ledger.GetItem(4).SetLocked(false);
  ledger.GetAchieve(10).AddCondition();
  ledger.GetDailyQuest(2).SetAcquired(true);
  ledger.GetParkingZone(14).SetID(1002);
  // The checks read the fields directly, because a getter that handed out copies could not vouch
  // for itself. Index 14 is the last of the 15 slots.
  EXPECT_EQ(ledger.m_Cars->at(5)->m_nBuyCount, 1);
  EXPECT_FALSE(ledger.m_Items->at(4)->m_bLocked);
  EXPECT_EQ(ledger.m_Achieve->at(10)->m_nCurCondition, 1);
  EXPECT_TRUE(ledger.m_DailyQuest->at(2)->m_bAcquired);
  EXPECT_EQ(ledger.m_ParkingZone->at(14)->m_nID, 1002);
}

TEST(LedgerRecords, SetParkingZoneReplacesEvenAnEmptyElement) {
  GameMode ledger;
  // Makes 15 elements that hold no record yet. The setter must therefore fill an element, not just
  // assign to a record already there.
  ledger.m_ParkingZone.emplace(15);
  ParkingZone zone;
  zone.SetID(1007);
  zone.SetBox(true);
  ledger.SetParkingZone(3, zone);
  EXPECT_EQ(ledger.GetParkingZone(3), zone);
}

// Callers keep to the filled rows; when one does not, the program stops on
// the spot instead of reading or writing memory outside the arrays.
TEST(LedgerRecordsDeathTest, AccessOutsideTheArraysStops) {
  // The 34 car models fill indexes 0 to 33. Index 34 is still inside the array but holds nothing,
  // hence its different message.
  GameMode created = GameMode::Create(*testsupport::ShippedTables());
  GameMode unread;
  // The statement runs in a child process, whose error output must match the pattern, so the
  // message has to name the bad index.
  EXPECT_DEATH(created.GetCar(-1), "index -1 is outside");
  EXPECT_DEATH(created.GetCar(100), "index 100 is outside");
  EXPECT_DEATH(created.GetCar(34), "index 34 is an empty record");
  EXPECT_DEATH(created.SetParkingZone(15, ParkingZone{}), "index 15 is outside");
  EXPECT_DEATH(unread.GetParkingZone(0), "index 0 is outside");
}

}  // namespace
}  // namespace game
