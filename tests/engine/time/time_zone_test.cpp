/*
 * Checks the conversion between UTC and wall time for zones described by POSIX rule strings. A
 * rule is parsed into a zone, OffsetAt gives the offset in force at a UTC second, LocalTimeAt
 * applies it to a UTC instant, and UtcTicksFromLocal goes back. The kind of the DateTime links
 * those two steps: it records which pass of a repeated hour is meant, without which the way back
 * would be ambiguous. The tests go from single offsets to exact change instants, then to whole
 * years of round trips, and finally compare the rule zone with the system's own.
 */
#include "engine/time/time_zone.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
namespace {

// POSIX offsets count westward, so CET-1 is one hour ahead of UTC. M3.5.0 is the last Sunday of
// March, week 5 meaning the last one, and M10.5.0 the last Sunday of October. A change without a
// time happens at 02:00; the /3 moves the autumn one to 03:00.
constexpr std::string_view kEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr std::string_view kUnitedStates = "EST5EDT,M3.2.0,M11.1.0";
// Half-hour daylight saving, southern hemisphere: the season spans New Year.
constexpr std::string_view kLordHowe = "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0";

constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;
// In seconds, the unit of zone offsets, whereas kSecond above is in ticks. The two must not be
// mixed without converting.
constexpr std::int32_t kHour = 3600;

// A rule that fails to parse is reported and replaced by UTC, so the calling test can finish its
// table instead of reading an empty optional.
PosixRuleZone Zone(std::string_view rule) {
  std::optional<PosixRuleZone> zone = PosixRuleZone::Parse(rule);
  EXPECT_TRUE(zone.has_value()) << rule;
  return zone ? *zone : *PosixRuleZone::Parse("UTC0");
}

// "YYYY-MM-DDTHH:MM:SS" read as UTC, in ticks since 1970-01-01.
std::int64_t UtcTicks(std::string_view text) {
  const std::optional<DateTime> value = DateTime::Parse(text, DateTimeKind::Utc);
  EXPECT_TRUE(value.has_value()) << text;
  // DateTime counts from year 1 and the zone functions from 1970, so the epoch is taken off here.
  return value.value_or(DateTime()).Ticks() - DateTime::kUnixEpochTicks;
}

// The texts given to this helper have no fraction, so the division is exact for dates before 1970
// as well.
std::int64_t UtcSeconds(std::string_view text) { return UtcTicks(text) / kSecond; }

// The kind is chosen by the caller because it changes how a repeated hour is resolved later on.
DateTime Wall(std::string_view text, DateTimeKind kind) {
  const std::optional<DateTime> value = DateTime::Parse(text, kind);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(DateTime());
}

TEST(PosixRuleZoneTest, ParsesRuleStringsIntoOffsets) {
  struct Case {
    std::string_view rule;
    const char* utc;
    ZoneOffset expected;
  };
  // The sign flips on parsing: ABC+1:02:03 is west of UTC and gives -(3600 + 120 + 3) = -3723. In
  // the all-year rule, J365/25 ends at 01:00 daylight time on 1 January, which is 05:00 UTC, and
  // 0/0 starts at 00:00 standard time, also 05:00 UTC. No gap may open between the two.
  const Case cases[] = {
      {"UTC0", "2023-07-01T12:00:00", {0, false}},
      {"<+0330>-3:30", "2023-07-01T12:00:00", {3 * kHour + 1800, false}},
      {"<-0230>2:30", "2023-07-01T12:00:00", {-2 * kHour - 1800, false}},
      {"<+0545>-05:45:00", "2023-07-01T12:00:00", {5 * kHour + 2700, false}},
      {"ABC+1:02:03", "2023-07-01T12:00:00", {-3723, false}},
      {kEurope, "2023-01-15T12:00:00", {kHour, false}},
      {kEurope, "2023-07-15T12:00:00", {2 * kHour, true}},
      {kUnitedStates, "2023-01-15T12:00:00", {-5 * kHour, false}},
      {kUnitedStates, "2023-07-15T12:00:00", {-4 * kHour, true}},
      {kLordHowe, "2023-01-15T12:00:00", {11 * kHour, true}},
      {kLordHowe, "2023-07-15T12:00:00", {10 * kHour + 1800, false}},
      // Daylight time all year: each season ends the instant the next begins.
      {"EST5EDT,0/0,J365/25", "2023-01-01T00:00:00", {-4 * kHour, true}},
      {"EST5EDT,0/0,J365/25", "2023-01-01T05:00:00", {-4 * kHour, true}},
      {"EST5EDT,0/0,J365/25", "2024-12-31T23:59:59", {-4 * kHour, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Zone(c.rule).OffsetAt(UtcSeconds(c.utc)), c.expected) << c.rule << " at " << c.utc;
  }
}

// Each case is the first instant of a new offset; the second before it still
// has the old one.
TEST(PosixRuleZoneTest, ChangesAtTheRuleInstants) {
  struct Case {
    std::string_view rule;
    const char* changeUtc;
    std::int32_t before;
    std::int32_t after;
  };
  // A change time is read on the clock in force just before it. Europe's 03:00 in October is at +2
  // and so 01:00 UTC; New York's 02:00 is at -5 in March, giving 07:00 UTC, and at -4 in November,
  // giving 06:00. Near midnight the UTC date can differ from the rule's: Lord Howe's 02:00 on 2
  // April at +11 is 15:00 UTC on 1 April.
  const Case cases[] = {
      {kEurope, "2023-03-26T01:00:00", kHour, 2 * kHour},
      {kEurope, "2023-10-29T01:00:00", 2 * kHour, kHour},
      {kEurope, "2024-03-31T01:00:00", kHour, 2 * kHour},  // week 5 with five Sundays
      {kUnitedStates, "2023-03-12T07:00:00", -5 * kHour, -4 * kHour},
      {kUnitedStates, "2023-11-05T06:00:00", -4 * kHour, -5 * kHour},
      {kLordHowe, "2023-04-01T15:00:00", 11 * kHour, 10 * kHour + 1800},
      {kLordHowe, "2023-09-30T15:30:00", 10 * kHour + 1800, 11 * kHour},
      // Past 24 h: the Friday before the last Sunday, written as Thursday 26:00.
      {"IST-2IDT,M3.4.4/26,M10.5.0", "2023-03-24T00:00:00", 2 * kHour, 3 * kHour},
      // Negative times: the Saturday evening before.
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", "2024-03-31T01:00:00", -3 * kHour, -2 * kHour},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", "2024-10-27T01:00:00", -2 * kHour, -3 * kHour},
      // Jn never counts 29 February; n does.
      {"AAA0BBB,J60/0,J300/0", "2024-03-01T00:00:00", 0, kHour},
      {"AAA0BBB,J60/0,J300/0", "2023-03-01T00:00:00", 0, kHour},
      {"AAA0BBB,J59/0,J300/0", "2024-02-28T00:00:00", 0, kHour},
      {"AAA0BBB,59/0,300/0", "2024-02-29T00:00:00", 0, kHour},
      {"AAA0BBB,59/0,300/0", "2023-03-01T00:00:00", 0, kHour},
      {"AAA0BBB,J1/0,J365/24", "2023-01-01T00:00:00", 0, kHour},
      {"AAA0BBB,J1/0,J365/24", "2023-12-31T23:00:00", kHour, 0},
      {"AAA0BBB,J1/0,J365/24", "2024-01-01T00:00:00", 0, kHour},
      {"AAA0BBB,M2.5.0/0,M11.1.1/0", "2023-02-26T00:00:00", 0, kHour},  // four Sundays only
  };
  for (const Case& c : cases) {
    const PosixRuleZone zone = Zone(c.rule);
    const std::int64_t change = UtcSeconds(c.changeUtc);
    // Testing two neighbouring seconds fixes the change exactly: an offset switched one second
    // early or late fails one of the checks.
    EXPECT_EQ(zone.OffsetAt(change - 1).seconds, c.before) << c.rule << " at " << c.changeUtc;
    EXPECT_EQ(zone.OffsetAt(change).seconds, c.after) << c.rule << " at " << c.changeUtc;
  }
}

// Parse must use up the whole string, so one trailing space or a third date is enough to refuse
// it. The day forms have different limits: Jn runs from 1 to 365, while plain n starts at 0 and
// also ends at 365, the last day of a leap year.
TEST(PosixRuleZoneTest, RefusesMalformedRules) {
  const char* const cases[] = {
      "",
      "CET",                            // no offset
      "CE-1",                           // name too short
      "<+03-3",                         // unterminated quoted name
      "<+3>-3",                         // quoted name too short
      "<+0 3>-3",                       // space in a quoted name
      "CET-25",                         // offset past 24 h
      "CET-1:60",
      "CET-1:30:60",
      "CET-1:",
      "CET-",
      "CET-1CEST",                      // daylight time without its dates
      "CET-1CEST,M3.5.0",               // only one date
      "CET-1CEST,M3.5.0,",
      "CET-1CEST,M3.5.0,M10.5.0,M1.1.0",
      "CET-1CEST,M13.5.0,M10.5.0",
      "CET-1CEST,M0.5.0,M10.5.0",
      "CET-1CEST,M3.6.0,M10.5.0",
      "CET-1CEST,M3.0.0,M10.5.0",
      "CET-1CEST,M3.5.7,M10.5.0",
      "CET-1CEST,M3.5,M10.5.0",
      "CET-1CEST,J0,J300",
      "CET-1CEST,J366,J300",
      "CET-1CEST,366,300",
      "CET-1CEST,M3.5.0/168,M10.5.0",   // transition time past 167 h
      "CET-1CEST,M3.5.0/-168,M10.5.0",
      "CET-1CEST,M3.5.0/,M10.5.0",
      "CET-1CEST-25,M3.5.0,M10.5.0",
      "CET-1 ",
      "CET-1CEST,M3.5.0,M10.5.0/3 ",
      "UTC0x",
  };
  for (const char* rule : cases) {
    EXPECT_FALSE(PosixRuleZone::Parse(rule).has_value()) << '"' << rule << '"';
  }
}

TEST(PosixRuleZoneTest, StaysDefinedFarOutsideTheCalendar) {
  // A zone with two seasons has to place its changes in some year even for these inputs, which a
  // fixed offset would never need.
  const PosixRuleZone zone = Zone(kLordHowe);
  // Besides the integer limits, the two middle values lie just outside the calendar:
  // -70,000,000,000 seconds falls before year 1, and 260,000,000,000 falls after year 9999. Either
  // of the zone's offsets is accepted, since no season is promised out there.
  for (const std::int64_t seconds :
       {std::numeric_limits<std::int64_t>::min(), std::int64_t{-70'000'000'000},
        std::int64_t{260'000'000'000}, std::numeric_limits<std::int64_t>::max()}) {
    const std::int32_t offset = zone.OffsetAt(seconds).seconds;
    EXPECT_TRUE(offset == 11 * kHour || offset == 10 * kHour + 1800) << seconds;
  }
}

TEST(LocalTimeAtTest, MarksOnlyTheFirstPassOfARepeatedHour) {
  struct Case {
    std::string_view rule;
    const char* utc;
    // Reaches between whole seconds: kSecond - 1 gives the very last tick before the change, which
    // must still belong to the first pass.
    std::int64_t extraTicks;
    const char* wall;
    DateTimeKind kind;
  };
  constexpr DateTimeKind kLocal = DateTimeKind::Local;
  constexpr DateTimeKind kFirst = DateTimeKind::LocalAmbiguousDst;
  // Only the first pass carries LocalAmbiguousDst. At 00:30 UTC on 29 October the European clock
  // shows 02:30 at +2 and is marked; an hour later it shows 02:30 at +1 and is plain Local. Each
  // group steps over both edges of the repeat, so a marked stretch that is too long or too short
  // is caught.
  const Case cases[] = {
      // Europe, autumn: 02:00-03:00 shown twice.
      {kEurope, "2023-10-28T23:59:59", 0, "2023-10-29T01:59:59", kLocal},
      {kEurope, "2023-10-29T00:00:00", 0, "2023-10-29T02:00:00", kFirst},
      {kEurope, "2023-10-29T00:59:59", kSecond - 1, "2023-10-29T02:59:59.9999999", kFirst},
      {kEurope, "2023-10-29T01:00:00", 0, "2023-10-29T02:00:00", kLocal},
      {kEurope, "2023-10-29T01:59:59", 0, "2023-10-29T02:59:59", kLocal},
      {kEurope, "2023-10-29T02:00:00", 0, "2023-10-29T03:00:00", kLocal},
      // Europe, spring: 02:00-03:00 never shown.
      {kEurope, "2023-03-26T00:59:59", 0, "2023-03-26T01:59:59", kLocal},
      {kEurope, "2023-03-26T01:00:00", 0, "2023-03-26T03:00:00", kLocal},
      // United States, autumn: 01:00-02:00 shown twice.
      {kUnitedStates, "2023-11-05T04:59:59", 0, "2023-11-05T00:59:59", kLocal},
      {kUnitedStates, "2023-11-05T05:00:00", 0, "2023-11-05T01:00:00", kFirst},
      {kUnitedStates, "2023-11-05T05:59:59", 0, "2023-11-05T01:59:59", kFirst},
      {kUnitedStates, "2023-11-05T06:00:00", 0, "2023-11-05T01:00:00", kLocal},
      {kUnitedStates, "2023-11-05T06:59:59", 0, "2023-11-05T01:59:59", kLocal},
      {kUnitedStates, "2023-11-05T07:00:00", 0, "2023-11-05T02:00:00", kLocal},
      {kUnitedStates, "2023-03-12T06:59:59", 0, "2023-03-12T01:59:59", kLocal},
      {kUnitedStates, "2023-03-12T07:00:00", 0, "2023-03-12T03:00:00", kLocal},
      // Lord Howe, autumn in April: only 01:30-02:00 shown twice.
      {kLordHowe, "2023-04-01T14:29:59", 0, "2023-04-02T01:29:59", kLocal},
      {kLordHowe, "2023-04-01T14:30:00", 0, "2023-04-02T01:30:00", kFirst},
      {kLordHowe, "2023-04-01T14:59:59", 0, "2023-04-02T01:59:59", kFirst},
      {kLordHowe, "2023-04-01T15:00:00", 0, "2023-04-02T01:30:00", kLocal},
      {kLordHowe, "2023-04-01T15:29:59", 0, "2023-04-02T01:59:59", kLocal},
      {kLordHowe, "2023-04-01T15:30:00", 0, "2023-04-02T02:00:00", kLocal},
      {kLordHowe, "2023-09-30T15:29:59", 0, "2023-10-01T01:59:59", kLocal},
      {kLordHowe, "2023-09-30T15:30:00", 0, "2023-10-01T02:30:00", kLocal},
      // Winter as the "daylight" season, with a negative saving: the repeat
      // is found from the offsets, whatever the zone calls its seasons.
      {"IST-1GMT0,M10.5.0,M3.5.0/1", "2023-10-29T00:30:00", 0, "2023-10-29T01:30:00", kFirst},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", "2023-10-29T01:30:00", 0, "2023-10-29T01:30:00", kLocal},
      // Fixed zones never repeat.
      {"<+0330>-3:30", "2023-10-29T00:30:00", 0, "2023-10-29T04:00:00", kLocal},
      {"UTC0", "1970-01-01T00:00:00", 0, "1970-01-01T00:00:00", kLocal},
  };
  for (const Case& c : cases) {
    const DateTime local = LocalTimeAt(Zone(c.rule), UtcTicks(c.utc) + c.extraTicks);
    // The wall time is compared as text and the kind separately, because the text is the same for
    // both passes.
    EXPECT_EQ(local.ToString(), c.wall) << c.rule << " at " << c.utc;
    EXPECT_EQ(local.Kind(), c.kind) << c.rule << " at " << c.utc;
  }
}

// Near the integer limits, adding the epoch to kMax already exceeds 64 bits, so the result has to
// be clamped rather than wrapped, for fixed and rule zones alike.
TEST(LocalTimeAtTest, ClampsToTheDateTimeRange) {
  const FixedOffsetZone east(14 * kHour);
  const FixedOffsetZone west(-12 * kHour);
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(LocalTimeAt(east, kMax).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(LocalTimeAt(west, kMin).Ticks(), 0);
  // This instant is midnight on 1 January of year 1 in UTC, a valid value. Twelve hours west it
  // would fall before the range, so it is the offset alone that triggers the clamp.
  EXPECT_EQ(LocalTimeAt(west, -DateTime::kUnixEpochTicks).Ticks(), 0);
  EXPECT_EQ(LocalTimeAt(Zone(kEurope), kMax).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(LocalTimeAt(Zone(kEurope), kMin).Ticks(), 0);
}

TEST(UtcTicksFromLocalTest, ResolvesGapsAndRepeatsLikeAClock) {
  struct Case {
    std::string_view rule;
    const char* wall;
    DateTimeKind kind;
    const char* utc;
  };
  constexpr DateTimeKind kUnspecified = DateTimeKind::Unspecified;
  // A skipped time is read with the offset from before the gap: 02:30 on 26 March at +1 is 01:30
  // UTC, which the clock then shows as 03:30. In a repeat, Unspecified and LocalAmbiguousDst pick
  // the earlier instant and Local the later one, matching what LocalTimeAt hands out. A Utc value
  // comes back without any offset applied.
  const Case cases[] = {
      // Ordinary times.
      {kEurope, "2023-03-26T01:59:59", kUnspecified, "2023-03-26T00:59:59"},
      {kEurope, "2023-07-01T12:00:00", DateTimeKind::Local, "2023-07-01T10:00:00"},
      {"<+0330>-3:30", "2023-01-01T03:30:00", kUnspecified, "2023-01-01T00:00:00"},
      // Skipped: moved on by the length of the gap.
      {kEurope, "2023-03-26T02:00:00", kUnspecified, "2023-03-26T01:00:00"},
      {kEurope, "2023-03-26T02:30:00", DateTimeKind::Local, "2023-03-26T01:30:00"},
      {kUnitedStates, "2023-03-12T02:30:00", kUnspecified, "2023-03-12T07:30:00"},
      {kLordHowe, "2023-10-01T02:10:00", kUnspecified, "2023-09-30T15:40:00"},
      // Repeated: the first pass, unless the kind says second.
      {kEurope, "2023-10-29T02:30:00", kUnspecified, "2023-10-29T00:30:00"},
      {kEurope, "2023-10-29T02:30:00", DateTimeKind::LocalAmbiguousDst, "2023-10-29T00:30:00"},
      {kEurope, "2023-10-29T02:30:00", DateTimeKind::Local, "2023-10-29T01:30:00"},
      {kUnitedStates, "2023-11-05T01:30:00", kUnspecified, "2023-11-05T05:30:00"},
      {kUnitedStates, "2023-11-05T01:30:00", DateTimeKind::Local, "2023-11-05T06:30:00"},
      {kLordHowe, "2023-04-02T01:45:00", kUnspecified, "2023-04-01T14:45:00"},
      {kLordHowe, "2023-04-02T01:45:00", DateTimeKind::Local, "2023-04-01T15:15:00"},
      // Already UTC.
      {kEurope, "2023-10-29T02:30:00", DateTimeKind::Utc, "2023-10-29T02:30:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UtcTicksFromLocal(Zone(c.rule), Wall(c.wall, c.kind)), UtcTicks(c.utc))
        << c.rule << " showing " << c.wall;
  }
}

// Every half hour of two years, seconds off the hour so that no instant
// sits on a change: converting to wall time and back must give the instant
// again, and exactly the first pass of each repeat must be marked.
TEST(UtcTicksFromLocalTest, InvertsLocalTimeAtThroughWholeYears) {
  struct Case {
    std::string_view rule;
    int markedPerYear;
  };
  // Counted in half-hour samples: a repeated hour holds two of them, Lord Howe's repeated half
  // hour holds one, and a fixed offset has none.
  const Case cases[] = {{kEurope, 2}, {kUnitedStates, 2}, {kLordHowe, 1}, {"<-0230>2:30", 0}};
  constexpr std::int64_t kStep = 30 * 60 * kSecond;
  for (const Case& c : cases) {
    const PosixRuleZone zone = Zone(c.rule);
    const std::int64_t first = UtcTicks("2023-01-01T00:00:07");
    const std::int64_t last = UtcTicks("2025-01-01T00:00:00");
    int marked = 0;
    int failures = 0;
    // Ends after five failures to keep the output short.
    for (std::int64_t utc = first; utc < last && failures < 5; utc += kStep) {
      const DateTime local = LocalTimeAt(zone, utc);
      marked += local.Kind() == DateTimeKind::LocalAmbiguousDst ? 1 : 0;
      // The kind set by LocalTimeAt is what makes this work: both passes show the same wall time,
      // so without it one of them would map back to the wrong instant.
      if (UtcTicksFromLocal(zone, local) != utc) {
        ++failures;
        ADD_FAILURE() << c.rule << ": " << local.ToString() << " did not map back";
      }
    }
    // The loop covers 2023 and 2024, each with one repeat in the zones that change, hence the
    // factor of two.
    EXPECT_EQ(marked, 2 * c.markedPerYear) << c.rule;
  }
}

// The C library reads a POSIX TZ string without any zone files, so the real
// zone can be checked against our own reading of the same rule.
class SystemZoneTest : public ::testing::Test {
 protected:
  // Copies the text at once, because the pointer from getenv may no longer be valid after the test
  // calls setenv.
  void SetUp() override {
    if (const char* previous = std::getenv("TZ")) {
      m_strPreviousTz = previous;
    }
  }
  // Runs even when an assertion ends the test early, so a changed TZ does not leak into later
  // tests. A variable that was not set before is removed again, and tzset makes the C library drop
  // the rule it had loaded.
  void TearDown() override {
    if (m_strPreviousTz) {
      setenv("TZ", m_strPreviousTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty when TZ was not set, which keeps that case apart from a variable set to an empty text.
  std::optional<std::string> m_strPreviousTz;
};

TEST_F(SystemZoneTest, AgreesWithTheRuleZoneForTheSameRule) {
  for (const std::string_view rule : {kEurope, kLordHowe}) {
    // A string_view need not end in a zero byte, so a std::string is made for the call; setenv
    // copies it, so the temporary may go. TZ has to be in place before the system zone is asked
    // for an offset.
    setenv("TZ", std::string(rule).c_str(), 1);
    const SystemZone system;
    const PosixRuleZone ours = Zone(rule);
    const std::int64_t first = UtcSeconds("2023-01-01T00:00:00");
    const std::int64_t last = UtcSeconds("2024-01-01T00:00:00");
    // Steps of 1,800 seconds from midnight land exactly on the changes of both rules, so the two
    // zones must agree on the first second of each new offset.
    for (std::int64_t utc = first; utc < last; utc += 1800) {
      // Compares the daylight flag along with the offset. The first difference ends the test, as a
      // year has 17,520 samples and a wrong rule could fail at thousands of them.
      ASSERT_EQ(system.OffsetAt(utc), ours.OffsetAt(utc)) << rule << " at " << utc;
    }
  }
}

}  // namespace
}  // namespace engine
