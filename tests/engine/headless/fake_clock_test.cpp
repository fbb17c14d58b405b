/*
 * Moves a fake clock by hand and checks both of its readings: the instant, as UTC ticks since the
 * Unix epoch, and the wall time that Now() derives from it through a time zone. Frames go through
 * Advance, free movement in either direction through Jump, and wall times through SetLocal. Most
 * tests use a zone with summer time, because the skipped and the repeated hour are where the two
 * readings part ways.
 */
#include "engine/headless/fake_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {
namespace {

constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;

std::shared_ptr<const TimeZone> Europe() {
  // POSIX offsets count westward, so CET-1 is one hour ahead of UTC, and summer time defaults to
  // one hour more. It runs from the last Sunday of March at 02:00 to the last Sunday of October at
  // 03:00 summer time.
  std::optional<PosixRuleZone> zone = PosixRuleZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_TRUE(zone.has_value());
  return std::make_shared<const PosixRuleZone>(*zone);
}

std::int64_t UtcTicks(std::string_view text) {
  const std::optional<DateTime> value = DateTime::Parse(text, DateTimeKind::Utc);
  EXPECT_TRUE(value.has_value()) << text;
  // DateTime counts ticks from the start of its calendar, while the clock takes and reports them
  // from 1970, hence the subtraction.
  return value.value_or(DateTime()).Ticks() - DateTime::kUnixEpochTicks;
}

DateTime Reading(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified) {
  const std::optional<DateTime> value = DateTime::Parse(text, kind);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(DateTime());
}

class FakeClockTest : public ::testing::Test {
 protected:
  FakeClock m_clock{Europe(), UtcTicks("2023-07-01T12:00:00")};
  // The same instant the clock starts from, kept so that tests can measure how far it moved. It is
  // 14:00 on the wall in this zone.
  const std::int64_t m_nStart = UtcTicks("2023-07-01T12:00:00");
};

TEST_F(FakeClockTest, SixtyFramesOfASixtiethMakeExactlyOneSecond) {
  for (int frame = 0; frame < 60; ++frame) {
    // 1/60 has no exact double, so the total comes out whole only if the clock deals with the
    // rounding across frames.
    m_clock.Advance(1.0 / 60.0);
  }
  EXPECT_EQ(m_clock.UtcTicksSinceUnixEpoch() - m_nStart, kSecond);
  EXPECT_EQ(m_clock.Now().ToString(), "2023-07-01T14:00:01");
  EXPECT_EQ(m_clock.Now().Kind(), DateTimeKind::Local);
}

// Rounding every frame on its own would gain or lose up to half a tick per
// frame; the carried remainder keeps an hour of frames exactly an hour.
TEST_F(FakeClockTest, AnHourOfFramesIsExactlyAnHourAtAnyFrameRate) {
  for (const int framesPerSecond : {7, 30, 60, 144, 1000}) {
    FakeClock clock(Europe(), m_nStart);
    const double frameTime = 1.0 / framesPerSecond;
    std::int64_t previous = clock.UtcTicksSinceUnixEpoch();
    for (int frame = 0; frame < 3600 * framesPerSecond; ++frame) {
      clock.Advance(frameTime);
      const std::int64_t step = clock.UtcTicksSinceUnixEpoch() - previous;
      // The division rounds down and the carried remainder can add a tick to a frame, so
      // neighbouring steps may differ by one but not drift further.
      ASSERT_LE(std::llabs(step - kSecond / framesPerSecond), 1) << framesPerSecond;
      previous = clock.UtcTicksSinceUnixEpoch();
    }
    EXPECT_EQ(clock.UtcTicksSinceUnixEpoch() - m_nStart, 3600 * kSecond) << framesPerSecond;
  }
}

TEST_F(FakeClockTest, AdvanceNeverRunsBackwardsButJumpDoes) {
  for (const double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
    m_clock.Advance(bad);
    EXPECT_EQ(m_clock.UtcTicksSinceUnixEpoch(), m_nStart) << bad;
  }
  // One day and half a second back: from 14:00:00 on 1 July to 13:59:59.5 on 30 June.
  m_clock.Jump(-86'400.5);
  EXPECT_EQ(m_clock.UtcTicksSinceUnixEpoch(), m_nStart - 86'400 * kSecond - kSecond / 2);
  m_clock.Jump(std::nan(""));
  EXPECT_EQ(m_clock.UtcTicksSinceUnixEpoch(), m_nStart - 86'400 * kSecond - kSecond / 2);
  EXPECT_EQ(m_clock.Now().ToString(), "2023-06-30T13:59:59.5000000");
}

TEST_F(FakeClockTest, JumpsThroughTheRepeatedHourShowBothPasses) {
  ASSERT_TRUE(m_clock.SetLocal(Reading("2023-10-29T01:30:00")));
  const struct {
    // Seconds from the previous step, not from the start. At 03:00 summer time the clock goes back
    // to 02:00, so 02:59:59 plus one second reads 02:00:00 again, and just the kind tells the
    // second pass from the first.
    double jump;
    const char* wall;
    DateTimeKind kind;
  } steps[] = {
      {0, "2023-10-29T01:30:00", DateTimeKind::Local},
      {1800, "2023-10-29T02:00:00", DateTimeKind::LocalAmbiguousDst},
      {3599, "2023-10-29T02:59:59", DateTimeKind::LocalAmbiguousDst},
      {1, "2023-10-29T02:00:00", DateTimeKind::Local},
      {3600, "2023-10-29T03:00:00", DateTimeKind::Local},
  };
  for (const auto& step : steps) {
    m_clock.Jump(step.jump);
    EXPECT_EQ(m_clock.Now().ToString(), step.wall);
    EXPECT_EQ(m_clock.Now().Kind(), step.kind) << step.wall;
  }
}

TEST_F(FakeClockTest, SetLocalReadsTheWallTimeAsAPersonWould) {
  struct Case {
    const char* reading;
    DateTimeKind kind;
    const char* shown;
    DateTimeKind shownKind;
  };
  // On 2023-03-26 the wall goes from 02:00 straight to 03:00, so 02:30 does not exist and is shown
  // as 03:30.
  const Case cases[] = {
      {"2024-01-15T08:00:00", DateTimeKind::Unspecified, "2024-01-15T08:00:00",
       DateTimeKind::Local},
      // In the spring gap the clock lands after it.
      {"2023-03-26T02:30:00", DateTimeKind::Unspecified, "2023-03-26T03:30:00",
       DateTimeKind::Local},
      // In the repeated hour, the first pass unless told the second.
      {"2023-10-29T02:30:00", DateTimeKind::Unspecified, "2023-10-29T02:30:00",
       DateTimeKind::LocalAmbiguousDst},
      {"2023-10-29T02:30:00", DateTimeKind::Local, "2023-10-29T02:30:00", DateTimeKind::Local},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(m_clock.SetLocal(Reading(c.reading, c.kind)));
    EXPECT_EQ(m_clock.Now().ToString(), c.shown) << c.reading;
    EXPECT_EQ(m_clock.Now().Kind(), c.shownKind) << c.reading;
    // Whatever the clock shows, setting it to that changes nothing.
    const std::int64_t before = m_clock.UtcTicksSinceUnixEpoch();
    // This works because Now() carries the kind. Without it, 02:30 in the second pass would be
    // taken for the first, an hour earlier.
    EXPECT_TRUE(m_clock.SetLocal(m_clock.Now()));
    EXPECT_EQ(m_clock.UtcTicksSinceUnixEpoch(), before) << c.reading;
  }
}

TEST_F(FakeClockTest, SetLocalRefusesAUtcTime) {
  EXPECT_FALSE(m_clock.SetLocal(Reading("2024-01-15T08:00:00", DateTimeKind::Utc)));
  EXPECT_EQ(m_clock.UtcTicksSinceUnixEpoch(), m_nStart);
}

TEST_F(FakeClockTest, PinsAtTheEndsOfTheCalendar) {
  // Far more seconds than a 64-bit tick count can hold, so the clock must stop at the last moment
  // instead of overflowing.
  m_clock.Jump(1e300);
  EXPECT_EQ(m_clock.Now().Ticks(), DateTime::kMaxTicks);
  m_clock.Advance(1.0);
  EXPECT_EQ(m_clock.Now().Ticks(), DateTime::kMaxTicks);
  m_clock.Jump(-1e300);
  EXPECT_EQ(m_clock.Now().Ticks(), 0);

  // Starting instants are pinned in the same way as jumps, even at the limits of the integer type.
  FakeClock late(Europe(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(late.Now().Ticks(), DateTime::kMaxTicks);
  FakeClock early(Europe(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(early.Now().Ticks(), 0);
  // A clock set to the first moment of the calendar in a zone east of UTC
  // still shows it.
  EXPECT_TRUE(early.SetLocal(DateTime()));
  EXPECT_EQ(early.Now().Ticks(), 0);
}

TEST(FakeClockZoneTest, NullZoneMeansUtc) {
  const FakeClock clock(nullptr, 0);
  EXPECT_EQ(clock.Now().ToString(), "1970-01-01T00:00:00");
  // The kind says that this is a wall-clock reading, so it stays Local even though the zone has no
  // offset.
  EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
}

}  // namespace
}  // namespace engine
