// Holds the shipped tables to the rules the rest of the game relies on, so that
// an edit of the XML that would break play fails here rather than on a phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/data/tables/game_tables.h"

namespace game {
namespace {

const GameTables& Shipped() {
  static const TableLoadResult loaded = LoadGameTables(QUORVANE_TEST_ASSET_DIR);
  if (!loaded.tables) {
    ADD_FAILURE() << "shipped tables do not load: " << loaded.error;
    static const GameTables empty{TextData({}), CarData({}), ItemData({}), QuestData({})};
    return empty;
  }
  return *loaded.tables;
}

bool HasWords(const Text& text) {
  return text.has_value() && text->find_first_not_of(" \t\r\n") != std::string::npos;
}

template <class Row>
std::vector<int> IdsOf(const std::vector<Row>& rows) {
  std::vector<int> ids;
  for (const Row& row : rows) ids.push_back(row.nID);
  return ids;
}

std::vector<int> Sequence(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

constexpr int kCarCount = 34;
constexpr int kItemCount = 13;
constexpr int kAchievementCount = 11;

TEST(ShippedTables, LoadWithoutError) {
  const TableLoadResult loaded = LoadGameTables(QUORVANE_TEST_ASSET_DIR);
  EXPECT_TRUE(loaded.error.empty()) << loaded.error;
  EXPECT_NE(loaded.tables, nullptr);
}

// Accounts fill their cars by row index and turn a car id into an index by
// subtracting 1001, so the rows must be exactly the 34 models in level order.
TEST(ShippedCarTable, HoldsEveryModelInLevelOrder) {
  const auto& rows = Shipped().m_CarData.Rows();
  ASSERT_EQ(IdsOf(rows), Sequence(1001, 1000 + kCarCount));
  for (const CarInfo& car : rows) {
    EXPECT_EQ(car.nLevel, car.nID - 1000) << "car " << car.nID;
    EXPECT_TRUE(HasWords(car.strName)) << "car " << car.nID;
    EXPECT_TRUE(HasWords(car.strName_kr)) << "car " << car.nID;
    EXPECT_TRUE(HasWords(car.strPicture)) << "car " << car.nID;
    EXPECT_TRUE(HasWords(car.strComment)) << "car " << car.nID;
    EXPECT_TRUE(HasWords(car.strComment_kr)) << "car " << car.nID;
  }
}

// The car store finds the car of a row by its name, so a repeated name would
// sell the wrong model.
TEST(ShippedCarTable, NamesAreUnique) {
  std::set<std::string> seen;
  for (const CarInfo& car : Shipped().m_CarData.Rows()) {
    EXPECT_TRUE(seen.insert(car.strName.value_or("")).second) << "repeated name of car " << car.nID;
  }
}

// Merging two cars must pay: the merged model earns more than the pair did and
// costs more than buying the pair. The experience each player level needs
// doubles per level, so merge experience has to keep that pace or levels stall.
TEST(ShippedCarTable, EachModelIsWorthMoreThanTwoOfThePrevious) {
  const auto& rows = Shipped().m_CarData.Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(rows.front().nPrice, 0);
  EXPECT_GT(rows.front().nExp, 0);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CarInfo& previous = rows[i - 1];
    const CarInfo& car = rows[i];
    EXPECT_GT(car.nPrice, 2 * previous.nPrice) << "car " << car.nID;
    EXPECT_GT(car.nProfit, 2 * previous.nProfit) << "car " << car.nID;
    EXPECT_GE(car.nExp, 2 * previous.nExp) << "car " << car.nID;
  }
}

// The profit per second is the lap income over the lap time, truncated; a first
// car below one gold per second would show a new player "0/sec".
TEST(ShippedCarTable, FirstCarShowsAnIncome) {
  const auto& rows = Shipped().m_CarData.Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(static_cast<double>(rows.front().nProfit) / static_cast<double>(rows.front().fLap), 1.0);
}

// The profit per second is computed from the table lap, while real laps take
// 34.4 course units at 1.5 x speed; the two must agree or the shown income and
// the offline income lie. The store bars show speed and corner x 0.04.
TEST(ShippedCarTable, LapTimeMatchesTheCourseAndValuesFitTheBars) {
  constexpr double kCourseUnits = 34.4;
  constexpr double kBaseSpeed = 1.5;
  constexpr double kLapTolerance = 0.01;
  for (const CarInfo& car : Shipped().m_CarData.Rows()) {
    ASSERT_GT(car.fSpeed, 0.0F) << "car " << car.nID;
    const double expectedLap = kCourseUnits / (kBaseSpeed * static_cast<double>(car.fSpeed));
    EXPECT_NEAR(static_cast<double>(car.fLap), expectedLap, kLapTolerance) << "car " << car.nID;
    EXPECT_LE(car.fSpeed, 25.0F) << "car " << car.nID;
    EXPECT_GE(car.fCorner, 0.0F) << "car " << car.nID;
    EXPECT_LE(car.fCorner, 25.0F) << "car " << car.nID;
  }
}

// Every gold purchase raises a price by at least 7%. The dearest model bought
// many times must still leave a thousandfold margin below the 64-bit limit so
// that balances and sums of such prices cannot wrap around.
TEST(ShippedCarTable, DearestPriceLeavesRoomForManyPurchases) {
  constexpr int kPurchases = 40;
  constexpr double kRise = 1.07;
  const auto& rows = Shipped().m_CarData.Rows();
  ASSERT_FALSE(rows.empty());
  const double worst = static_cast<double>(rows.back().nPrice) * std::pow(kRise, kPurchases);
  const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 1000);
  EXPECT_LT(worst, limit);
}

// Item slots are filled by row index; the tutorial buys the first item with 20
// of the new player's 25 gems and needs 3 more for turbo.
TEST(ShippedItemTable, HoldsThirteenItemsAndTheTutorialPrice) {
  const ItemData& items = Shipped().m_ItemData;
  ASSERT_EQ(IdsOf(items.Rows()), Sequence(1001, 1000 + kItemCount));
  EXPECT_EQ(items.GetPrice(1001), 20);
  std::set<std::string> names;
  for (const ItemInfo& item : items.Rows()) {
    EXPECT_GT(item.nPrice, 0) << "item " << item.nID;
    EXPECT_TRUE(HasWords(item.strName)) << "item " << item.nID;
    EXPECT_TRUE(HasWords(item.strComment)) << "item " << item.nID;
    EXPECT_TRUE(HasWords(item.strComment_kr)) << "item " << item.nID;
    // The store finds the item of a row by its name.
    EXPECT_TRUE(names.insert(item.strName.value_or("")).second) << "repeated name of item " << item.nID;
  }
}

// Achievements are filled by row index from the head of the table, daily quests
// by id; a missing row would give a quest with target 0, done at once.
TEST(ShippedQuestTable, HoldsAchievementsFirstAndTheDailyQuests) {
  const QuestData& quests = Shipped().m_QuestData;
  ASSERT_GE(quests.Rows().size(), static_cast<std::size_t>(kAchievementCount));
  std::vector<int> achievementIds;
  for (int i = 0; i < kAchievementCount; ++i) achievementIds.push_back(quests.GetID(i));
  EXPECT_EQ(achievementIds, Sequence(1001, 1000 + kAchievementCount));
  const std::vector<int> ids = IdsOf(quests.Rows());
  for (int id : Sequence(2001, 2003)) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "no row for daily quest " << id;
  }
}

std::set<int> NumbersIn(const std::string& text) {
  std::set<int> numbers;
  std::string digits;
  for (const char c : text + ' ') {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (!digits.empty()) {
      numbers.insert(std::stoi(digits));
      digits.clear();
    }
  }
  return numbers;
}

// What each quest counts is fixed by the game: cars of one level on the track
// at once, a player level reached, or a daily count. The row shows its text
// beside the progress "(n/target)", so the text must name the level it is about
// and, where more than one is needed, the same target as the table.
TEST(ShippedQuestTable, TextsNameTheirLevelAndTarget) {
  struct Goal {
    int id;
    int level;  // 0: the quest is not about a level
  };
  constexpr Goal kGoals[] = {{1001, 7},  {1002, 10}, {1003, 15}, {1004, 20}, {1005, 25},
                             {1006, 30}, {1007, 10}, {1008, 15}, {1009, 20}, {1010, 25},
                             {1011, 30}, {2001, 0},  {2002, 0},  {2003, 0}};
  const QuestData& quests = Shipped().m_QuestData;
  for (const Goal& goal : kGoals) {
    const int target = quests.GetCondition(goal.id);
    EXPECT_GT(target, 0) << "quest " << goal.id;
    EXPECT_GT(quests.GetReward(goal.id), 0) << "quest " << goal.id;
    for (const Text& text : {quests.GetComment(goal.id), quests.GetComment_kr(goal.id)}) {
      const std::set<int> numbers = NumbersIn(text.value_or(""));
      if (goal.level > 0) {
        EXPECT_EQ(numbers.count(goal.level), 1U) << "quest " << goal.id << ": " << text.value_or("");
      }
      if (target > 1) {
        EXPECT_EQ(numbers.count(target), 1U) << "quest " << goal.id << ": " << text.value_or("");
      }
    }
  }
}

struct IdRange {
  int first;
  int last;
};

// Every text id that the game shows somewhere.
constexpr IdRange kShownTextIds[] = {{1001, 1014}, {1033, 1035}, {1038, 1047}, {1100, 1116}, {2001, 2010}};

TEST(ShippedTextTable, EveryShownTextExistsInBothLanguages) {
  const TextData& texts = Shipped().m_TextData;
  for (const IdRange& range : kShownTextIds) {
    for (int id = range.first; id <= range.last; ++id) {
      EXPECT_TRUE(HasWords(texts.GetComment(id))) << "text " << id;
      EXPECT_TRUE(HasWords(texts.GetComment_kr(id))) << "text " << id;
    }
  }
}

// Some texts are joined straight to a value: the countdown prefix is followed
// by the time, the gem sentence follows the count ("3 gems received!"). A lost
// space would show "Next2:5" or "3gems".
TEST(ShippedTextTable, TextsJoinedToAValueKeepTheirSpace) {
  enum class Side { kEnd, kStart };
  struct Joined {
    int id;
    bool korean;
    Side side;
  };
  constexpr Joined kJoined[] = {{1008, false, Side::kEnd}, {1008, true, Side::kEnd}, {1009, false, Side::kStart}};
  const TextData& texts = Shipped().m_TextData;
  for (const Joined& joined : kJoined) {
    const std::string text = (joined.korean ? texts.GetComment_kr(joined.id) : texts.GetComment(joined.id)).value_or("");
    ASSERT_FALSE(text.empty()) << "text " << joined.id;
    const char edge = joined.side == Side::kEnd ? text.back() : text.front();
    EXPECT_EQ(edge, ' ') << "text " << joined.id << (joined.korean ? " (Korean)" : "");
  }
}

}  // namespace
}  // namespace game
