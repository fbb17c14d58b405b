/*
 * Turns tick counts into calendar fields and text, and back again. Both directions meet in a day
 * number counted from 0001-01-01: DaysFromCivil builds it from year, month and day, and
 * CivilFromDays undoes it. Parse goes through FromCivil to FromTicks, which checks the range,
 * while ToString takes its fields from ToCivil. The checked factories return empty on bad input,
 * whereas AddTicks and FromTicksClamped pin the result to the ends of the range.
 */
#include "engine/time/date_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMillisecond = TimeSpan::kTicksPerMillisecond;
constexpr std::int64_t kTicksPerMinute = TimeSpan::kTicksPerMinute;
constexpr std::int64_t kTicksPerHour = TimeSpan::kTicksPerHour;

constexpr int kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
// IsValidKind is a single comparison with this value, so it holds only while the kinds are
// numbered from 0 without gaps.
constexpr std::uint8_t kLastKind = static_cast<std::uint8_t>(DateTimeKind::LocalAmbiguousDst);

// The calendar arithmetic below counts from 0000-03-01, so that the leap day
// falls at the end of each counted year; 0001-01-01 is 306 days later.
constexpr std::int64_t kDaysFromMarchZeroToEpoch = 306;
// 400 * 365 + 97 leap days; the Gregorian calendar repeats exactly after this many days.
constexpr std::int64_t kDaysPer400Years = 146'097;

struct CivilDate {
  int year;
  int month;
  int day;
};

// Only called with the days of a valid DateTime, so every intermediate value
// and the year fit easily.
CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t shifted = days + kDaysFromMarchZeroToEpoch;
  const std::int64_t era = FloorDiv(shifted, kDaysPer400Years);
  const std::int64_t dayOfEra = shifted - era * kDaysPer400Years;
  // Takes out the leap days before dividing by 365: one per 1460 days, less one per century, and
  // the era's very last day. For dayOfEra 146,096 this is (146,096 - 100 + 4 - 1) / 365 = 399; a
  // plain division would give 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // From March on, month lengths repeat in five-month runs of 153 days, so this linear formula
  // finds the month without a table. Day 31 gives 157 / 153 = 1, April, and the next line gives 31
  // - 31 + 1 = 1, the first.
  const std::int64_t marchMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * marchMonth + 2) / 5 + 1;
  const std::int64_t month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
  // January and February close a year that began the previous March, so the civil year is one
  // higher. Day 0 has dayOfYear 306, marchMonth 10 and yearOfEra 0, which reads as 0001-01-01.
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

bool IsValidKind(DateTimeKind kind) { return static_cast<std::uint8_t>(kind) <= kLastKind; }

bool IsValidCivil(const CivilTime& civil) {
  // The month test must come before the DaysInMonth call, whose result is meaningful only for
  // 1..12. Second 60 is refused, so leap seconds cannot be expressed.
  return civil.year >= 1 && civil.year <= 9999 && civil.month >= 1 && civil.month <= 12 &&
         civil.day >= 1 && civil.day <= DaysInMonth(civil.year, civil.month) && civil.hour >= 0 &&
         civil.hour <= 23 && civil.minute >= 0 && civil.minute <= 59 && civil.second >= 0 &&
         civil.second <= 59 && civil.millisecond >= 0 && civil.millisecond <= 999;
}

// Reads exactly `count` decimal digits at `pos`, advancing it.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // The subtraction cannot wrap, because pos moves only past characters already found and so stays
  // within the text.
  if (text.size() - pos < count) {
    return false;
  }
  // On a non-digit, value may be left partly filled while pos stays put, so callers must use value
  // only after success.
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) {
    return false;
  }
  ++pos;
  return true;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::int64_t DaysFromCivil(int year, int month, int day) {
  // Fold any month number into the year first, so that every input has a
  // meaning; then count from March so the leap day closes the counted year.
  const std::int64_t monthIndex = std::int64_t{month} - 1;
  // FloorDiv keeps the remainder in 0..11 for negative indexes too: month 0 has index -1 and
  // becomes December (11) of the year before.
  const std::int64_t monthOfYear = monthIndex - FloorDiv(monthIndex, 12) * 12;  // 0 = January
  const std::int64_t marchYear =
      std::int64_t{year} + FloorDiv(monthIndex, 12) - (monthOfYear < 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(marchYear, 400);
  const std::int64_t yearOfEra = marchYear - era * 400;
  const std::int64_t marchMonth = (monthOfYear + 10) % 12;  // 0 = March
  // (153 * marchMonth + 2) / 5 is the number of days before that month: 0 for March, 31 for April,
  // 61 for May.
  const std::int64_t dayOfYear = (153 * marchMonth + 2) / 5 + std::int64_t{day} - 1;
  // No 400-year term is needed, as yearOfEra stays below 400. For 1970-01-01 it is 369, giving
  // 134,685 + 92 - 3 + 306 = 135,080; with four eras added and 306 taken off, the result is
  // 719,162.
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPer400Years + dayOfEra - kDaysFromMarchZeroToEpoch;
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // NaN fails both limit comparisons below and would reach the integer cast, which is undefined
  // for it.
  if (std::isnan(seconds)) {
    return TimeSpan();
  }
  constexpr double kLimit =
      static_cast<double>(std::numeric_limits<std::int64_t>::max() / kTicksPerMillisecond);
  const double milliseconds = std::round(seconds * 1000.0);
  // Tested before the cast, since converting an out-of-range double to an integer is undefined.
  // Infinities are caught here and in the mirrored test below.
  if (milliseconds >= kLimit) {
    return TimeSpan(std::numeric_limits<std::int64_t>::max() / kTicksPerMillisecond *
                    kTicksPerMillisecond);
  }
  if (milliseconds <= -kLimit) {
    return TimeSpan(-(std::numeric_limits<std::int64_t>::max() / kTicksPerMillisecond) *
                    kTicksPerMillisecond);
  }
  return TimeSpan(static_cast<std::int64_t>(milliseconds) * kTicksPerMillisecond);
}

// The cast makes this a floating-point division, so 36 hours gives 1.5. Very long spans lose their
// last ticks to double precision.
double TimeSpan::TotalDays() const { return static_cast<double>(m_nTicks) / kTicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(m_nTicks) / kTicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(m_nTicks) / kTicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(m_nTicks) / kTicksPerSecond; }
double TimeSpan::TotalMilliseconds() const {
  return static_cast<double>(m_nTicks) / kTicksPerMillisecond;
}

int TimeSpan::Days() const { return static_cast<int>(m_nTicks / kTicksPerDay); }
// Only the part left over from the larger unit remains, and % takes the dividend's sign: -26 hours
// gives -26 % 24 = -2.
int TimeSpan::Hours() const { return static_cast<int>(m_nTicks / kTicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(m_nTicks / kTicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(m_nTicks / kTicksPerSecond % 60); }
int TimeSpan::Milliseconds() const {
  return static_cast<int>(m_nTicks / kTicksPerMillisecond % 1000);
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks || !IsValidKind(kind)) {
    return std::nullopt;
  }
  return DateTime(ticks, kind);
}

DateTime DateTime::FromTicksClamped(std::int64_t ticks, DateTimeKind kind) {
  return DateTime(std::clamp<std::int64_t>(ticks, 0, kMaxTicks),
                  IsValidKind(kind) ? kind : DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::FromRaw(std::uint64_t raw) {
  const auto kind = static_cast<DateTimeKind>(raw >> kKindShift);
  // Two bits can hold only the four known kinds, so the tick range is what decides here. The
  // masked value is below 2^62 and stays positive when cast.
  return FromTicks(static_cast<std::int64_t>(raw & kTicksMask), kind);
}

std::uint64_t DateTime::ToRaw() const {
  // kMaxTicks is below 2^62, so the ticks never reach the kind's bits.
  return static_cast<std::uint64_t>(m_nTicks) |
         (std::uint64_t{static_cast<std::uint8_t>(m_eKind)} << kKindShift);
}

std::optional<DateTime> DateTime::FromCivil(const CivilTime& civil, DateTimeKind kind) {
  if (!IsValidCivil(civil)) {
    return std::nullopt;
  }
  const std::int64_t ticks = DaysFromCivil(civil.year, civil.month, civil.day) * kTicksPerDay +
                             civil.hour * kTicksPerHour + civil.minute * kTicksPerMinute +
                             civil.second * kTicksPerSecond +
                             civil.millisecond * kTicksPerMillisecond;
  return FromTicks(ticks, kind);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
  CivilTime civil;
  std::size_t pos = 0;
  const bool wellFormed =
      ReadDigits(text, pos, 4, civil.year) && ReadChar(text, pos, '-') &&
      ReadDigits(text, pos, 2, civil.month) && ReadChar(text, pos, '-') &&
      ReadDigits(text, pos, 2, civil.day) && ReadChar(text, pos, 'T') &&
      ReadDigits(text, pos, 2, civil.hour) && ReadChar(text, pos, ':') &&
      ReadDigits(text, pos, 2, civil.minute) && ReadChar(text, pos, ':') &&
      ReadDigits(text, pos, 2, civil.second);
  if (!wellFormed) {
    return std::nullopt;
  }
  int fraction = 0;
  // The fraction is optional, but once any text follows the seconds it must be a point and seven
  // digits.
  if (pos < text.size() && !(ReadChar(text, pos, '.') && ReadDigits(text, pos, 7, fraction))) {
    return std::nullopt;
  }
  if (pos != text.size()) {
    return std::nullopt;
  }
  const std::optional<DateTime> whole = FromCivil(civil, kind);
  if (!whole) {
    return std::nullopt;
  }
  // Seven decimals of a second are exactly ticks: ".5000000" adds 5,000,000. CivilTime stops at
  // milliseconds, so the fraction is added afterwards; being under a second, it cannot trigger the
  // clamp.
  return whole->AddTicks(fraction);
}

std::string DateTime::ToString() const {
  const CivilTime civil = ToCivil();
  const int fraction = static_cast<int>(m_nTicks % kTicksPerSecond);
  std::array<char, 32> buffer{};
  // The longer form takes 27 characters plus the terminator, which fits the buffer. The kind is
  // not written, so Parse has to be told it.
  const int length = fraction == 0
      ? std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d:%02d", civil.year,
                      civil.month, civil.day, civil.hour, civil.minute, civil.second)
      : std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%07d",
                      civil.year, civil.month, civil.day, civil.hour, civil.minute, civil.second,
                      fraction);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

CivilTime DateTime::ToCivil() const {
  const CivilDate date = CivilFromDays(m_nTicks / kTicksPerDay);
  const std::int64_t timeOfDay = m_nTicks % kTicksPerDay;
  CivilTime civil;
  civil.year = date.year;
  civil.month = date.month;
  civil.day = date.day;
  civil.hour = static_cast<int>(timeOfDay / kTicksPerHour);
  civil.minute = static_cast<int>(timeOfDay / kTicksPerMinute % 60);
  civil.second = static_cast<int>(timeOfDay / kTicksPerSecond % 60);
  // Ticks below a millisecond are dropped here, so passing the result back to FromCivil may give a
  // slightly earlier time.
  civil.millisecond = static_cast<int>(timeOfDay / kTicksPerMillisecond % 1000);
  return civil;
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((m_nTicks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(m_nTicks - m_nTicks % kTicksPerDay, m_eKind); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Both tests compare against the room left instead of adding first, so even extreme arguments
  // cannot overflow.
  if (ticks > kMaxTicks - m_nTicks) {
    return DateTime(kMaxTicks, m_eKind);
  }
  if (ticks < -m_nTicks) {
    return DateTime(0, m_eKind);
  }
  return DateTime(m_nTicks + ticks, m_eKind);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(TimeSpan::FromSeconds(seconds).Ticks());
}

}  // namespace engine
