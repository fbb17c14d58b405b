/*
 * Pins down the exact text that a save turns into as JSON, for single members of the account and
 * for the save as a whole. Each test starts from a new account built on the shipped tables,
 * overwrites the fields it is about and compares the returned text, down to the indentation and
 * the newline at the end.
 */
#include "game/data/save/save_json.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/game_session.h"

namespace game {
namespace {

Account NewAccount() { return Account::Create(*testsupport::ShippedTables(), 23); }

// A member that yields no text shows up as "(none)", so the comparison fails readably rather than
// on an empty optional.
std::string Member(const Account& account, const char* name) { return AccountMemberToJson(account, name).value_or("(none)"); }

TEST(SaveJson, MembersInTheirStoredForm) {
  Account account = NewAccount();
  account.m_tSaveTime = *engine::DateTime::FromTicks(638'700'000'000'000'000, engine::DateTimeKind::LocalAmbiguousDst);
  account.m_fProfitRate = 1.1F;
  account.m_strLoc.reset();
  // A quote, a backslash and a newline each need an escape in JSON. The escaped newline inside the
  // expected text belongs to the name; the bare one after the closing quote ends the output.
  account.m_strName = "Zo\"e\\\n";
  account.m_eGAME_MODE = GAME_MODE::e_SNOW;
  struct Case {
    const char* member;
    const char* json;
  };
  const Case cases[] = {
      {"m_strFreeCash", "\"\"\n"},
      {"m_strProfit", "\"0\"\n"},
      {"m_nCount", "999\n"},
      {"m_tSaveTime", "{\"ticks\": 638700000000000000, \"kind\": 3}\n"},
      {"m_tQuestDate", "{\"ticks\": 0, \"kind\": 0}\n"},
      {"m_fProfitRate", "1.1\n"},  // the shortest text of the float, not 1.10000002
      {"m_fCarOffRate", "1\n"},
      {"m_strLoc", "null\n"},
      {"m_strName", "\"Zo\\\"e\\\\\\n\"\n"},
      {"m_eLanguageOption", "23\n"},
      {"m_eGAME_MODE", "6\n"},
      {"m_bFirstAdsGem", "true\n"},
      {"m_nGameModeStart", "[\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0,\n  0\n]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Member(account, c.member), c.json) << c.member;
  // An unknown member gives no value at all, which keeps it apart from a known member that is
  // absent and prints as null.
  EXPECT_FALSE(AccountMemberToJson(account, "m_nNoSuchMember").has_value());
}

TEST(SaveJson, RecordsArraysAndEmptyElements) {
  Account account = NewAccount();
  const std::string items = Member(account, "m_Items");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins this way.
  EXPECT_EQ(items.rfind("[\n  {\n    \"$class\": \"Items\",\n    \"m_nID\": 1001,\n    \"m_bOwned\": false,\n    \"m_bLocked\": false\n  },", 0),
            0U)
      << items.substr(0, 200);
  EXPECT_NE(items.find("  },\n  null,\n  null,"), std::string::npos) << "87 empty elements follow the 13 items";
  account.m_GameMode.reset();
  EXPECT_EQ(Member(account, "m_GameMode"), "null\n");
}

TEST(SaveJson, WholeSaveStartsWithTheRootAndKeepsTheOrder) {
  const std::string json = SaveToJson(NewAccount());
  EXPECT_EQ(json.rfind("{\n  \"$class\": \"SaveData\",\n  \"m_Account\": {\n    \"$class\": \"Account\",\n    \"m_strName\": \"\",\n    \"m_strGold\": \"\",", 0), 0U)
      << json.substr(0, 200);
  EXPECT_LT(json.find("\"m_nMaxCarLevel\""), json.find("\"m_fProfitRate\""));
  EXPECT_LT(json.find("\"m_GameMode\""), json.find("\"m_bHalloWeenEvent\""));
  // The last four characters are the account's closing brace and the root's, each with its
  // newline; the account's indentation falls just outside them.
  EXPECT_EQ(json.substr(json.size() - 4), "}\n}\n");
}

TEST(SaveJson, FloatsADamagedFileMayHoldStayValidJson) {
  Account account = NewAccount();
  // JSON has no number for NaN or the infinities, so these values must come out as quoted text for
  // the output to stay parseable.
  account.m_fTurboTime = std::numeric_limits<float>::quiet_NaN();
  account.m_fProfitRate = -std::numeric_limits<float>::infinity();
  EXPECT_EQ(Member(account, "m_fTurboTime"), "\"NaN\"\n");
  EXPECT_EQ(Member(account, "m_fProfitRate"), "\"-Infinity\"\n");
}

}  // namespace
}  // namespace game
