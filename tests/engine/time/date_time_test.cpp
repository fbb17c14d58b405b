/*
 * Pins down how DateTime and TimeSpan turn calendar fields, tick counts, raw 64-bit values and
 * text into one another, and how their arithmetic rounds and clamps. Expected values come from
 * literals or from the small day-counting helpers, which do not call the conversions under test.
 * Many cases sit in tables: an input is built, converted, compared with the expected value and
 * often converted back. Ticks count from 1 January of year 1 in steps of 100 nanoseconds, so
 * nearly all checks are exact integer comparisons. The tests share no state and can run in any
 * order.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

constexpr std::int64_t kDay = DateTime::kTicksPerDay;
constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;
// One millisecond is 10,000 ticks and one second 10,000,000, so sub-second expectations can be
// written as small multiples.
constexpr std::int64_t kMillisecond = TimeSpan::kTicksPerMillisecond;

// The time fields default to zero, so a bare date means its midnight. Nothing is validated here,
// which lets tests hand impossible fields such as month 13 on to FromCivil.
CivilTime Civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                int millisecond = 0) {
  return {year, month, day, hour, minute, second, millisecond};
}

// A tick count out of range records a failure but does not stop the test. The default value is
// returned then, so that callers can go on without reading an empty optional.
DateTime At(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
  const std::optional<DateTime> value = DateTime::FromTicks(ticks, kind);
  EXPECT_TRUE(value.has_value()) << ticks;
  return value.value_or(DateTime());
}

// Leap days before 1 January of `year`, counted the plain way.
std::int64_t LeapDaysBefore(int year) {
  // Only completed years can have contributed a leap day, hence the minus one. For 2000 this gives
  // 1999 / 4 - 1999 / 100 + 1999 / 400 = 499 - 19 + 4 = 484, leaving out 29 February 2000 itself.
  const int years = year - 1;
  return years / 4 - years / 100 + years / 400;
}

// Year 1 gives 0, the day index of the first date. 1970 gives 1969 * 365 + 477 = 719,162, which
// times the ticks of a day is the Unix epoch value used below.
std::int64_t DaysBefore(int year) { return std::int64_t{year - 1} * 365 + LeapDaysBefore(year); }

TEST(DateTimeTicks, KnownDatesHaveTheirTickCounts) {
  struct Case {
    CivilTime civil;
    std::int64_t ticks;
  };
  // The March case adds 31 + 29 days because 2000 is a leap year. The last case ends 9,999 ticks
  // short of the maximum, since milliseconds are the finest field a CivilTime can hold.
  const Case cases[] = {
      {Civil(1, 1, 1), 0},
      {Civil(1970, 1, 1), 621'355'968'000'000'000},
      {Civil(2000, 1, 1), 630'822'816'000'000'000},
      {Civil(2000, 3, 1, 12, 34, 56, 789),
       (DaysBefore(2000) + 31 + 29) * kDay + (12 * 3600 + 34 * 60 + 56) * kSecond +
           789 * kMillisecond},
      {Civil(9999, 12, 31, 23, 59, 59, 999), 3'155'378'975'999'990'000},
  };
  for (const Case& c : cases) {
    const std::optional<DateTime> fromCivil = DateTime::FromCivil(c.civil);
    ASSERT_TRUE(fromCivil.has_value()) << c.ticks;
    EXPECT_EQ(fromCivil->Ticks(), c.ticks);
    // The way back compares all the fields, so the tick counts in the table must be whole
    // milliseconds; a smaller remainder could not come back from the civil fields.
    EXPECT_EQ(At(c.ticks).ToCivil(), c.civil) << c.ticks;
  }
  // The literal values above agree with plain day counting.
  EXPECT_EQ(DaysBefore(1970) * kDay, 621'355'968'000'000'000);
  EXPECT_EQ(DaysBefore(2000) * kDay, 630'822'816'000'000'000);
  EXPECT_EQ(DateTime::kUnixEpochTicks, DaysBefore(1970) * kDay);
  // The maximum is inclusive: it is the last tick before 1 January 10000, not the first tick after
  // the range.
  EXPECT_EQ(DateTime::kMaxTicks, DaysBefore(10000) * kDay - 1);
}

// Walks every day of the range with a successor written independently of
// the closed-form conversion, so any slip at a month, leap or century edge
// shows up as a mismatch.
TEST(DateTimeTicks, EveryDayOfTheRangeRoundTrips) {
  CivilTime date = Civil(1, 1, 1);
  std::int64_t dayIndex = 0;
  int mismatches = 0;
  while (true) {
    const std::optional<DateTime> value = DateTime::FromCivil(date);
    // The empty check has to come first, as the two checks after it read through the optional.
    if (!value || value->Ticks() != dayIndex * kDay || value->ToCivil() != date) {
      ADD_FAILURE() << date.year << '-' << date.month << '-' << date.day;
      // Stops at the sixth mismatch, because one slip in the conversion could otherwise report
      // millions of days. The failures already recorded are enough to fail the test.
      if (++mismatches > 5) {
        return;
      }
    }
    // Leaves before the successor step, so dayIndex ends as the index of the last day and not as
    // the number of days. That is why the final check subtracts one.
    if (date.year == 9999 && date.month == 12 && date.day == 31) {
      break;
    }
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    // Rebuilt for each day because the length of February depends on the year the walk has
    // reached. Months count from 1, so the lookup subtracts one.
    const int monthLengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (++date.day > monthLengths[date.month - 1]) {
      date.day = 1;
      if (++date.month > 12) {
        date.month = 1;
        ++date.year;
      }
    }
    ++dayIndex;
  }
  EXPECT_EQ(dayIndex, DaysBefore(10000) - 1);
}

TEST(DateTimeTicks, LeapDayFollowsTheGregorianRules) {
  struct Case {
    int year;
    bool leap;
  };
  // Covers each branch of the rule: divisible by 4, by 100 but not by 400, and by 400. 9996 is the
  // last leap year the range can hold.
  const Case cases[] = {{4, true},     {100, false},  {400, true},   {1600, true},
                        {1700, false}, {1900, false}, {2000, true},  {2023, false},
                        {2024, true},  {2100, false}, {2400, true},  {9996, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    EXPECT_EQ(DateTime::FromCivil(Civil(c.year, 2, 29)).has_value(), c.leap) << c.year;
    const std::optional<DateTime> march = DateTime::FromCivil(Civil(c.year, 3, 1));
    const std::optional<DateTime> february = DateTime::FromCivil(Civil(c.year, 2, 28));
    // Both dates exist in any year of the table, and the subtraction below needs both, so a
    // missing one ends the test here.
    ASSERT_TRUE(march && february);
    // The span from 28 February to 1 March is two days only when a 29th lies between them, which
    // checks the leap day through tick subtraction as well.
    EXPECT_EQ((*march - *february).Days(), c.leap ? 2 : 1) << c.year;
  }
}

// FromCivil refuses a bad field instead of carrying it into the next larger one. Day 31 is refused
// in April and day 29 in February 2023, so the day limit depends on both month and year. Hour 24
// and second 60 are refused too.
TEST(DateTimeTicks, FromCivilRefusesFieldsOutOfRange) {
  const CivilTime cases[] = {
      Civil(0, 12, 31),  Civil(10000, 1, 1), Civil(-1, 1, 1),       Civil(2023, 0, 1),
      Civil(2023, 13, 1), Civil(2023, 1, 0), Civil(2023, 1, 32),      Civil(2023, 4, 31),
      Civil(2023, 2, 29), Civil(2023, 1, 1, 24), Civil(2023, 1, 1, -1), Civil(2023, 1, 1, 0, 60),
      Civil(2023, 1, 1, 0, 0, 60), Civil(2023, 1, 1, 0, 0, 0, 1000),
      Civil(2023, 1, 1, 0, 0, 0, -1),
  };
  for (const CivilTime& civil : cases) {
    EXPECT_FALSE(DateTime::FromCivil(civil).has_value())
        << civil.year << '-' << civil.month << '-' << civil.day << ' ' << civil.hour << ':'
        << civil.minute << ':' << civil.second << '.' << civil.millisecond;
  }
}

// DaysFromCivil carries where FromCivil refuses: 32 January counts as 1 February, and month 13 as
// January of the next year. Results may be negative or past the last valid day, so a caller must
// check the range before making a DateTime from them.
TEST(DateTimeTicks, DaysFromCivilRunsPastMonthEndsAndOutsideTheRange) {
  EXPECT_EQ(DaysFromCivil(2023, 1, 32), DaysFromCivil(2023, 2, 1));
  EXPECT_EQ(DaysFromCivil(2023, 13, 1), DaysFromCivil(2024, 1, 1));
  EXPECT_EQ(DaysFromCivil(2023, 0, 1), DaysFromCivil(2022, 12, 1));
  EXPECT_EQ(DaysFromCivil(1, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(0, 12, 31), -1);
  EXPECT_EQ(DaysFromCivil(0, 1, 1), -366);  // year 0 is a leap year
  EXPECT_EQ(DaysFromCivil(10000, 1, 1), DaysBefore(10000));
}

// Sunday is 0 and Saturday 6. Day index 0 is a Monday, so the result equals (index + 1) % 7: for
// 1970, 719,163 % 7 = 4, a Thursday. The case at 23:00 shows that a late hour does not tip over
// into the next day.
TEST(DateTimeTicks, DayOfWeekCountsFromSunday) {
  struct Case {
    CivilTime civil;
    int dayOfWeek;
  };
  const Case cases[] = {
      {Civil(1, 1, 1), 1},      {Civil(1970, 1, 1), 4},       {Civil(2000, 1, 1), 6},
      {Civil(2000, 2, 29), 2},  {Civil(2024, 3, 31, 23), 0},  {Civil(9999, 12, 31), 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::FromCivil(c.civil)->DayOfWeek(), c.dayOfWeek) << c.civil.year;
  }
}

TEST(DateTimeTicks, FromTicksAcceptsExactlyTheRange) {
  EXPECT_TRUE(DateTime::FromTicks(0, DateTimeKind::Local).has_value());
  EXPECT_TRUE(DateTime::FromTicks(DateTime::kMaxTicks, DateTimeKind::Local).has_value());
  EXPECT_FALSE(DateTime::FromTicks(-1, DateTimeKind::Local).has_value());
  EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1, DateTimeKind::Local).has_value());
  // The four kinds take the values 0 to 3, which fill the two bits kept for them. A value of 4
  // would need a third bit, so it is refused even though the tick count is valid.
  EXPECT_FALSE(DateTime::FromTicks(0, static_cast<DateTimeKind>(4)).has_value());
  // The clamped form returns a plain value instead of an optional, moving the tick count to the
  // nearer end of the range.
  EXPECT_EQ(DateTime::FromTicksClamped(-5, DateTimeKind::Utc).Ticks(), 0);
  EXPECT_EQ(DateTime::FromTicksClamped(std::numeric_limits<std::int64_t>::max(),
                                       DateTimeKind::Utc)
                .Ticks(),
            DateTime::kMaxTicks);
}

// An all-zero raw value must stay a valid date, because it is what a default DateTime stores: tick
// 0 with the kind Unspecified.
TEST(DateTimeRaw, DefaultIsTheMinimumDateStoredAsZero) {
  const DateTime value;
  EXPECT_EQ(value.ToRaw(), 0U);
  EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(value.ToString(), "0001-01-01T00:00:00");
}

TEST(DateTimeRaw, KindLivesInTheTopTwoBits) {
  const std::int64_t ticks = 638'000'000'123'456'789;
  const DateTimeKind kinds[] = {DateTimeKind::Unspecified, DateTimeKind::Utc,
                                DateTimeKind::Local, DateTimeKind::LocalAmbiguousDst};
  for (const DateTimeKind kind : kinds) {
    // Widened to 64 bits before the shift below; the 8-bit value would otherwise be promoted to
    // int, for which a shift by 62 is undefined.
    const auto kindBits = std::uint64_t{static_cast<std::uint8_t>(kind)};
    const std::uint64_t raw = (kindBits << 62) | static_cast<std::uint64_t>(ticks);
    EXPECT_EQ(At(ticks, kind).ToRaw(), raw);
    const std::optional<DateTime> back = DateTime::FromRaw(raw);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ticks(), ticks);
    EXPECT_EQ(back->Kind(), kind);
  }
  // The loop takes its bits from the enum, so renumbering the kinds would pass there. These
  // literals fix the stored values: Local is 2, giving a top digit of 8, and LocalAmbiguousDst is
  // 3, giving C.
  EXPECT_EQ(At(ticks, DateTimeKind::Local).ToRaw(), 0x8000'0000'0000'0000U | 638'000'000'123'456'789U);
  EXPECT_EQ(At(ticks, DateTimeKind::LocalAmbiguousDst).ToRaw(),
            0xC000'0000'0000'0000U | 638'000'000'123'456'789U);
}

TEST(DateTimeRaw, FromRawRefusesTicksPastTheMaximum) {
  const std::uint64_t maxTicks = static_cast<std::uint64_t>(DateTime::kMaxTicks);
  for (std::uint64_t kindBits = 0; kindBits < 4; ++kindBits) {
    EXPECT_TRUE(DateTime::FromRaw((kindBits << 62) | maxTicks).has_value()) << kindBits;
    // One past the maximum still fits in the lower 62 bits, so the kind is untouched and the
    // refusal must come from the tick range. The next check fills all 62 bits for the same reason.
    EXPECT_FALSE(DateTime::FromRaw((kindBits << 62) | (maxTicks + 1)).has_value()) << kindBits;
    EXPECT_FALSE(DateTime::FromRaw((kindBits << 62) | ((std::uint64_t{1} << 62) - 1)).has_value())
        << kindBits;
  }
}

TEST(DateTimeText, ParseReadsTheFixedForm) {
  const std::optional<DateTime> value =
      DateTime::Parse("2024-02-29T23:59:58", DateTimeKind::Local);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->ToCivil(), Civil(2024, 2, 29, 23, 59, 58));
  EXPECT_EQ(value->Kind(), DateTimeKind::Local);

  // Seven fraction digits reach down to a single tick, so the smallest fraction is tick 1 and the
  // largest one on the last day is exactly the maximum.
  const std::optional<DateTime> fraction =
      DateTime::Parse("0001-01-01T00:00:00.0000001", DateTimeKind::Unspecified);
  ASSERT_TRUE(fraction.has_value());
  EXPECT_EQ(fraction->Ticks(), 1);
  const std::optional<DateTime> last =
      DateTime::Parse("9999-12-31T23:59:59.9999999", DateTimeKind::Unspecified);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeText, ParseRefusesAnythingElse) {
  // The form is matched character by character: fixed digit counts, an upper-case T, and either no
  // fraction or a dot with exactly seven digits. Nothing may come before or after it, not even a
  // space or a zone letter.
  const char* const cases[] = {
      "",
      "2023-02-29T00:00:00",   // not a leap year
      "2023-04-31T00:00:00",
      "2023-01-01T24:00:00",
      "2023-01-01T23:60:00",
      "2023-01-01T23:59:60",
      "0000-01-01T00:00:00",
      "2023-13-01T00:00:00",
      "2023-1-01T00:00:00",
      "2023-01-01 00:00:00",
      "2023-01-01t00:00:00",
      "2023-01-01T00:00",
      "2023-01-01",
      "2023-01-01T00:00:0a",
      "+023-01-01T00:00:00",
      "2023-01-01T00:00:00Z",
      "2023-01-01T00:00:00 ",
      " 2023-01-01T00:00:00",
      "2023-01-01T00:00:00.",
      "2023-01-01T00:00:00.123",
      "2023-01-01T00:00:00.12345678",
      "2023-01-01T00:00:00,1234567",
      "12023-01-01T00:00:00",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(DateTime::Parse(text, DateTimeKind::Local).has_value()) << '"' << text << '"';
  }
  // The explicit length keeps the zero byte and what follows it in the view. Passed as a plain C
  // string, the text would end at the zero byte and read as a valid date.
  const char withNul[] = "2023-01-01T00:00:00\0junk";
  EXPECT_FALSE(
      DateTime::Parse(std::string_view(withNul, sizeof(withNul) - 1), DateTimeKind::Local));
}

TEST(DateTimeText, ToStringShowsFractionsOnlyWhenPresentAndParsesBack) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  // Five milliseconds are 50,000 ticks and print as .0050000, with the zeros on both sides kept.
  // Taking kSecond - 1 from the maximum removes its whole fraction, so the dot disappears too.
  const Case cases[] = {
      {0, "0001-01-01T00:00:00"},
      {1, "0001-01-01T00:00:00.0000001"},
      {630'822'816'000'000'000 + 5 * kMillisecond, "2000-01-01T00:00:00.0050000"},
      {DateTime::kMaxTicks, "9999-12-31T23:59:59.9999999"},
      {DateTime::kMaxTicks - (kSecond - 1), "9999-12-31T23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(c.ticks).ToString(), c.text);
    const std::optional<DateTime> back = DateTime::Parse(c.text, DateTimeKind::Local);
    ASSERT_TRUE(back.has_value()) << c.text;
    // Only the ticks are compared, because the text carries no kind; Parse takes that from its
    // argument.
    EXPECT_EQ(back->Ticks(), c.ticks);
  }
}

// Adding kMax to either value exceeds a signed 64-bit integer, so the clamp has to hold even where
// the plain sum cannot be formed. The steps of 10 and 11 sit on either side of each limit, and
// clamping must not lose the kind.
TEST(DateTimeArithmetic, AddTicksClampsAtBothEnds) {
  const DateTime early = At(10, DateTimeKind::Local);
  const DateTime late = At(DateTime::kMaxTicks - 10, DateTimeKind::LocalAmbiguousDst);
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(early.AddTicks(-10).Ticks(), 0);
  EXPECT_EQ(early.AddTicks(-11).Ticks(), 0);
  EXPECT_EQ(early.AddTicks(kMin).Ticks(), 0);
  EXPECT_EQ(early.AddTicks(kMax).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(late.AddTicks(10).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(late.AddTicks(11).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(late.AddTicks(kMin).Ticks(), 0);
  EXPECT_EQ(late.AddTicks(kMax).Kind(), DateTimeKind::LocalAmbiguousDst);
  EXPECT_EQ(early.AddTicks(kMin).Kind(), DateTimeKind::Local);
}

TEST(DateTimeArithmetic, AddSecondsRoundsToWholeMilliseconds) {
  struct Case {
    double seconds;
    std::int64_t ticks;
  };
  // Halves round away from zero in both directions, so 0.0005 becomes one millisecond and -0.0005
  // minus one. A sixtieth of a second is 16.67 ms and becomes 17.
  const Case cases[] = {
      {1.0, kSecond},
      {0.0004, 0},
      {0.0005, kMillisecond},
      {-0.0005, -kMillisecond},
      {-0.0004, 0},
      {1.0 / 60.0, 17 * kMillisecond},
      {-86'400.25, -86'400 * kSecond - 250 * kMillisecond},
  };
  const DateTime base = At(630'822'816'000'000'000, DateTimeKind::Local);
  for (const Case& c : cases) {
    EXPECT_EQ(base.AddSeconds(c.seconds) - base, TimeSpan(c.ticks)) << c.seconds;
    EXPECT_EQ(base.AddSeconds(c.seconds).Kind(), DateTimeKind::Local);
  }
  // NaN counts as adding nothing, while infinities and huge values run to the matching end of the
  // range.
  EXPECT_EQ(base.AddSeconds(std::nan("")), base);
  EXPECT_EQ(base.AddSeconds(1e300).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::infinity()).Ticks(),
            DateTime::kMaxTicks);
  EXPECT_EQ(base.AddSeconds(-std::numeric_limits<double>::infinity()).Ticks(), 0);
}

TEST(DateTimeArithmetic, DateIsMidnightOfTheSameKind) {
  const DateTime value = *DateTime::FromCivil(Civil(2024, 2, 29, 23, 59, 59, 999),
                                              DateTimeKind::LocalAmbiguousDst);
  EXPECT_EQ(value.Date().ToCivil(), Civil(2024, 2, 29));
  EXPECT_EQ(value.Date().Kind(), DateTimeKind::LocalAmbiguousDst);
  EXPECT_EQ(At(DateTime::kMaxTicks).Date().ToCivil(), Civil(9999, 12, 31));
}

// Two values with the same ticks compare equal even when their kinds and raw forms differ. Code
// that has to tell kinds apart must therefore compare Kind or ToRaw.
TEST(DateTimeArithmetic, DifferenceAndOrderIgnoreTheKind) {
  const DateTime local = At(1000, DateTimeKind::Local);
  const DateTime ambiguous = At(1000, DateTimeKind::LocalAmbiguousDst);
  const DateTime later = At(1500, DateTimeKind::Unspecified);
  EXPECT_EQ(local, ambiguous);
  EXPECT_NE(local.ToRaw(), ambiguous.ToRaw());
  EXPECT_LT(ambiguous, later);
  EXPECT_GT(later, local);
  EXPECT_EQ((local - later).Ticks(), -500);
  EXPECT_EQ((At(DateTime::kMaxTicks) - At(0)).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ((At(0) - At(DateTime::kMaxTicks)).Ticks(), -DateTime::kMaxTicks);
}

TEST(TimeSpanTest, ComponentsTruncateTowardZeroWithTheSpansSign) {
  struct Case {
    std::int64_t ticks;
    int days, hours, minutes, seconds, milliseconds;
  };
  // Builds 1 day 2:03:04.500 from the largest unit down, then adds 1,234 ticks, which are less
  // than a millisecond and so must not show in any component.
  const std::int64_t span =
      ((((1 * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 500) * kMillisecond + 1234;
  // Each component is cut toward zero, so -1 tick gives zeros throughout and one tick short of a
  // negative second gives -999 ms. The smallest 64-bit value has no positive counterpart, so the
  // components cannot be found by negating the span first.
  const Case cases[] = {
      {span, 1, 2, 3, 4, 500},
      {-span, -1, -2, -3, -4, -500},
      {-1, 0, 0, 0, 0, 0},
      {-kSecond + 1, 0, 0, 0, 0, -999},
      {-kDay, -1, 0, 0, 0, 0},
      {std::numeric_limits<std::int64_t>::min(), -10'675'199, -2, -48, -5, -477},
  };
  for (const Case& c : cases) {
    const TimeSpan value(c.ticks);
    EXPECT_EQ(value.Days(), c.days) << c.ticks;
    EXPECT_EQ(value.Hours(), c.hours) << c.ticks;
    EXPECT_EQ(value.Minutes(), c.minutes) << c.ticks;
    EXPECT_EQ(value.Seconds(), c.seconds) << c.ticks;
    EXPECT_EQ(value.Milliseconds(), c.milliseconds) << c.ticks;
  }
  // Unlike the components, the totals keep everything: the 1,234 ticks appear as the last digits
  // of the fraction.
  EXPECT_DOUBLE_EQ(TimeSpan(-span).TotalSeconds(), -93'784.5001234);
  EXPECT_DOUBLE_EQ(TimeSpan(-36 * 3600 * kSecond).TotalDays(), -1.5);
}

TEST(TimeSpanTest, FromSecondsRoundsToMillisecondsAndSaturates) {
  struct Case {
    double seconds;
    std::int64_t ticks;
  };
  // The largest whole number of milliseconds that fits in 64 bits. Saturating there rather than at
  // the integer limit keeps results on the millisecond grid and makes the two ends mirror each
  // other.
  constexpr std::int64_t kLimit =
      std::numeric_limits<std::int64_t>::max() / kMillisecond * kMillisecond;
  const Case cases[] = {
      {2.5, 25'000'000},
      {0.00149, 10'000},
      {-0.0015, -20'000},
      {std::nan(""), 0},
      {1e300, kLimit},
      {-1e300, -kLimit},
      {std::numeric_limits<double>::infinity(), kLimit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(), c.ticks) << c.seconds;
  }
}

}  // namespace
}  // namespace engine
