#include "engine/device/system_clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>

namespace engine {
namespace {

// Checked against the C library's own reading of the same moment, in
// whatever zone the machine is set to: a wrong epoch or an offset applied the
// wrong way round is hours off, far beyond the seconds between the readings.
TEST(SystemClockTest, ShowsTheMachinesLocalWallTime) {
  const SystemClock clock;
  const std::time_t now = std::time(nullptr);
  const DateTime shown = clock.Now();
  std::tm fields{};
  ASSERT_NE(localtime_r(&now, &fields), nullptr);
  const std::optional<DateTime> expected = DateTime::FromCivil(
      {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
       fields.tm_sec, 0});
  ASSERT_TRUE(expected.has_value());
  EXPECT_LT(std::llabs((shown - *expected).Ticks()), 5 * DateTime::kTicksPerSecond)
      << shown.ToString() << " against " << expected->ToString();
  EXPECT_TRUE(shown.Kind() == DateTimeKind::Local ||
              shown.Kind() == DateTimeKind::LocalAmbiguousDst);
}

}  // namespace
}  // namespace engine
