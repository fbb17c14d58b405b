/*
 * Checks what a newly created account holds, how its amounts are stored and limited, and which
 * ledger is in play for a game mode. One helper checks the records of a new ledger and serves the
 * account itself, its twenty modes and an account made from invented tables. The NewAccount tests
 * read one shared account, while the others build their own and may change it. The last tests
 * cover accounts whose mode records are damaged or absent.
 */
#include "game/data/account/account.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/data/account/encoded_amount.h"
#include "game/data/account/gold_key_for_tools.h"
#include "game/data/tables/game_tables.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kKorean = static_cast<std::int32_t>(SystemLanguage::Korean);
constexpr std::size_t kModes = 20;

const GameTables& Shipped() { return *testsupport::ShippedTables(); }

// Counts the elements that hold a record. The array itself must be present, because value() throws
// on an absent one.
template <class T>
std::size_t FilledCount(const RecordArray<T>& array) {
  std::size_t filled = 0;
  for (const auto& element : array.value()) filled += element ? 1U : 0U;
  return filled;
}

// The records of a new ledger: lengths, filled rows and their table values.
void ExpectNewLedgerRecords(const Ledger& ledger, const GameTables& tables) {
  // The lengths are fixed and larger than the number of filled rows for items, cars, achievements
  // and daily quests. A wrong length ends this helper at once, before the loops below index into
  // the arrays, but the calling test goes on.
  ASSERT_EQ(ledger.m_Items->size(), 100U);
  ASSERT_EQ(ledger.m_Cars->size(), 100U);
  ASSERT_EQ(ledger.m_Achieve->size(), 100U);
  ASSERT_EQ(ledger.m_DailyQuest->size(), 30U);
  ASSERT_EQ(ledger.m_ParkingZone->size(), 15U);
  EXPECT_EQ(FilledCount(ledger.m_Items), 13U) << "87 empty elements after the 13 items";
  EXPECT_EQ(FilledCount(ledger.m_Cars), 34U);
  EXPECT_EQ(FilledCount(ledger.m_Achieve), 11U);
  EXPECT_EQ(FilledCount(ledger.m_DailyQuest), 3U);
  EXPECT_EQ(FilledCount(ledger.m_ParkingZone), 15U);

  for (int i = 0; i < 13; ++i) {
    const Items& item = ledger.GetItem(i);
    EXPECT_EQ(item.GetID(), tables.m_ItemData.GetID(i)) << "item " << i;
    EXPECT_FALSE(item.GetOwned()) << "item " << i;
    // Items 0 to 3 start unlocked and items 4 to 12 locked.
    EXPECT_EQ(item.GetLocked(), i >= 4) << "item " << i;
  }
  for (int i = 0; i < 34; ++i) {
    const Cars& car = ledger.GetCar(i);
    // The row gives the id, and the id then finds the other values. Passing the row number to
    // those lookups would only work if ids and rows were equal.
    const int nID = tables.m_CarData.GetID(i);
    EXPECT_EQ(car.GetID(), nID) << "car " << i;
    // Just the first car is open at the start.
    EXPECT_EQ(car.GetOpen(), i == 0) << "car " << i;
    EXPECT_EQ(car.GetLevel(), tables.m_CarData.GetLevel(nID)) << "car " << i;
    EXPECT_EQ(car.GetPrice(), tables.m_CarData.GetPrice(nID)) << "car " << i;
    EXPECT_EQ(car.GetProfit(), tables.m_CarData.GetProfit(nID)) << "car " << i;
    EXPECT_EQ(car.GetSpeed(), tables.m_CarData.GetSpeed(nID)) << "car " << i;
    EXPECT_EQ(car.GetCorner(), tables.m_CarData.GetCorner(nID)) << "car " << i;
    EXPECT_EQ(car.GetDiscount(), 0) << "car " << i;
    EXPECT_EQ(car.GetBuyCount(), 0) << "car " << i;
  }
  const auto expectQuest = [&](const QuestRecord& quest, int nID) {
    EXPECT_EQ(quest.GetID(), nID);
    EXPECT_EQ(quest.GetCondition(), tables.m_QuestData.GetCondition(nID)) << nID;
    EXPECT_EQ(quest.GetReward(), tables.m_QuestData.GetReward(nID)) << nID;
    EXPECT_EQ(quest.GetCurCondition(), 0) << nID;
    EXPECT_FALSE(quest.GetAcquired()) << nID;
  };
  for (int i = 0; i < 11; ++i) expectQuest(ledger.GetAchieve(i), tables.m_QuestData.GetID(i));
  // The ids 2001 to 2003 are fixed here, wherever their rows stand in the table.
  for (int i = 0; i < 3; ++i) expectQuest(ledger.GetDailyQuest(i), 2001 + i);
  // The slots all exist from the start in their default state, although the zone count below is
  // only 4.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(ledger.GetParkingZone(i), ParkingZone{}) << "slot " << i;

  EXPECT_EQ(ledger.GetLevel(), 1);
  EXPECT_EQ(ledger.GetExp(), 0);
  EXPECT_EQ(ledger.GetProfit(), 0);
  EXPECT_EQ(ledger.m_strProfit, "0");
  EXPECT_EQ(ledger.GetParkZoneCount(), 4);
  EXPECT_EQ(ledger.GetTrackCount(), 2);
  EXPECT_EQ(ledger.GetRaceCar(), 0);
  EXPECT_EQ(ledger.GetMaxCarLevel(), 1);
  EXPECT_EQ(ledger.m_fTurboTime, 0.0F);
  for (const engine::DateTime* date : {&ledger.m_tRandomBoxTime, &ledger.m_tAddCashTime, &ledger.m_tAddGoldTime,
                                       &ledger.m_tAddTurboTime, &ledger.m_tFreeCarTime, &ledger.m_tSaveTime}) {
    EXPECT_EQ(date->ToRaw(), 0U) << "the minimum date";
  }
}

// The account is created once, before the first test of this suite, and shared by its tests. They
// must only read it, or the result would depend on their order.
class NewAccount : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_account = Account::Create(Shipped(), kKorean); }
  static Account s_account;
};
// Starts in the zero state, which needs no tables, until SetUpTestSuite assigns the created
// account.
Account NewAccount::s_account;

TEST_F(NewAccount, HasNoGoldOrGems) {
  const Account& account = s_account;
  EXPECT_EQ(account.GetGold(), 0);
  EXPECT_EQ(account.GetProfit(), 0);
  EXPECT_EQ(account.GetCash(), 0);
  EXPECT_EQ(account.GetFreeCash(), 0);
  EXPECT_EQ(account.GetADS(), 0);
  EXPECT_EQ(account.m_strName, "");
  // A created account stores empty text here, not absent text as in the zero state, and the
  // getters above read it as 0.
  EXPECT_EQ(account.m_strGold, "");
  EXPECT_EQ(account.m_strCash, "");
  EXPECT_EQ(account.m_strFreeCash, "");
  EXPECT_EQ(account.m_strPur, "");
  EXPECT_EQ(account.m_strAD, "");
}

TEST_F(NewAccount, FillsItsOwnLedgerFromTheTables) { ExpectNewLedgerRecords(s_account, Shipped()); }

TEST_F(NewAccount, HasTwentyModesWithStartingGold) {
  const Account& account = s_account;
  // Stops the test here when the array is absent or has another length, since the loop
  // dereferences it and indexes up to 19.
  ASSERT_TRUE(account.m_GameMode);
  ASSERT_EQ(account.m_GameMode->size(), kModes);
  for (std::size_t i = 0; i < kModes; ++i) {
    // The helper's messages name only the row, so the trace adds which mode failed.
    SCOPED_TRACE("mode " + std::to_string(i));
    const auto& mode = account.m_GameMode->at(i);
    ASSERT_TRUE(mode);
    // Pins the stored text as well as the number read from it, so a changed encoding fails even
    // when writing and reading still agree with each other.
    EXPECT_EQ(mode->m_strGold, "MjAwMDA=");
    EXPECT_EQ(mode->GetGold(), 20000);
    ExpectNewLedgerRecords(*mode, Shipped());
  }
  // These arrays run parallel to the mode records, with one entry for each of the twenty.
  EXPECT_EQ(account.m_bGameModeStart, std::vector<bool>(kModes, false));
  EXPECT_EQ(account.m_nGameModeStart, std::vector<std::int32_t>(kModes, 0));
  EXPECT_EQ(account.m_nPrestigeCount, std::vector<std::int32_t>(kModes, 0));
}

TEST_F(NewAccount, SetsThePlayerDefaults) {
  const Account& account = s_account;
  EXPECT_EQ(account.m_nCount, 999);
  EXPECT_TRUE(account.m_bFirstAdsGem);
  EXPECT_FALSE(account.m_bTutorial);
  // The method answers the opposite of the stored flag: false in the field means the tutorial is
  // still on.
  EXPECT_TRUE(account.IsTutorial());
  EXPECT_TRUE(account.m_bMusicOption);
  EXPECT_TRUE(account.m_bSoundOption);
  EXPECT_EQ(account.GetProfitRate(), 1.0F);
  EXPECT_EQ(account.GetCarOffRate(), 1.0F);
  EXPECT_EQ(account.GetOffineProfit(), 1.0F);
  EXPECT_EQ(account.m_eLanguageOption, kKorean);
  EXPECT_EQ(account.m_eGAME_MODE, GAME_MODE::e_NORMAL);
  EXPECT_EQ(account.m_strLoc, std::nullopt);
  EXPECT_EQ(account.m_strdeviceUniqueIdentifier, std::nullopt);
  EXPECT_EQ(account.m_nPlayCount, 0);
  EXPECT_EQ(account.m_tQuestDate.ToRaw(), 0U);
  EXPECT_EQ(account.m_tAttendanceDate.ToRaw(), 0U);
  EXPECT_FALSE(account.m_bChristmas || account.m_bSpringEvent || account.m_bSummerEvent || account.m_bHalloWeenEvent);
}

TEST(AccountCreation, StoresTheLanguageNumberUnchanged) {
  // The negative number shows that creation does not limit the value to a range.
  for (const std::int32_t language : {0, 18, 40, 41, -3}) {
    EXPECT_EQ(Account::Create(Shipped(), language).m_eLanguageOption, language);
  }
}

// Creation reads the tables it is given, by row position for achievements,
// items and cars, and by id for the daily quests; a daily quest without a row
// gets condition and reward 0.
TEST(AccountCreation, ReadsTheTablesItIsGiven) {
  std::vector<CarInfo> cars(34);
  for (int i = 0; i < 34; ++i) {
    CarInfo& car = cars[static_cast<std::size_t>(i)];
    // Ids fall as rows rise, so row 3 has id 4997. Code that mixed up row and id would find the
    // wrong car or none.
    car.nID = 5000 - i;
    car.nPrice = std::int64_t{10} * i;
    car.nProfit = i;
    car.nLevel = 2 * i;
    car.fSpeed = 0.5F;
    car.fCorner = 0.25F;
  }
  std::vector<ItemInfo> items(13);
  for (int i = 0; i < 13; ++i) items[static_cast<std::size_t>(i)].nID = 700 + i;
  const auto quest = [](int nID, int nCondition, int nReward) {
    QuestInfo row;
    row.nID = nID;
    row.nCondition = nCondition;
    row.nReward = nReward;
    return row;
  };
  std::vector<QuestInfo> quests;
  for (int i = 0; i < 11; ++i) quests.push_back(quest(90 + i, i, 2 * i));
  // 2002 stands before 2001 and 2003 is left out. Daily quest 0 must therefore get condition 9
  // from the later row, daily quest 1 reward 4 from the earlier one, and daily quest 2 zeros.
  quests.push_back(quest(2002, 7, 4));
  quests.push_back(quest(2001, 9, 6));
  const GameTables tables{TextData({}), CarData(cars), ItemData(items), QuestData(quests)};

  const Account account = Account::Create(tables, kKorean);
  ExpectNewLedgerRecords(account, tables);
  // One mode is checked as well, because its ledger has to be filled from the same given tables as
  // the account's own.
  ExpectNewLedgerRecords(account.m_GameMode->at(7).value(), tables);
  EXPECT_EQ(account.GetCar(3).GetID(), 4997);
  EXPECT_EQ(account.GetItem(12).GetID(), 712);
  EXPECT_EQ(account.GetAchieve(10).GetID(), 100);
  EXPECT_EQ(account.GetDailyQuest(0).GetCondition(), 9);
  EXPECT_EQ(account.GetDailyQuest(1).GetReward(), 4);
  EXPECT_EQ(account.GetDailyQuest(2).GetCondition(), 0);
  EXPECT_EQ(account.GetDailyQuest(2).GetReward(), 0);
}

// A file reader builds records without their creation defaults.
TEST(AccountZeroState, IsAllZeroFalseOrAbsent) {
  // Default construction, unlike Create, sets no starting values: the count is 0 here and 999
  // there, and texts and arrays are absent rather than empty.
  const Account account;
  EXPECT_EQ(account.m_nLevel, 0);
  EXPECT_EQ(account.m_nCount, 0);
  EXPECT_EQ(account.m_nParkZoneCount, 0);
  EXPECT_FALSE(account.m_bFirstAdsGem);
  EXPECT_FALSE(account.m_bMusicOption);
  EXPECT_EQ(account.m_fProfitRate, 0.0F);
  EXPECT_EQ(account.m_strGold, std::nullopt);
  EXPECT_EQ(account.m_Cars, std::nullopt);
  EXPECT_EQ(account.m_GameMode, std::nullopt);
  EXPECT_EQ(account.m_bGameModeStart, std::nullopt);
  EXPECT_EQ(GameMode().m_Items, std::nullopt);
}

// One change to a gem pool: the amount held before, the call to make, and the amount expected
// after it. The name identifies the case when it fails.
struct GemCase {
  const char* name;
  std::int32_t before;
  std::function<void(Account&)> change;
  std::int32_t after;
};

TEST(AccountGems, FreeGemsStayWithin0And3000) {
  // Removing a negative amount adds: 2990 less -25 would be 3015, so the cap gives 3000. The
  // smallest int has no positive counterpart in 32 bits, so removing it must not wrap to a
  // negative amount and ends at the cap too.
  const GemCase cases[] = {
      {"add", 100, [](Account& a) { a.AddFreeCash(25); }, 125},
      {"add past the cap", 2990, [](Account& a) { a.AddFreeCash(25); }, 3000},
      {"add huge", 10, [](Account& a) { a.AddFreeCash(kIntMax); }, 3000},
      {"set past the cap", 0, [](Account& a) { a.SetFreeCash(5000); }, 3000},
      {"set", 0, [](Account& a) { a.SetFreeCash(2999); }, 2999},
      {"remove", 40, [](Account& a) { a.RemoveFreeCash(10); }, 30},
      {"remove more than held", 4, [](Account& a) { a.RemoveFreeCash(10); }, 0},
      {"remove a negative amount", 2990, [](Account& a) { a.RemoveFreeCash(-25); }, 3000},
      {"remove the least", 0, [](Account& a) { a.RemoveFreeCash(kIntMin); }, 3000},
  };
  for (const GemCase& c : cases) {
    Account account;
    // Writes the stored text directly, so that the starting amount does not depend on the setter
    // that some cases test.
    account.m_strFreeCash = EncodeAmount(c.before);
    c.change(account);
    EXPECT_EQ(account.GetFreeCash(), c.after) << c.name;
    // The stored text must hold the limited amount too; a limit applied only on reading would pass
    // the check above and fail here.
    EXPECT_EQ(account.m_strFreeCash, EncodeAmount(c.after)) << c.name;
  }
}

TEST(AccountGems, MainPoolHasNoCapButNeverWraps) {
  // 2990 and 25 give 3015, past the other pool's cap. Sums beyond the int range stop at its
  // maximum: adding 10 to 5 below it, or removing the smallest int from 7, must not come out
  // negative. Removing 10 from 4 stops at 0.
  const GemCase cases[] = {
      {"add past the free cap", 2990, [](Account& a) { a.AddCash(25); }, 3015},
      {"add past the int limit", kIntMax - 5, [](Account& a) { a.AddCash(10); }, kIntMax},
      {"set", 0, [](Account& a) { a.SetCash(5000); }, 5000},
      {"remove more than held", 4, [](Account& a) { a.RemoveCash(10); }, 0},
      {"remove the least", 7, [](Account& a) { a.RemoveCash(kIntMin); }, kIntMax},
  };
  for (const GemCase& c : cases) {
    Account account;
    account.SetCash(c.before);
    c.change(account);
    EXPECT_EQ(account.GetCash(), c.after) << c.name;
  }
}

TEST(AccountCounters, AdvertCountIsAnEncodedAmount) {
  Account account = Account::Create(Shipped(), kKorean);
  account.AddADS();
  EXPECT_EQ(account.m_strAD, "MQ==");
  EXPECT_EQ(account.GetADS(), 1);
  // Puts the count at its limit directly; one more advert must leave it there rather than wrap.
  account.m_strAD = EncodeAmount(kIntMax);
  account.AddADS();
  EXPECT_EQ(account.GetADS(), kIntMax);
}

TEST(AccountLocation, IsStoredAsBase64AndReadsZeroWhenUnset) {
  Account account;
  account.SetLocation("KR");
  EXPECT_EQ(account.m_strLoc, "S1I=");
  EXPECT_EQ(account.GetLocation(), "KR");
  // Hangul takes several bytes a character in UTF-8, and the bytes have to come back unchanged.
  account.SetLocation("한국");
  EXPECT_EQ(account.GetLocation(), "한국");

  // Text that cannot be decoded counts as unset, so a caller gets "0" and no error.
  const Text unset[] = {std::nullopt, "", "0", "not base64!"};
  for (const Text& stored : unset) {
    account.m_strLoc = stored;
    EXPECT_EQ(account.GetLocation(), "0") << stored.value_or("(absent)");
  }
}

// The mode-dependent state follows m_eGAME_MODE; the player's own state does not.
TEST(ActiveLedgerSelection, FollowsTheCurrentMode) {
  Account account = Account::Create(Shipped(), kKorean);
  account.SetFreeCash(50);
  account.SetProfitRate(2.0F);
  account.m_eGAME_MODE = GAME_MODE::e_XMAS;
  // Refers to the record inside the array, so the checks below see changes made through the active
  // ledger. Resizing the array could leave it dangling.
  GameMode& xmas = account.m_GameMode->at(7).value();

  Ledger& ledger = ActiveLedger(account);
  // Compares addresses: an equal copy would not do, since changes made to it would be lost to the
  // account.
  EXPECT_EQ(&ledger, &xmas);
  ledger.AddGold(5, GoldKeyForTools::Get());
  ledger.AddLevel();
  ledger.AddParkZoneCount(1);
  ledger.GetParkingZone(0).SetID(1001);
  // Gems belong to the player, so they go to the account even in another mode: 50 and 10 give 60.
  account.AddFreeCash(10);

  EXPECT_EQ(xmas.GetGold(), 20005);
  EXPECT_EQ(xmas.GetLevel(), 2);
  EXPECT_EQ(xmas.GetParkZoneCount(), 5);
  EXPECT_EQ(xmas.GetParkingZone(0).GetID(), 1001);
  // The account's own ledger keeps its starting values, which shows that the calls above reached
  // only the mode's record.
  EXPECT_EQ(account.GetGold(), 0);
  EXPECT_EQ(account.GetLevel(), 1);
  EXPECT_EQ(account.GetParkZoneCount(), 4);
  EXPECT_EQ(account.GetParkingZone(0).GetID(), 0);
  EXPECT_EQ(account.m_GameMode->at(6)->GetGold(), 20000) << "other modes untouched";
  EXPECT_EQ(account.GetFreeCash(), 60);
  EXPECT_EQ(account.GetProfitRate(), 2.0F);
  EXPECT_TRUE(account.m_bMusicOption);

  account.m_eGAME_MODE = GAME_MODE::e_NORMAL;
  // In normal mode the account is its own ledger, so the address expected is that of its Ledger
  // base.
  EXPECT_EQ(&ActiveLedger(account), static_cast<Ledger*>(&account));
  const Account& constAccount = account;
  account.m_eGAME_MODE = GAME_MODE::e_SNOW;
  // The const overload has to choose by the same rule, here the record at index 6.
  EXPECT_EQ(&ActiveLedger(constAccount), &account.m_GameMode->at(6).value());
}

// Only a damaged file gives a mode the record array does not hold; play then
// goes on in the account's own ledger.
TEST(ActiveLedgerSelection, FallsBackToTheAccountWithoutAModeRecord) {
  // Twenty modes have the indexes 0 to 19, so 20 is the first one past the end. Cutting the array
  // to 7 leaves 0 to 6, just short of the Christmas mode's index 7.
  const std::pair<const char*, std::function<void(Account&)>> cases[] = {
      {"index past the array", [](Account& a) { a.m_eGAME_MODE = static_cast<GAME_MODE>(20); }},
      {"negative index", [](Account& a) { a.m_eGAME_MODE = static_cast<GAME_MODE>(-1); }},
      {"empty element", [](Account& a) { a.m_GameMode->at(7).reset(); }},
      {"short array", [](Account& a) { a.m_GameMode->resize(7); }},
      {"no array", [](Account& a) { a.m_GameMode.reset(); }},
  };
  for (const auto& [name, damage] : cases) {
    // Each case damages a new account, so that no damage carries over to the next.
    Account account = Account::Create(Shipped(), kKorean);
    // Set before the damage, because the first two cases replace the mode with an invalid one.
    account.m_eGAME_MODE = GAME_MODE::e_XMAS;
    damage(account);
    EXPECT_EQ(&ActiveLedger(account), static_cast<Ledger*>(&account)) << name;
  }
}

TEST(MissingModes, AreAddedAsANewAccountHasThem) {
  const Account created = Account::Create(Shipped(), kKorean);
  // A default-built account has neither mode records nor the arrays that go with them, so all four
  // have to be added.
  Account old;
  // An amount that no new ledger starts with, so that a reset of the account's own ledger would
  // show.
  old.SetGold(77, GoldKeyForTools::Get());
  AddMissingModes(old, Shipped());
  // Compares with a created account as a whole, so the added records must match in content and not
  // just in number.
  EXPECT_EQ(old.m_GameMode, created.m_GameMode);
  EXPECT_EQ(old.m_bGameModeStart, created.m_bGameModeStart);
  EXPECT_EQ(old.m_nGameModeStart, created.m_nGameModeStart);
  EXPECT_EQ(old.m_nPrestigeCount, created.m_nPrestigeCount);
  EXPECT_EQ(old.GetGold(), 77) << "the account's own ledger stays";
}

TEST(MissingModes, LeavesExistingModesAlone) {
  Account account = Account::Create(Shipped(), kKorean);
  // Gold of 5 instead of the starting 20000 would reveal a record that was replaced.
  account.m_GameMode->at(7)->SetGold(5, GoldKeyForTools::Get());
  // Takes away one array while the mode records stay. The call is expected to leave even this gap
  // as it is.
  account.m_nPrestigeCount.reset();
  // Copied after both changes, so the comparison shows only what the call itself does.
  const Account before = account;
  AddMissingModes(account, Shipped());
  EXPECT_EQ(account, before);
}

}  // namespace
}  // namespace game
