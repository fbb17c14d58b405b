#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a date-time's wall clock relates to UTC. The values are the ones kept in
// the top two bits of the stored 8-byte form.
enum class DateTimeKind : std::uint8_t {
  Unspecified = 0,
  Utc = 1,
  Local = 2,
  // A local time inside the repeated hour at the end of daylight saving, on
  // its first pass (still on summer time). The second pass is plain Local.
  LocalAmbiguousDst = 3,
};

// Division rounding toward negative infinity, for converting ticks on either
// side of an epoch; `divisor` must be positive.
constexpr std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return value % divisor < 0 ? quotient - 1 : quotient;
}

// Proleptic Gregorian calendar arithmetic, defined for every int year.
constexpr bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// Days from 0001-01-01 to the given date (negative before it). The fields are
// not checked: a day past the month's end simply runs into the next month.
std::int64_t DaysFromCivil(int year, int month, int day);

// A signed duration in 100 ns ticks.
class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : m_nTicks(ticks) {}

  // Rounded to whole milliseconds (half away from zero), as the runtime that
  // wrote the save files does, so that the same timer arithmetic stores the
  // same values. Saturates at the ends of the tick range; NaN gives zero.
  static TimeSpan FromSeconds(double seconds);

  constexpr std::int64_t Ticks() const { return m_nTicks; }
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  // Components, each truncated toward zero and carrying the span's sign:
  // -1 d 2 h reads as Days() == -1, Hours() == -2.
  int Days() const;
  int Hours() const;
  int Minutes() const;
  int Seconds() const;
  int Milliseconds() const;

  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  std::int64_t m_nTicks = 0;
};

// A calendar date and time of day; the field ranges are checked by
// DateTime::FromCivil, not here.
struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// A wall-clock reading in ticks since 0001-01-01 00:00:00, plus its kind,
// covering 0001-01-01 to 9999-12-31 23:59:59.9999999. Every value is valid:
// the factories refuse what lies outside, and arithmetic clamps at the ends.
class DateTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
  static constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
  static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
  // 1970-01-01 00:00:00, where Unix time starts.
  static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

  // The minimum date, 0001-01-01 00:00:00, kind Unspecified (stored as 0).
  constexpr DateTime() = default;

  // Empty for ticks outside 0..kMaxTicks.
  static std::optional<DateTime> FromTicks(std::int64_t ticks, DateTimeKind kind);
  // Ticks outside the range give its nearest end.
  static DateTime FromTicksClamped(std::int64_t ticks, DateTimeKind kind);
  // The stored 8-byte form: ticks in the low 62 bits, the kind in the top 2.
  // Empty when the tick part is past kMaxTicks.
  static std::optional<DateTime> FromRaw(std::uint64_t raw);
  std::uint64_t ToRaw() const;

  // Empty unless every field is in range for its calendar date (year
  // 1..9999, the month's length with leap years, hour 0..23, ...).
  static std::optional<DateTime> FromCivil(const CivilTime& civil,
                                           DateTimeKind kind = DateTimeKind::Unspecified);
  // "YYYY-MM-DDTHH:MM:SS", optionally followed by ".fffffff" (exactly seven
  // digits, as ToString writes them). Nothing else is accepted: no zone
  // suffix, no spaces, no trailing text.
  static std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind);
  // "YYYY-MM-DDTHH:MM:SS", with ".fffffff" only when there are sub-second ticks.
  std::string ToString() const;

  CivilTime ToCivil() const;
  int Year() const { return ToCivil().year; }
  int Month() const { return ToCivil().month; }
  int Day() const { return ToCivil().day; }
  int Hour() const { return ToCivil().hour; }
  int Minute() const { return ToCivil().minute; }
  int Second() const { return ToCivil().second; }
  int Millisecond() const { return ToCivil().millisecond; }
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;

  constexpr std::int64_t Ticks() const { return m_nTicks; }
  constexpr DateTimeKind Kind() const { return m_eKind; }

  // Both clamp at the minimum and maximum date rather than fail.
  DateTime AddTicks(std::int64_t ticks) const;
  // Rounded to whole milliseconds like TimeSpan::FromSeconds; NaN adds nothing.
  DateTime AddSeconds(double seconds) const;

  // Tick difference of the wall clocks; the kinds are ignored.
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.m_nTicks - b.m_nTicks); }
  // Comparisons look at the ticks only, so a Local and an Unspecified reading
  // of the same wall clock are equal even though their stored forms differ.
  friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_nTicks == b.m_nTicks; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
    return a.m_nTicks <=> b.m_nTicks;
  }

 private:
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : m_nTicks(ticks), m_eKind(kind) {}

  std::int64_t m_nTicks = 0;
  DateTimeKind m_eKind = DateTimeKind::Unspecified;
};

}  // namespace engine
