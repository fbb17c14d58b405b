/*
 * Checks the object that joins the shared game tables to one player's account. Text lookups pick
 * the language from the account at the time of the call, and the experience table gives 0 until
 * InitMaxExp has filled it.
 */
#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/account/enums.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// The test framework builds a new fixture for each test, so account changes do not carry over.
class Registry : public testing::Test {
 protected:
  DataManager registry{testsupport::ShippedTables(), static_cast<std::int32_t>(SystemLanguage::English)};
};

TEST_F(Registry, TwoRegistriesShareNothingButTheTables) {
  DataManager other(testsupport::ShippedTables(), static_cast<std::int32_t>(SystemLanguage::Korean));
  registry.SetIdentifier("first");
  other.SetIdentifier("second");
  other.GetAccount().m_nPlayCount = 9;
  EXPECT_EQ(registry.GetIdentifier(), "first");
  EXPECT_NE(&registry.GetAccount(), &other.GetAccount());
  EXPECT_NE(registry.GetAccount().m_nPlayCount, 9);
  EXPECT_NE(registry.GetText(1004), other.GetText(1004)) << "each speaks its own player's language";
  EXPECT_EQ(&registry.GetTables(), &other.GetTables());
}

TEST_F(Registry, TextFollowsTheStoredLanguage) {
  const TextData& texts = registry.GetTextData();
  EXPECT_EQ(registry.GetText(1004), texts.GetComment(1004).value());
  // A changed option takes effect on the next lookup, with nothing to reload. Japanese gets the
  // same text as English, and an unknown id gives an empty string.
  registry.GetAccount().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Korean);
  EXPECT_EQ(registry.GetText(1004), texts.GetComment_kr(1004).value());
  registry.GetAccount().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Japanese);
  EXPECT_EQ(registry.GetText(1004), texts.GetComment(1004).value());
  EXPECT_EQ(registry.GetText(9999), "");
}

TEST_F(Registry, ExperienceTable) {
  EXPECT_EQ(registry.GetMaxExp(1), 0) << "empty until filled";
  registry.InitMaxExp();
  EXPECT_EQ(registry.GetMaxExp(1), 8);
  EXPECT_EQ(registry.GetMaxExp(9), 2'048);
  EXPECT_EQ(registry.GetMaxExp(10), 8'192);
  // The curve does not rise throughout: level 20 needs less than level 19, so a search that
  // expects sorted values would go wrong.
  EXPECT_LT(registry.GetMaxExp(20), registry.GetMaxExp(19));
  EXPECT_EQ(registry.GetMaxExp(21), 839'964);
  // Level 34 is the last one filled, and its value needs more than 32 bits. Levels 0 and 35 lie
  // just outside the table and read 0.
  EXPECT_EQ(registry.GetMaxExp(34), 34'359'738'368);
  EXPECT_EQ(registry.GetMaxExp(0), 0);
  EXPECT_EQ(registry.GetMaxExp(35), 0);
}

}  // namespace
}  // namespace game
