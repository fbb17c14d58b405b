#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/time/date_time.h"

namespace engine {

// How far local wall time is ahead of UTC (east positive), and whether that
// is daylight saving time.
struct ZoneOffset {
  std::int32_t seconds = 0;
  bool isDst = false;

  friend bool operator==(const ZoneOffset&, const ZoneOffset&) = default;
};

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // The offset in force at `utcSeconds`, seconds since 1970-01-01 UTC.
  virtual ZoneOffset OffsetAt(std::int64_t utcSeconds) const = 0;
};

class FixedOffsetZone final : public TimeZone {
 public:
  explicit FixedOffsetZone(std::int32_t offsetSeconds) : m_nOffsetSeconds(offsetSeconds) {}
  ZoneOffset OffsetAt(std::int64_t) const override { return {m_nOffsetSeconds, false}; }

 private:
  std::int32_t m_nOffsetSeconds;
};

// A zone described by a POSIX TZ rule string, e.g. "CET-1CEST,M3.5.0,M10.5.0/3",
// "EST5EDT,M3.2.0,M11.1.0", "<+0330>-3:30" or "UTC0". Dates may be Mm.w.d, Jn
// (1..365, never counting 29 February) or n (0..365); a transition time may be
// negative or past 24 h (up to 167 h), as the 2008 extension allows. The
// offsets in the string count west of Greenwich, the reverse of ZoneOffset.
class PosixRuleZone final : public TimeZone {
 public:
  // How a transition day is given in the rule.
  enum class DateForm : std::uint8_t { JulianNoLeap, ZeroBasedDay, MonthWeekDay };
  struct Transition {
    DateForm eForm = DateForm::MonthWeekDay;
    int nDay = 0;      // Jn / n: the day number; Mm.w.d: the weekday, 0 = Sunday
    int nMonth = 0;    // Mm.w.d only
    int nWeek = 0;     // Mm.w.d only: 1..4, or 5 for the last such weekday
    std::int32_t nLocalSeconds = 7200;  // wall time of the change, on the clock before it
  };

  // Empty for anything that is not a complete rule: a daylight-saving name
  // without its transition dates is refused rather than guessed at.
  static std::optional<PosixRuleZone> Parse(std::string_view rule);

  ZoneOffset OffsetAt(std::int64_t utcSeconds) const override;

 private:
  struct DaylightRule {
    std::int32_t nOffsetSeconds;
    Transition start;
    Transition end;
  };

  PosixRuleZone(std::int32_t standardOffsetSeconds, std::optional<DaylightRule> rule)
      : m_nStandardOffsetSeconds(standardOffsetSeconds), m_daylight(rule) {}
  bool IsDaylightAt(std::int64_t utcSeconds) const;

  std::int32_t m_nStandardOffsetSeconds;
  std::optional<DaylightRule> m_daylight;
};

// The zone this process runs in (TZ, else the system's setting), through the C
// library; for the real desktop clock, never for tests.
class SystemZone final : public TimeZone {
 public:
  SystemZone();
  ZoneOffset OffsetAt(std::int64_t utcSeconds) const override;
};

// The wall time of `zone` at a UTC instant given in ticks since 1970-01-01:
// kind Local, or LocalAmbiguousDst when the same wall time comes round again
// later (the first pass of a repeated hour). Clamped to the DateTime range.
DateTime LocalTimeAt(const TimeZone& zone, std::int64_t utcTicksSinceUnixEpoch);

// The UTC instant (ticks since 1970-01-01) at which `zone` shows `local`.
// - A wall time shown twice: the first pass, except for kind Local, which
//   LocalTimeAt gives only to the second pass, so that
//   UtcTicksFromLocal(zone, LocalTimeAt(zone, t)) == t for every t in range.
// - A wall time that is skipped (the spring gap): as if the clock had not yet
//   been changed, which lands the gap's length later, as a real clock does.
// - Kind Utc: the ticks are taken as UTC already.
std::int64_t UtcTicksFromLocal(const TimeZone& zone, DateTime local);

}  // namespace engine
