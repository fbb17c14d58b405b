/*
 * Damages freshly made accounts one way at a time, runs RepairAccount on them and checks both the
 * report it returns and the values it leaves behind. The repair works in place and gives one entry
 * per broken rule, with a count and the place of the first bad value. Most checks end with a
 * second pass that must find nothing, so a repair may not produce a state that another rule
 * rejects. Valid edge values are compared through their stored bytes, and the last test goes
 * through a whole save and load to read the log.
 */
#include "game/data/save/account_repair.h"

#include "game/data/account/gold_key_for_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/headless/memory_file_store.h"
#include "game/data/account/encoded_amount.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_file.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// NaN is neither below nor above a bound, so a check written as "less than low or greater than
// high" would let it through. That is why it has cases of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// This value has no positive counterpart in 64 bits, so a repair that flipped the sign would
// overflow.
constexpr std::int64_t kMinLong = std::numeric_limits<std::int64_t>::min();

Account NewAccount() { return Account::Create(*testsupport::ShippedTables(), 10); }

// Returns a reference into the account, so a write through it damages or inspects the account
// itself. The index must name an existing mode, as nothing is checked here.
GameMode& Mode(Account& account, std::size_t nMode) { return *(*account.m_GameMode)[nMode]; }

// Gives the whole account as bytes, so two states can be compared without naming fields. A failed
// write is recorded as a test failure and yields an empty vector, which lets the caller carry on.
std::vector<std::uint8_t> Stored(const Account& account) {
  auto bytes = SerializeAccount(account);
  EXPECT_TRUE(bytes) << bytes.GetError().Describe();
  return bytes ? bytes.GetValue() : std::vector<std::uint8_t>{};
}

// One row of the table below: damage is applied to a new account, and repaired looks at the same
// account afterwards. A row must break a single rule, since the test accepts exactly one repair.
struct Impossible {
  const char* what;
  std::function<void(Account&)> damage;
  // Class and member, without the position. A value in a mode's own fields is therefore reported
  // under GameMode, not Account.
  const char* field;  // of the one repair expected
  // Path of the object that holds the value, down through modes and lists, as in
  // Account.m_GameMode[2].m_Cars[33]. The member itself is left to the field above.
  const char* firstAt;
  std::function<bool(Account&)> repaired;
};

TEST(AccountRepair, BringsWhatPlayCannotProduceIntoRange) {
  // A value outside its range goes to the nearest bound: an income rate of 5.0 becomes 1.2 and one
  // of -2.0 becomes 1.0. Positive infinity follows the same way, so endless turbo time becomes the
  // maximum. NaN has no nearest bound and gets a fixed value instead, 0 for turbo time and 1 for
  // the income rate. A mode that names nothing becomes the normal mode.
  const Impossible cases[] = {
      {"negative gold", [](Account& a) { a.SetGold(-5, GoldKeyForTools::Get()); }, "Account.m_strGold", "Account",
       [](Account& a) { return a.GetGold() == 0; }},
      {"gold of a mode at the bottom of the range", [](Account& a) { Mode(a, 7).SetGold(kMinLong, GoldKeyForTools::Get()); },
       "GameMode.m_strGold", "Account.m_GameMode[7]", [](Account& a) { return Mode(a, 7).GetGold() == 0; }},
      {"negative gems", [](Account& a) { a.SetCash(-1); }, "Account.m_strCash", "Account",
       [](Account& a) { return a.GetCash() == 0; }},
      {"free gems past the cap", [](Account& a) { a.m_strFreeCash = EncodeAmount(5000); }, "Account.m_strFreeCash",
       "Account", [](Account& a) { return a.GetFreeCash() == Account::MAX_FREE_CASH; }},
      {"negative experience", [](Account& a) { a.m_nExp = -1; }, "Account.m_nExp", "Account",
       [](Account& a) { return a.m_nExp == 0; }},
      {"level 0", [](Account& a) { a.m_nLevel = 0; }, "Account.m_nLevel", "Account",
       [](Account& a) { return a.m_nLevel == 1; }},
      {"level 35 in a mode", [](Account& a) { Mode(a, 6).m_nLevel = 35; }, "GameMode.m_nLevel",
       "Account.m_GameMode[6]", [](Account& a) { return Mode(a, 6).m_nLevel == Contents::MAX_LEVEL; }},
      {"slots past the lot", [](Account& a) { a.m_nParkZoneCount = 99; }, "Account.m_nParkZoneCount", "Account",
       [](Account& a) { return a.m_nParkZoneCount == Contents::MAX_PARKZONE; }},
      {"fewer slots than a start", [](Account& a) { a.m_nParkZoneCount = 0; }, "Account.m_nParkZoneCount", "Account",
       [](Account& a) { return a.m_nParkZoneCount == Ledger::START_PARKZONE; }},
      {"negative track places", [](Account& a) { a.m_nTrackCount = -3; }, "Account.m_nTrackCount", "Account",
       [](Account& a) { return a.m_nTrackCount == Ledger::START_TRACK; }},
      {"track places past the track", [](Account& a) { a.m_nTrackCount = 11; }, "Account.m_nTrackCount", "Account",
       [](Account& a) { return a.m_nTrackCount == Contents::MAX_TRACK; }},
      {"a car level past the last", [](Account& a) { a.m_nMaxCarLevel = 40; }, "Account.m_nMaxCarLevel", "Account",
       [](Account& a) { return a.m_nMaxCarLevel == Contents::MAX_CAR; }},
      {"turbo time not a number", [](Account& a) { a.m_fTurboTime = kNaN; }, "Account.m_fTurboTime", "Account",
       [](Account& a) { return a.m_fTurboTime == 0.0F; }},
      {"endless turbo time", [](Account& a) { a.m_fTurboTime = kInfinity; }, "Account.m_fTurboTime", "Account",
       [](Account& a) { return a.m_fTurboTime == static_cast<float>(Contents::MAX_TURBOTIME); }},
      {"a bank drained endlessly", [](Account& a) { Mode(a, 6).m_fTurboTime = -kInfinity; }, "GameMode.m_fTurboTime",
       "Account.m_GameMode[6]", [](Account& a) { return Mode(a, 6).m_fTurboTime == 0.0F; }},
      {"a bank far below empty", [](Account& a) { a.m_fTurboTime = -1e30F; }, "Account.m_fTurboTime", "Account",
       [](Account& a) { return a.m_fTurboTime == 0.0F; }},
      {"a bank just below empty", [](Account& a) { Mode(a, 7).m_fTurboTime = -0.016F; }, "GameMode.m_fTurboTime",
       "Account.m_GameMode[7]", [](Account& a) { return Mode(a, 7).m_fTurboTime == 0.0F; }},
      {"a bank of years", [](Account& a) { a.m_fTurboTime = 1e9F; }, "Account.m_fTurboTime", "Account",
       [](Account& a) { return a.m_fTurboTime == static_cast<float>(Contents::MAX_TURBOTIME); }},
      {"negative profit", [](Account& a) { a.SetProfit(-100); }, "Account.m_strProfit", "Account",
       [](Account& a) { return a.GetProfit() == 0; }},
      {"income rate not a number", [](Account& a) { a.m_fProfitRate = kNaN; }, "Account.m_fProfitRate", "Account",
       [](Account& a) { return a.m_fProfitRate == 1.0F; }},
      {"negative income rate", [](Account& a) { a.m_fProfitRate = -2.0F; }, "Account.m_fProfitRate", "Account",
       [](Account& a) { return a.m_fProfitRate == 1.0F; }},
      {"income rate past the best tier", [](Account& a) { a.m_fProfitRate = 5.0F; }, "Account.m_fProfitRate",
       "Account", [](Account& a) { return a.m_fProfitRate == 1.2F; }},
      {"endless car price rate", [](Account& a) { a.m_fCarOffRate = kInfinity; }, "Account.m_fCarOffRate", "Account",
       [](Account& a) { return a.m_fCarOffRate == 1.0F; }},
      {"offline rate below the base", [](Account& a) { a.m_fOfflineProfit = 0.0F; }, "Account.m_fOfflineProfit",
       "Account", [](Account& a) { return a.m_fOfflineProfit == 1.0F; }},
      {"a car's lap profit at the bottom of the range", [](Account& a) { a.GetCar(3).SetProfit(kMinLong); },
       "Cars.m_nProfit", "Account.m_Cars[3]", [](Account& a) { return a.GetCar(3).GetProfit() == 0; }},
      {"an absurd lap profit", [](Account& a) { Mode(a, 2).GetCar(33).SetProfit(std::int64_t{1} << 62); },
       "Cars.m_nProfit", "Account.m_GameMode[2].m_Cars[33]",
       [](Account& a) { return Mode(a, 2).GetCar(33).GetProfit() == 1'000'000'000'000'000; }},
      {"a negative price", [](Account& a) { a.GetCar(0).SetPrice(-100); }, "Cars.m_nPrice", "Account.m_Cars[0]",
       [](Account& a) { return a.GetCar(0).GetPrice() == 0; }},
      {"a discount past the whole price", [](Account& a) { a.GetCar(1).SetDiscount(150); }, "Cars.m_nDiscount",
       "Account.m_Cars[1]", [](Account& a) { return a.GetCar(1).GetDiscount() == 100; }},
      {"a negative reward", [](Account& a) { a.GetDailyQuest(2).SetReward(-5); }, "DailyQuest.m_nReward",
       "Account.m_DailyQuest[2]", [](Account& a) { return a.GetDailyQuest(2).GetReward() == 0; }},
      {"negative progress", [](Account& a) { Mode(a, 9).GetAchieve(4).SetCurCondition(-1); },
       "Achieve.m_nCurCondition", "Account.m_GameMode[9].m_Achieve[4]",
       [](Account& a) { return Mode(a, 9).GetAchieve(4).GetCurCondition() == 0; }},
      {"a mode that names nothing", [](Account& a) { a.m_eGAME_MODE = static_cast<GAME_MODE>(12345); },
       "Account.m_eGAME_MODE", "Account", [](Account& a) { return a.m_eGAME_MODE == GAME_MODE::e_NORMAL; }},
      {"a start count above the first", [](Account& a) { a.m_nCount = 5000; }, "Account.m_nCount", "Account",
       [](Account& a) { return a.m_nCount == Account::START_COUNT; }},
  };
  for (const Impossible& c : cases) {
    SCOPED_TRACE(c.what);
    // A new account for each row keeps the damage of one case out of the next, which the expected
    // single repair depends on.
    Account account = NewAccount();
    c.damage(account);
    const std::vector<AccountRepair> repairs = RepairAccount(account);
    // A single entry also shows that the rest of a new account is within its ranges. The test must
    // stop here otherwise, because the lines below read the first entry.
    ASSERT_EQ(repairs.size(), 1U);
    EXPECT_EQ(repairs[0].strField, c.field);
    EXPECT_EQ(repairs[0].nCount, 1U);
    EXPECT_EQ(repairs[0].strFirstAt, c.firstAt);
    EXPECT_TRUE(c.repaired(account));
    EXPECT_TRUE(RepairAccount(account).empty()) << "a repaired account needs no second repair";
  }
}

TEST(AccountRepair, NamesTheStoredValueAndTheRange) {
  // The text quotes the value as it was stored, so it has to be captured before the repair
  // overwrites it. The second row shows a range with a gap: 0 stands for an empty slot, cars are
  // 1001 to 1034, and 1035 is the first id past them.
  const std::pair<std::function<void(Account&)>, std::string> cases[] = {
      {[](Account& a) { a.GetCar(3).SetProfit(kMinLong); },
       "Cars.m_nProfit held 1 value outside 0..1000000000000000, brought into it (the first Account.m_Cars[3]: "
       "-9223372036854775808)"},
      {[](Account& a) { Mode(a, 2).GetParkingZone(7).SetID(1035); },
       "ParkingZone.m_nID held 1 value outside 0 or 1001..1034, brought into it (the first "
       "Account.m_GameMode[2].m_ParkingZone[7]: 1035)"},
  };
  for (const auto& [damage, described] : cases) {
    Account account = NewAccount();
    damage(account);
    const std::vector<AccountRepair> repairs = RepairAccount(account);
    ASSERT_EQ(repairs.size(), 1U);
    EXPECT_EQ(repairs[0].Describe(), described);
  }
}

// What play makes, at the edges of its ranges, is left byte for byte.
TEST(AccountRepair, LeavesWhatPlayMadeAsItIs) {
  Account account = NewAccount();
  account.m_fProfitRate = 1.2F;
  account.m_fCarOffRate = 0.8F;
  account.m_fOfflineProfit = 1.1F;
  account.m_fTurboTime = 0.0F;
  // Together with the 0 set on the account above, this covers both ends of the turbo range, which
  // count as inside it.
  Mode(account, 7).m_fTurboTime = static_cast<float>(Contents::MAX_TURBOTIME);
  account.m_nLevel = Contents::MAX_LEVEL;
  account.SetFreeCash(Account::MAX_FREE_CASH);
  account.m_nParkZoneCount = Contents::MAX_PARKZONE;
  account.m_nTrackCount = Contents::MAX_TRACK;
  account.m_nCount = 0;
  account.m_eGAME_MODE = GAME_MODE::e_HALLOWEEN;
  account.m_strGold = "not an amount";  // reads as an empty balance already
  // Gold has a lower limit only, so even the largest 64-bit balance must stay.
  Mode(account, 7).SetGold(std::numeric_limits<std::int64_t>::max(), GoldKeyForTools::Get());
  // A full track of the first and the last car, a box beside it, and an
  // emptied slot that keeps its opened box's car.
  for (int i = 0; i < Contents::MAX_TRACK; ++i) {
    // Even slots take the first car id and odd slots the last. The ids run without a gap, so the
    // last is the first plus the number of cars minus one.
    account.GetParkingZone(i).SetID(i % 2 == 0 ? Contents::FIRST_CAR_ID : Contents::FIRST_CAR_ID + Contents::MAX_CAR - 1);
    account.GetParkingZone(i).SetTrackCar(true);
    // The count has to rise with each racing slot. Left out, the count would disagree with the
    // slots and the repair would rightly change it.
    account.AddRaceCar();
  }
  // Slot 10 is clear of the racing slots: 11 track places are already too many in the table above,
  // so the loop ends at slot 9 at the latest.
  account.GetParkingZone(10).SetBox(true);
  account.GetParkingZone(10).SetBoxID(1001);
  account.GetParkingZone(11).SetBoxID(1034);
  // A car record's own id is never read: records go by their position.
  account.GetCar(5).SetID(9999);
  // Taken before the repair runs, so the comparison also catches a change that RepairAccount makes
  // without reporting it.
  const std::vector<std::uint8_t> before = Stored(account);
  EXPECT_TRUE(RepairAccount(account).empty());
  EXPECT_EQ(Stored(account), before);
}

// The slots' cars and the count of cars racing, as files written elsewhere
// hold them: the start zone refuses every car while the count says the track
// is full, and a car that the table does not hold races and is saved again.
struct SlotDamage {
  const char* what;
  std::function<void(Account&)> damage;
  // Several names may be expected, because clearing a slot can also end its race and change the
  // count of racing cars.
  std::vector<std::string> fields;  // of the repairs expected
  std::function<bool(Account&)> repaired;
};

TEST(AccountRepair, SlotsHoldOnlyTheGamesCarsAndTheCountIsOfThoseRacing) {
  // Puts a car on the track with its id, its flag and the count in agreement, so a case breaks
  // only what it means to break. It takes a Ledger and so serves the account and a mode alike.
  const auto race = [](Ledger& ledger, int nSlot, int nID) {
    ledger.GetParkingZone(nSlot).SetID(nID);
    ledger.GetParkingZone(nSlot).SetTrackCar(true);
    ledger.AddRaceCar();
  };
  // The count is worked out again from the slots, not merely limited. An unknown car on the track
  // shows the chain: its id is cleared, the slot then has nothing to race and loses its flag, and
  // the count falls from 1 to 0. That gives three repairs from one bad id.
  const SlotDamage cases[] = {
      {"a count past the places", [](Account& a) { a.m_nRaceCar = 15; }, {"Account.m_nRaceCar"},
       [](Account& a) { return a.m_nRaceCar == 0; }},
      {"a full track that no slot races",
       [](Account& a) {
         a.m_nTrackCount = Contents::MAX_TRACK;
         // This count is within the allowed places, so a range check alone would accept it. Only
         // the comparison with the slots, none of which races, brings it to 0.
         a.m_nRaceCar = Contents::MAX_TRACK;
       },
       {"Account.m_nRaceCar"}, [](Account& a) { return a.m_nRaceCar == 0; }},
      {"negative cars on the track", [](Account& a) { a.m_nRaceCar = -1; }, {"Account.m_nRaceCar"},
       [](Account& a) { return a.m_nRaceCar == 0; }},
      {"a count below the cars racing",
       [&](Account& a) {
         race(a, 0, 1003);
         race(a, 1, 1003);
         // Both calls above have raised the count, so it must be reset after them. The repair then
         // counts the two flagged slots and arrives at 2.
         a.m_nRaceCar = 0;
       },
       {"Account.m_nRaceCar"}, [](Account& a) { return a.m_nRaceCar == 2; }},
      {"more cars racing than places",
       [&](Account& a) {
         // A new account has two track places, so one of the three cars must leave the track.
         for (int i = 0; i < 3; ++i) race(a, i, 1002);
       },
       {"ParkingZone.m_bTrackCar", "Account.m_nRaceCar"},
       [](Account& a) {
         // Places are given in slot order: slots 0 and 1 keep racing, while slot 2 loses its flag
         // but keeps car 1002 parked, so the player loses no car.
         return a.m_nRaceCar == 2 && a.GetParkingZone(1).GetTrackCar() && !a.GetParkingZone(2).GetTrackCar() &&
                a.GetParkingZone(2).GetID() == 1002;
       }},
      {"an unknown car parked", [](Account& a) { a.GetParkingZone(3).SetID(9999); }, {"ParkingZone.m_nID"},
       [](Account& a) { return a.GetParkingZone(3) == ParkingZone{}; }},
      {"the car past the last racing", [&](Account& a) { race(a, 0, 1035); },
       {"ParkingZone.m_nID", "ParkingZone.m_bTrackCar", "Account.m_nRaceCar"},
       [](Account& a) { return a.GetParkingZone(0) == ParkingZone{} && a.m_nRaceCar == 0; }},
      {"a negative car racing in a mode", [&](Account& a) { race(Mode(a, 6), 1, -7); },
       {"ParkingZone.m_nID", "ParkingZone.m_bTrackCar", "GameMode.m_nRaceCar"},
       [](Account& a) { return Mode(a, 6).GetParkingZone(1) == ParkingZone{} && Mode(a, 6).m_nRaceCar == 0; }},
      {"an empty slot racing", [&](Account& a) { race(a, 5, 0); }, {"ParkingZone.m_bTrackCar", "Account.m_nRaceCar"},
       [](Account& a) { return a.GetParkingZone(5) == ParkingZone{} && a.m_nRaceCar == 0; }},
      {"an unknown car in a box",
       [](Account& a) {
         // The box flag is set along with the bad id because the repair has to clear both. A box
         // left without a known car would have nothing to give, yet only the id is reported.
         a.GetParkingZone(4).SetBox(true);
         a.GetParkingZone(4).SetBoxID(9999);
         a.GetParkingZone(4).SetBoxType(2);
       },
       {"ParkingZone.m_nBoxID"},
       [](Account& a) { return !a.GetParkingZone(4).GetBox() && a.GetParkingZone(4).GetBoxID() == 0; }},
  };
  for (const SlotDamage& c : cases) {
    SCOPED_TRACE(c.what);
    Account account = NewAccount();
    c.damage(account);
    std::vector<std::string> fields;
    for (const AccountRepair& repair : RepairAccount(account)) fields.push_back(repair.strField);
    // The order of the repairs is left open, but their number is not: a field reported twice or an
    // extra one fails the test.
    EXPECT_THAT(fields, testing::UnorderedElementsAreArray(c.fields));
    EXPECT_TRUE(c.repaired(account));
    EXPECT_TRUE(RepairAccount(account).empty()) << "a repaired account needs no second repair";
  }
}

// One flipped sign in every car record: one line in the log for the whole load.
TEST(AccountRepair, EachRuleIsLoggedOncePerLoad) {
  Account account = NewAccount();
  auto flip = [](Ledger& ledger) {
    // The account has its own 34 car records and each of the 20 modes has 34 more, so 21 x 34 =
    // 714 values break the same rule.
    for (int i = 0; i < Contents::MAX_CAR; ++i) ledger.GetCar(i).SetProfit(kMinLong);
  };
  flip(account);
  for (auto& mode : *account.m_GameMode) flip(*mode);
  // A second broken rule shows that lines are counted per rule and not per load.
  account.SetGold(-1, GoldKeyForTools::Get());
  engine::MemoryFileStore files;
  // Saving stores the damaged values as they are. The repair happens on loading, which is where
  // the log lines come from.
  ASSERT_TRUE(SaveGameData(files, account));

  std::vector<std::string> lines;
  // The sink gets a view of each line, so the text is copied into a string of its own. The lambda
  // refers to the local vector and must not stay installed after this test.
  const engine::LogSink previous = engine::SetLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
  const LoadOutcome outcome = LoadGameData(files, *engine::DateTime::Parse("2026-12-23T10:15:30", engine::DateTimeKind::Local));
  // Restored before the assertions, because a failing ASSERT leaves the function at once and would
  // leave the sink pointing at a dead vector.
  engine::SetLogSink(previous);

  // The account is dereferenced below, so a load that did not succeed has to end the test here.
  ASSERT_EQ(outcome.eStatus, LoadOutcome::Status::e_Loaded);
  EXPECT_EQ(outcome.account->GetGold(), 0);
  // Mode 19 is the last of the 20, which shows that the repair reaches the end of the list.
  EXPECT_EQ(Mode(*outcome.account, 19).GetCar(0).GetProfit(), 0);
  ASSERT_EQ(lines.size(), 2U);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the line and leaves the rest of its wording open.
  EXPECT_EQ(lines[0].rfind("load: Account.m_strGold held 1 value outside 0 or more", 0), 0U) << lines[0];
  EXPECT_EQ(lines[1].rfind("load: Cars.m_nProfit held 714 values", 0), 0U) << lines[1];
}

}  // namespace
}  // namespace game
