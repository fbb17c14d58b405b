/*
 * Pins the generator down from two sides: exact outputs for fixed seeds, and bounds that draws
 * must keep for ordinary, empty, reversed and very wide ranges. The static mappings UnitFromBits
 * and Between are fed chosen inputs, so the ends of a range are checked directly instead of
 * waiting for a lucky draw. The sampling tests use fixed seeds too, so a run repeats exactly and a
 * statistical tolerance does not pass one day and fail the next.
 */
#include "engine/device/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace engine {
namespace {

// A seed replays a whole game on any machine, so the stream itself is fixed:
// these values come from an independent implementation of the generator and
// its seeding, checked against the published xoshiro256** vectors.
TEST(RandomStream, KnownSeedsGiveKnownValues) {
  struct Case {
    std::uint64_t seed;
    std::vector<int> values;  // Range(0, INT_MAX)
  };
  const Case cases[] = {
      {1, {2007789473, 1370290200, 773551042, 180542624, 2132265018, 964685127}},
      {20240601, {1200130411, 1375103995, 593042569, 394014691, 1712267376, 1032553270}},
  };
  for (const Case& c : cases) {
    Random random(c.seed);
    for (int expected : c.values) EXPECT_EQ(random.Range(0, INT_MAX), expected) << "seed " << c.seed;
  }
}

TEST(RandomStream, SameSeedSameStreamAndReseedingStartsOver) {
  Random a(42);
  Random b(42);
  Random other(43);
  std::vector<float> first;
  bool bDiffers = false;
  for (int i = 0; i < 1000; ++i) {
    const int drawn = a.Range(-1000, 1000);
    EXPECT_EQ(drawn, b.Range(-1000, 1000));
    bDiffers = bDiffers || drawn != other.Range(-1000, 1000);
    first.push_back(a.Value());
    EXPECT_EQ(first.back(), b.Value());
    // The result is dropped, but the draw keeps this generator at the same position in its stream
    // as the other two, so the comparison above differs by seed alone.
    other.Value();
  }
  EXPECT_TRUE(bDiffers);
  a.Seed(42);
  for (float value : first) {
    // Just the Value() results were stored, yet each came after a Range() draw, so the replay must
    // make that draw too or it compares different positions in the stream.
    a.Range(-1000, 1000);
    EXPECT_EQ(a.Value(), value);
  }
}

TEST(RandomIntRange, StaysBelowTheTop) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {
      {0, 3}, {-5, -2}, {-1, 1}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 1}, {INT_MIN, INT_MAX}, {0, INT_MAX},
  };
  Random random(7);
  for (const Case& c : cases) {
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 10000; ++i) {
      const int drawn = random.Range(c.min, c.max);
      lowest = std::min(lowest, drawn);
      highest = std::max(highest, drawn);
    }
    EXPECT_GE(lowest, c.min) << c.min << ".." << c.max;
    EXPECT_LT(highest, c.max) << c.min << ".." << c.max;
    // Widened first, because INT_MAX - INT_MIN does not fit in an int. A span of 3 such as -5..-2
    // can give -5, -4 and -3, few enough for 10000 draws to hit both ends.
    if (static_cast<std::int64_t>(c.max) - c.min <= 3) {
      EXPECT_EQ(lowest, c.min) << "every value is drawn";
      EXPECT_EQ(highest, c.max - 1) << "every value is drawn";
    } else {
      // Huge spans: the draws reach far into both halves.
      const std::int64_t quarter = (static_cast<std::int64_t>(c.max) - c.min) / 4;
      // For 0..INT_MAX the quarter is 536870911, so some draw must fall below that and some above
      // 1610612736.
      EXPECT_LT(lowest, c.min + quarter);
      EXPECT_GT(highest, c.max - quarter);
    }
  }
}

TEST(RandomIntRange, EmptyRangeGivesMin) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 4), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.Range(INT_MIN, INT_MIN), INT_MIN);
}

TEST(RandomIntRange, SmallRangeIsRoughlyUniform) {
  Random random(11);
  std::map<int, int> counts;
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 6)];
  ASSERT_EQ(counts.size(), 6U);
  for (const auto& [value, count] : counts) {
    EXPECT_NEAR(count, kDraws / 6, 400) << value;  // about four standard deviations
  }
}

// Value() takes the top 24 bits over 2^24 - 1 steps: both ends are reachable
// by construction, not by luck.
TEST(RandomUnit, MappingReachesBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0F);
  EXPECT_EQ(Random::UnitFromBits(UINT64_MAX), 1.0F);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFF0000000000ULL), 1.0F);
  EXPECT_EQ(Random::UnitFromBits(0x000000FFFFFFFFFFULL), 0.0F);  // the low bits do not matter
  EXPECT_GT(Random::UnitFromBits(1ULL << 40U), 0.0F);
  EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFFFFFFFFFULL), 1.0F);
  float previous = -1.0F;
  // The stride of 4099 samples about four thousand of the 2^24 steps. Starting previous at -1 lets
  // the first result, 0, pass the strict comparison.
  for (std::uint64_t top = 0; top < (1ULL << 24U); top += 4099) {
    const float unit = Random::UnitFromBits(top << 40U);
    EXPECT_GT(unit, previous);
    previous = unit;
  }
  Random random(5);
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0F);
    ASSERT_LE(value, 1.0F);
  }
}

TEST(RandomFloatRange, EndsAreExactAndNothingFallsOutside) {
  constexpr float kMax = std::numeric_limits<float>::max();
  struct Case {
    float min;
    float max;
  };
  // The span of -kMax..kMax overflows a float to infinity, so computing max - min first would
  // break there. The reversed pair checks that 0 maps to the first argument and 1 to the second
  // even when the first is larger.
  const Case cases[] = {
      {0.0F, 1.0F}, {0.1F, 0.7F}, {-3.3F, 7.1F}, {1e30F, 3e30F}, {-kMax, kMax}, {5.0F, -2.5F}, {2.0F, 2.0F},
  };
  Random random(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    EXPECT_EQ(Random::Between(c.min, c.max, 0.0F), c.min);
    EXPECT_EQ(Random::Between(c.min, c.max, 1.0F), c.max);
    const float low = std::min(c.min, c.max);
    const float high = std::max(c.min, c.max);
    for (int step = 0; step <= 1000; ++step) {
      const float between = Random::Between(c.min, c.max, static_cast<float>(step) / 1000.0F);
      ASSERT_GE(between, low) << step;
      ASSERT_LE(between, high) << step;
    }
    for (int i = 0; i < 1000; ++i) {
      const float drawn = random.Range(c.min, c.max);
      ASSERT_GE(drawn, low);
      ASSERT_LE(drawn, high);
    }
  }
}

}  // namespace
}  // namespace engine
