#include "game/economy/offline_income.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

engine::DateTime At(const char* text) {
  return *engine::DateTime::Parse(text, engine::DateTimeKind::Local);
}

struct Case {
  const char* saved;
  const char* now;
  std::int64_t profit;
  int seconds;
  bool show;
};

TEST(OfflineDetection, NeedsMoreThanTwentySecondsAndMoreThanAThousandGold) {
  const Case cases[] = {
      {"2026-01-01T10:00:00", "2026-01-01T10:00:21", 50, 21, true},     // 1050 > 1000
      {"2026-01-01T10:00:00", "2026-01-01T10:00:20", 1'000'000, 20, false},
      {"2026-01-01T10:00:00", "2026-01-01T10:01:40", 10, 100, false},   // exactly 1000
      {"2026-01-01T10:00:00", "2026-01-01T10:01:41", 10, 101, true},
      {"2026-01-01T10:00:00", "2026-01-01T11:00:00", 0, 3600, false},
      {"2026-01-01T10:00:00", "2026-01-01T09:00:00", 500, -3600, false},  // clock set back
      {"2026-01-01T10:00:00", "2026-01-02T10:00:00", std::numeric_limits<std::int64_t>::max(), 86400, true},
  };
  for (const Case& c : cases) {
    const OfflineResult result = DetectOfflineIncome(At(c.saved), At(c.now), c.profit);
    EXPECT_EQ(result.nSeconds, c.seconds) << c.saved << " -> " << c.now;
    EXPECT_EQ(result.nProfit, c.profit);
    EXPECT_EQ(result.bShow, c.show) << c.saved << " -> " << c.now << " at " << c.profit;
  }
}

TEST(OfflineDetection, NeverSavedSaturatesTheSeconds) {
  const OfflineResult result = DetectOfflineIncome(engine::DateTime(), At("2026-01-01T10:00:00"), 1);
  EXPECT_EQ(result.nSeconds, std::numeric_limits<int>::max());
  EXPECT_TRUE(result.bShow);
}

TEST(OfflineDetection, TruncatesPartSeconds) {
  const auto saved = At("2026-01-01T10:00:00");
  const OfflineResult result = DetectOfflineIncome(saved, saved.AddTicks(219'999'999), 100);
  EXPECT_EQ(result.nSeconds, 21);
}

}  // namespace
}  // namespace game
