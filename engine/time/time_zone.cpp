#include "engine/time/time_zone.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <initializer_list>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerHour = 3'600;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
constexpr std::int64_t kTicksPerSecond = DateTime::kTicksPerSecond;

// Rule zones are evaluated only over the DateTime range; further out the
// calendar would leave int years, and the answer would mean nothing anyway.
constexpr std::int64_t kFirstRuleSecond = -DateTime::kUnixEpochTicks / kTicksPerSecond;
constexpr std::int64_t kLastRuleSecond =
    (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / kTicksPerSecond;

constexpr int kMaxOffsetHours = 24;
constexpr int kMaxTransitionHours = 167;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (b > 0 && a > kMax - b) {
    return kMax;
  }
  if (b < 0 && a < kMin - b) {
    return kMin;
  }
  return a + b;
}

// ASCII only, whatever locale the program has set.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a POSIX TZ rule string front to back. A failed step fails the whole
// rule, so no step needs to give back what it has read.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : m_text(text) {}

  bool AtEnd() const { return m_nPos == m_text.size(); }
  bool Peek(char c) const { return m_nPos < m_text.size() && m_text[m_nPos] == c; }
  bool Skip(char c) {
    if (!Peek(c)) {
      return false;
    }
    ++m_nPos;
    return true;
  }

  // An abbreviation: three or more letters, or "<...>" holding three or more
  // letters, digits and signs. The text itself is of no use to the offsets.
  bool Name() {
    if (Skip('<')) {
      const std::size_t length =
          SkipWhile([](char c) { return IsLetter(c) || IsDigit(c) || c == '+' || c == '-'; });
      return length >= 3 && Skip('>');
    }
    return SkipWhile(IsLetter) >= 3;
  }

  // 1..maxDigits decimal digits.
  std::optional<int> Number(std::size_t maxDigits) {
    int value = 0;
    std::size_t digits = 0;
    while (digits < maxDigits && m_nPos < m_text.size() && IsDigit(m_text[m_nPos])) {
      value = value * 10 + (m_text[m_nPos] - '0');
      ++m_nPos;
      ++digits;
    }
    if (digits == 0) {
      return std::nullopt;
    }
    return value;
  }

  std::optional<int> NumberIn(std::size_t maxDigits, int low, int high) {
    const std::optional<int> value = Number(maxDigits);
    if (!value || *value < low || *value > high) {
      return std::nullopt;
    }
    return value;
  }

  // [+|-]h[:mm[:ss]] in seconds, hours up to maxHours.
  std::optional<std::int32_t> SignedClock(int maxHours) {
    const bool negative = Skip('-');
    if (!negative) {
      Skip('+');
    }
    const std::optional<int> hours = NumberIn(maxHours >= 100 ? 3 : 2, 0, maxHours);
    if (!hours) {
      return std::nullopt;
    }
    int minutes = 0;
    int seconds = 0;
    if (Skip(':')) {
      const std::optional<int> readMinutes = NumberIn(2, 0, 59);
      if (!readMinutes) {
        return std::nullopt;
      }
      minutes = *readMinutes;
      if (Skip(':')) {
        const std::optional<int> readSeconds = NumberIn(2, 0, 59);
        if (!readSeconds) {
          return std::nullopt;
        }
        seconds = *readSeconds;
      }
    }
    const std::int32_t total = (*hours * 60 + minutes) * 60 + seconds;
    return negative ? -total : total;
  }

  // Jn | n | Mm.w.d, then an optional /time.
  std::optional<PosixRuleZone::Transition> Transition() {
    std::optional<PosixRuleZone::Transition> transition = TransitionDate();
    if (transition && Skip('/')) {
      const std::optional<std::int32_t> time = SignedClock(kMaxTransitionHours);
      if (!time) {
        return std::nullopt;
      }
      transition->nLocalSeconds = *time;
    }
    return transition;
  }

 private:
  template <typename Predicate>
  std::size_t SkipWhile(Predicate accepts) {
    const std::size_t start = m_nPos;
    while (m_nPos < m_text.size() && accepts(m_text[m_nPos])) {
      ++m_nPos;
    }
    return m_nPos - start;
  }

  std::optional<PosixRuleZone::Transition> TransitionDate() {
    PosixRuleZone::Transition transition;
    if (Skip('J')) {
      transition.eForm = PosixRuleZone::DateForm::JulianNoLeap;
      const std::optional<int> day = NumberIn(3, 1, 365);
      if (!day) {
        return std::nullopt;
      }
      transition.nDay = *day;
      return transition;
    }
    if (Skip('M')) {
      transition.eForm = PosixRuleZone::DateForm::MonthWeekDay;
      const std::optional<int> month = NumberIn(2, 1, 12);
      const std::optional<int> week = month && Skip('.') ? NumberIn(1, 1, 5) : std::nullopt;
      const std::optional<int> weekday = week && Skip('.') ? NumberIn(1, 0, 6) : std::nullopt;
      if (!weekday) {
        return std::nullopt;
      }
      transition.nMonth = *month;
      transition.nWeek = *week;
      transition.nDay = *weekday;
      return transition;
    }
    transition.eForm = PosixRuleZone::DateForm::ZeroBasedDay;
    const std::optional<int> day = NumberIn(3, 0, 365);
    if (!day) {
      return std::nullopt;
    }
    transition.nDay = *day;
    return transition;
  }

  std::string_view m_text;
  std::size_t m_nPos = 0;
};

// Days since 0001-01-01 of the day a transition falls on in `year`.
std::int64_t TransitionDay(const PosixRuleZone::Transition& transition, int year) {
  const std::int64_t newYear = DaysFromCivil(year, 1, 1);
  switch (transition.eForm) {
    case PosixRuleZone::DateForm::JulianNoLeap:
      return newYear + transition.nDay - 1 + (IsLeapYear(year) && transition.nDay >= 60 ? 1 : 0);
    case PosixRuleZone::DateForm::ZeroBasedDay:
      return newYear + transition.nDay;
    case PosixRuleZone::DateForm::MonthWeekDay:
      break;
  }
  const std::int64_t firstOfMonth = DaysFromCivil(year, transition.nMonth, 1);
  // 0001-01-01 was a Monday.
  const std::int64_t firstWeekday = firstOfMonth + 1 - FloorDiv(firstOfMonth + 1, 7) * 7;
  std::int64_t dayOfMonth = (transition.nDay - firstWeekday + 7) % 7 + (transition.nWeek - 1) * 7;
  if (dayOfMonth >= DaysInMonth(year, transition.nMonth)) {
    dayOfMonth -= 7;  // week 5 means the last one, which may be the fourth
  }
  return firstOfMonth + dayOfMonth;
}

std::int64_t TransitionUtcSeconds(const PosixRuleZone::Transition& transition, int year,
                                  std::int32_t offsetBefore) {
  return (TransitionDay(transition, year) - kUnixEpochDays) * kSecondsPerDay +
         transition.nLocalSeconds - offsetBefore;
}

std::int64_t SecondsOfTicks(std::int64_t ticks) { return FloorDiv(ticks, kTicksPerSecond); }

std::int64_t TicksOfSeconds(std::int64_t seconds) { return seconds * kTicksPerSecond; }

std::int32_t OffsetSecondsAt(const TimeZone& zone, std::int64_t utcTicks) {
  return zone.OffsetAt(SecondsOfTicks(utcTicks)).seconds;
}

// The distinct offsets a zone uses from a day before `ticks` to a day after.
// Two instants showing the same wall time lie less than a day apart for any
// real zone, so these are the offsets such an instant can have, as long as
// the zone changes at most once in a day.
class NearbyOffsets {
 public:
  NearbyOffsets(const TimeZone& zone, std::int64_t ticks) {
    const std::int64_t day = TicksOfSeconds(kSecondsPerDay);
    for (const std::int64_t probe : {SaturatingAdd(ticks, -day), ticks, SaturatingAdd(ticks, day)}) {
      const std::int32_t offset = OffsetSecondsAt(zone, probe);
      if (std::find(begin(), end(), offset) == end()) {
        m_offsets[m_nCount++] = offset;
      }
    }
  }
  const std::int32_t* begin() const { return m_offsets.data(); }
  const std::int32_t* end() const { return m_offsets.data() + m_nCount; }

 private:
  std::array<std::int32_t, 3> m_offsets{};
  std::size_t m_nCount = 0;
};

}  // namespace

std::optional<PosixRuleZone> PosixRuleZone::Parse(std::string_view rule) {
  RuleReader reader(rule);
  if (!reader.Name()) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> standardWest = reader.SignedClock(kMaxOffsetHours);
  if (!standardWest) {
    return std::nullopt;
  }
  const std::int32_t standard = -*standardWest;
  if (reader.AtEnd()) {
    return PosixRuleZone(standard, std::nullopt);
  }
  if (!reader.Name()) {
    return std::nullopt;
  }
  std::int32_t daylightOffset = standard + static_cast<std::int32_t>(kSecondsPerHour);
  if (!reader.Peek(',')) {
    const std::optional<std::int32_t> daylightWest = reader.SignedClock(kMaxOffsetHours);
    if (!daylightWest) {
      return std::nullopt;
    }
    daylightOffset = -*daylightWest;
  }
  const std::optional<Transition> start = reader.Skip(',') ? reader.Transition() : std::nullopt;
  const std::optional<Transition> end =
      start && reader.Skip(',') ? reader.Transition() : std::nullopt;
  if (!end || !reader.AtEnd()) {
    return std::nullopt;
  }
  return PosixRuleZone(standard, DaylightRule{daylightOffset, *start, *end});
}

ZoneOffset PosixRuleZone::OffsetAt(std::int64_t utcSeconds) const {
  if (m_daylight && IsDaylightAt(utcSeconds)) {
    return {m_daylight->nOffsetSeconds, true};
  }
  return {m_nStandardOffsetSeconds, false};
}

bool PosixRuleZone::IsDaylightAt(std::int64_t utcSeconds) const {
  const std::int64_t at = std::clamp(utcSeconds, kFirstRuleSecond, kLastRuleSecond);
  const int year =
      DateTime::FromTicksClamped(TicksOfSeconds(at) + DateTime::kUnixEpochTicks, DateTimeKind::Utc)
          .Year();
  // The latest change at or before `at` decides. Neighbouring years count
  // too: a southern rule's season runs over New Year, and a shifted
  // transition time can move a change across it. Listed in calendar order,
  // so that of two changes at one instant (a season ending where the next one
  // starts, as in all-year daylight time) the later one wins.
  bool found = false;
  bool inDaylight = false;
  std::int64_t latest = 0;
  std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
  bool earliestIsStart = false;
  for (int ruleYear = year - 1; ruleYear <= year + 1; ++ruleYear) {
    const std::int64_t starts =
        TransitionUtcSeconds(m_daylight->start, ruleYear, m_nStandardOffsetSeconds);
    const std::int64_t ends =
        TransitionUtcSeconds(m_daylight->end, ruleYear, m_daylight->nOffsetSeconds);
    for (const auto& [changeAt, toDaylight] : {std::pair{starts, true}, std::pair{ends, false}}) {
      if (changeAt <= at && (!found || changeAt >= latest)) {
        found = true;
        latest = changeAt;
        inDaylight = toDaylight;
      }
      if (changeAt < earliest) {
        earliest = changeAt;
        earliestIsStart = toDaylight;
      }
    }
  }
  // Before every listed change, the state is the one the earliest change ends.
  return found ? inDaylight : !earliestIsStart;
}

SystemZone::SystemZone() { tzset(); }

ZoneOffset SystemZone::OffsetAt(std::int64_t utcSeconds) const {
  static_assert(sizeof(std::time_t) >= sizeof(std::int64_t), "time_t must hold 64-bit seconds");
  const auto instant = static_cast<std::time_t>(utcSeconds);
  std::tm fields{};
  if (localtime_r(&instant, &fields) == nullptr) {
    return {};  // beyond the C library's years: no better answer than UTC
  }
  return {static_cast<std::int32_t>(fields.tm_gmtoff), fields.tm_isdst > 0};
}

DateTime LocalTimeAt(const TimeZone& zone, std::int64_t utcTicksSinceUnixEpoch) {
  const std::int64_t utc = utcTicksSinceUnixEpoch;
  const std::int32_t offset = OffsetSecondsAt(zone, utc);
  // An instant with a smaller offset, later by the difference, shows the same
  // wall time: then this is the first of two passes.
  const NearbyOffsets offsets(zone, utc);
  const bool firstPass = std::any_of(offsets.begin(), offsets.end(), [&](std::int32_t other) {
    return other < offset &&
           OffsetSecondsAt(zone, SaturatingAdd(utc, TicksOfSeconds(offset - other))) == other;
  });
  const std::int64_t wall =
      SaturatingAdd(SaturatingAdd(utc, TicksOfSeconds(offset)), DateTime::kUnixEpochTicks);
  return DateTime::FromTicksClamped(
      wall, firstPass ? DateTimeKind::LocalAmbiguousDst : DateTimeKind::Local);
}

std::int64_t UtcTicksFromLocal(const TimeZone& zone, DateTime local) {
  const std::int64_t wall = local.Ticks() - DateTime::kUnixEpochTicks;
  if (local.Kind() == DateTimeKind::Utc) {
    return wall;
  }
  std::optional<std::int64_t> earliest;
  std::optional<std::int64_t> latest;
  std::int64_t beforeChange = std::numeric_limits<std::int64_t>::min();
  for (const std::int32_t offset : NearbyOffsets(zone, wall)) {
    const std::int64_t candidate = wall - TicksOfSeconds(offset);
    if (OffsetSecondsAt(zone, candidate) == offset) {
      earliest = std::min(earliest.value_or(candidate), candidate);
      latest = std::max(latest.value_or(candidate), candidate);
    }
    // In a gap, the smallest offset is the one from before the clocks went
    // forward, and the instant it gives is the latest candidate.
    beforeChange = std::max(beforeChange, candidate);
  }
  if (!earliest) {
    return beforeChange;
  }
  return local.Kind() == DateTimeKind::Local ? *latest : *earliest;
}

}  // namespace engine
