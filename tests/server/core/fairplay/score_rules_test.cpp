/*
 * Checks the limits on reported levels and scores. CheckScore weighs a report against the seconds
 * since the player's first one, with MostScoreAfter giving the bound, and returns a verdict with
 * the score to take. The last test ties the constants behind both to the game's car table, so a
 * change to the table fails here until the constants follow.
 */
#include "server/core/fairplay/score_rules.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace qserver {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(ScoreRules, RefusesALevelAboveTheTopAndClampsAScoreAboveTheBound) {
  struct Case {
    const char* strWhat;
    std::int32_t nLevel;
    std::int64_t nScore;
    std::optional<std::int64_t> nSeconds;
    SCORE_VERDICT eVerdict;
    std::int64_t nTaken;
  };
  const std::int64_t nAfterMinute = MostScoreAfter(60);
  // The bound itself is still fair and one more is clamped to it. Without a known first report no
  // bound applies, yet the level is still checked. A negative time counts as zero seconds, so
  // -3600 leaves just the first allowance.
  const Case cases[] = {
      {"the top level", ScoreRules::kTopLevel, 5, 60, SCORE_VERDICT::e_FAIR, 5},
      {"above the top level", ScoreRules::kTopLevel + 1, 5, 60, SCORE_VERDICT::e_REFUSED, 5},
      {"above the top level, first report unknown", 1000, 5, std::nullopt, SCORE_VERDICT::e_REFUSED, 5},
      {"level 0 of a fresh record", 0, 0, 0, SCORE_VERDICT::e_FAIR, 0},
      {"at the bound", 20, nAfterMinute, 60, SCORE_VERDICT::e_FAIR, nAfterMinute},
      {"one above the bound", 20, nAfterMinute + 1, 60, SCORE_VERDICT::e_CLAMPED, nAfterMinute},
      {"the largest score at once", 20, kMax, 0, SCORE_VERDICT::e_CLAMPED, ScoreRules::kFirstAllowance},
      {"the largest score, first report unknown", 20, kMax, std::nullopt, SCORE_VERDICT::e_FAIR, kMax},
      {"a clock that went back", 20, kMax, -3600, SCORE_VERDICT::e_CLAMPED, ScoreRules::kFirstAllowance},
  };
  for (const Case& c : cases) {
    const ScoreCheck check = CheckScore(c.nLevel, c.nScore, c.nSeconds);
    EXPECT_EQ(check.eVerdict, c.eVerdict) << c.strWhat;
    EXPECT_EQ(check.nScore, c.nTaken) << c.strWhat;
  }
}

TEST(ScoreRules, TheBoundGrowsWithTimeUpToTheLargestScore) {
  EXPECT_EQ(MostScoreAfter(0), ScoreRules::kFirstAllowance);
  EXPECT_LT(MostScoreAfter(60), MostScoreAfter(61));
  // Ten years are 315,360,000 seconds, enough to reach the ceiling.
  EXPECT_EQ(MostScoreAfter(std::int64_t{10} * 365 * 24 * 3600), kMax) << "saturates rather than wraps";
  EXPECT_EQ(MostScoreAfter(kMax), kMax);
}

// The rules' figures are the game's car table's: its top level, and its
// best income per second of lap, which a faster car added to the table
// must raise.
TEST(ScoreRules, FollowTheGamesCarTable) {
  pugi::xml_document table;
  ASSERT_TRUE(table.load_file(QUORVANE_TEST_ASSET_DIR "/data/car_data.xml"));
  int nTopLevel = 0;
  double fBestPerSecond = 0;
  for (const pugi::xml_node car : table.document_element().children("car")) {
    nTopLevel = std::max(nTopLevel, car.child("level").text().as_int());
    // The best rate need not belong to the car with the highest profit: 100 over a lap of 5
    // seconds beats 150 over 10, at 20 against 15.
    fBestPerSecond = std::max(fBestPerSecond, car.attribute("profit").as_double() / car.child("lap").text().as_double());
  }
  EXPECT_EQ(nTopLevel, ScoreRules::kTopLevel);
  EXPECT_DOUBLE_EQ(fBestPerSecond, ScoreRules::kBestLapIncome / ScoreRules::kBestLapSeconds);
}

}  // namespace
}  // namespace qserver
