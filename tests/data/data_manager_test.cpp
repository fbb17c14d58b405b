#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/data/account/enums.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

class Registry : public testing::Test {
 protected:
  void SetUp() override {
    DataManager::Destroy();
    DataManager::Create(testsupport::ShippedTables(), static_cast<std::int32_t>(SystemLanguage::English));
  }
  void TearDown() override { DataManager::Destroy(); }
};

TEST_F(Registry, SecondCreationOnlyLogs) {
  std::vector<std::string> lines;
  auto previous = engine::SetLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
  DataManager& first = DataManager::Instance();
  first.SetIdentifier("kept");
  DataManager& again = DataManager::Create(testsupport::ShippedTables(), 23);
  engine::SetLogSink(previous);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.GetIdentifier(), "kept");
  EXPECT_NE(again.GetAccount().m_eLanguageOption, 23);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0], "Cannot have two instances of singleton. Self destuction in 3...");
}

TEST_F(Registry, TextFollowsTheStoredLanguage) {
  DataManager& registry = DataManager::Instance();
  const TextData& texts = registry.GetTextData();
  EXPECT_EQ(registry.GetText(1004), texts.GetComment(1004).value());
  registry.GetAccount().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Korean);
  EXPECT_EQ(registry.GetText(1004), texts.GetComment_kr(1004).value());
  registry.GetAccount().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Japanese);
  EXPECT_EQ(registry.GetText(1004), texts.GetComment(1004).value());
  EXPECT_EQ(registry.GetText(9999), "");
}

TEST_F(Registry, ExperienceTable) {
  DataManager& registry = DataManager::Instance();
  EXPECT_EQ(registry.GetMaxExp(1), 0) << "empty until filled";
  registry.InitMaxExp();
  EXPECT_EQ(registry.GetMaxExp(1), 8);
  EXPECT_EQ(registry.GetMaxExp(9), 2'048);
  EXPECT_EQ(registry.GetMaxExp(10), 8'192);
  EXPECT_LT(registry.GetMaxExp(20), registry.GetMaxExp(19));
  EXPECT_EQ(registry.GetMaxExp(21), 839'964);
  EXPECT_EQ(registry.GetMaxExp(34), 34'359'738'368);
  EXPECT_EQ(registry.GetMaxExp(0), 0);
  EXPECT_EQ(registry.GetMaxExp(35), 0);
}

}  // namespace
}  // namespace game
