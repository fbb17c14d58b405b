// Every caption a player sees comes from the text table in the account's
// language, or is a name or a number: walked panel by panel on the draw list
// in both languages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/advert_words.h"
#include "engine/ui/label.h"
#include "game/title/title_scene.h"
#include "tests/desktop/panel_walk.h"

namespace game {
namespace {

// The phrases a caption may be made of in one language, longest first so
// that a phrase inside a longer one is not taken out alone.
std::vector<std::string> Phrases(const GameTables& tables, bool bKorean) {
  std::set<std::string> phrases;
  for (const TextLayers& row : tables.m_TextData.Rows()) {
    const Text& text = bKorean ? row.strComment_kr : row.strComment;
    if (text && !text->empty()) phrases.insert(*text);
  }
  // Names are one name in every language.
  for (const CarInfo& car : tables.m_CarData.Rows()) phrases.insert(car.strName.value_or(""));
  for (const ItemInfo& item : tables.m_ItemData.Rows()) {
    phrases.insert(item.strName.value_or(""));
    const Text& comment = bKorean ? item.strComment_kr : item.strComment;
    phrases.insert(comment.value_or(""));
  }
  // A quest's line comes from its own table, in both languages.
  for (const QuestInfo& quest : tables.m_QuestData.Rows()) {
    const Text& comment = bKorean ? quest.strComment_kr : quest.strComment;
    phrases.insert(comment.value_or(""));
  }
  phrases.insert("QUORVANE");  // the game's own name
  phrases.insert("X");         // the close mark of a small panel, a sign rather than a word
  phrases.erase("");
  std::vector<std::string> sorted(phrases.begin(), phrases.end());
  std::ranges::sort(sorted, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return sorted;
}

// What is left of a caption once its phrases are taken out: numbers, money
// with its K/M/B/AA, times, signs and spaces may stay.
bool MadeOfPhrasesAndNumbers(std::string text, const std::vector<std::string>& phrases) {
  for (const std::string& phrase : phrases) {
    for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase)) {
      text.replace(at, phrase.size(), " ");
    }
  }
  constexpr std::string_view kNumberMarks = " \n0123456789.,:+-%/()x";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kNumberMarks.find(text[i]) != std::string_view::npos) continue;
    if (text[i] == 'K' || text[i] == 'M' || text[i] == 'B') continue;
    if (text.compare(i, 2, "AA") == 0) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

class CaptionsTest : public PanelWalk, public testing::WithParamInterface<SystemLanguage> {};

TEST_P(CaptionsTest, EveryCaptionComesFromTheTextTableInTheAccountsLanguage) {
  const std::vector<std::string> phrases =
      Phrases(*testsupport::ShippedTables(), GetParam() == SystemLanguage::Korean);
  std::map<std::string, std::string> foreign;  // caption and where it was, to where it was first seen
  Walk(GetParam(), [&](const std::string& stop, const engine::DrawList& list) {
    for (const engine::DrawItem& item : list.Items()) {
      const auto* label = dynamic_cast<const engine::Label*>(item.widget);
      if (label == nullptr || label->GetText().empty()) continue;
      if (!MadeOfPhrasesAndNumbers(label->GetText(), phrases)) {
        foreign.emplace("\"" + label->GetText() + "\" on " + label->GetGameObject().GetName(), stop);
      }
    }
  });
  EXPECT_THAT(foreign, testing::IsEmpty());
}

// The title, where the game opens, with its start prompt showing.
TEST_P(CaptionsTest, TheTitleSpeaksTheAccountsLanguageToo) {
  const std::vector<std::string> phrases =
      Phrases(*testsupport::ShippedTables(), GetParam() == SystemLanguage::Korean);
  NewGame();
  Live().m_eLanguageOption = static_cast<std::int32_t>(GetParam());
  ASSERT_TRUE(Engine().LoadSceneNow(TITLE_SCENE));
  std::set<std::string> foreign;
  std::size_t shown = 0;
  for (int look = 0; look < 8; ++look) {
    Run(0.5F);
    const engine::DrawList list = engine::DrawList::Build(Scene());
    for (const engine::DrawItem& item : list.Items()) {
      const auto* label = dynamic_cast<const engine::Label*>(item.widget);
      if (label == nullptr || label->GetText().empty()) continue;
      ++shown;
      if (!MadeOfPhrasesAndNumbers(label->GetText(), phrases)) foreign.insert(label->GetText());
    }
  }
  EXPECT_GT(shown, 0U) << "the title shows words";
  EXPECT_THAT(foreign, testing::IsEmpty());
}

// The desktop's own advert is drawn over the game, off the draw list: its
// words, countdowns included, in the account's language.
TEST_P(CaptionsTest, TheAdvertSpeaksTheAccountsLanguage) {
  const std::vector<std::string> phrases =
      Phrases(*testsupport::ShippedTables(), GetParam() == SystemLanguage::Korean);
  NewGame();
  Live().m_eLanguageOption = static_cast<std::int32_t>(GetParam());
  const engine::sdl::AdvertWords words = desktop::GetAdvertWords(Registry());
  std::set<std::string> foreign;
  for (const std::string& text : {words.tag, words.line, words.close, words.skips, words.skipsNoReward,
                                  words.rewardEarned, words.rewardIn + "5" + words.seconds,
                                  words.closeIn + "5" + words.seconds}) {
    if (text.empty() || !MadeOfPhrasesAndNumbers(text, phrases)) foreign.insert(text);
  }
  EXPECT_THAT(foreign, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsTest, testing::Values(SystemLanguage::English, SystemLanguage::Korean),
                         [](const auto& language) { return language.param == SystemLanguage::Korean ? "Korean" : "English"; });

}  // namespace
}  // namespace game
