#include "engine/headless/fake_clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The clock stays within the instants whose wall time lies in the DateTime
// range for any real zone; that also keeps every step far from overflow.
constexpr std::int64_t kMargin = 2 * DateTime::kTicksPerDay;
constexpr std::int64_t kEarliest = -DateTime::kUnixEpochTicks - kMargin;
constexpr std::int64_t kLatest = DateTime::kMaxTicks - DateTime::kUnixEpochTicks + kMargin;

std::int64_t ClampInstant(std::int64_t utcTicks) {
  return std::clamp(utcTicks, kEarliest, kLatest);
}

std::shared_ptr<const TimeZone> ZoneOrUtc(std::shared_ptr<const TimeZone> zone) {
  if (zone) {
    return zone;
  }
  return std::make_shared<const FixedOffsetZone>(0);
}

}  // namespace

FakeClock::FakeClock(std::shared_ptr<const TimeZone> zone, std::int64_t utcTicksSinceUnixEpoch)
    : m_zone(ZoneOrUtc(std::move(zone))), m_nUtcTicks(ClampInstant(utcTicksSinceUnixEpoch)) {}

void FakeClock::Advance(double seconds) {
  if (seconds > 0.0) {
    Step(seconds);
  }
}

void FakeClock::Jump(double seconds) { Step(seconds); }

bool FakeClock::SetLocal(DateTime local) {
  if (local.Kind() == DateTimeKind::Utc) {
    return false;
  }
  m_nUtcTicks = ClampInstant(UtcTicksFromLocal(*m_zone, local));
  m_fCarriedTicks = 0.0;
  return true;
}

DateTime FakeClock::Now() const { return LocalTimeAt(*m_zone, m_nUtcTicks); }

void FakeClock::Step(double seconds) {
  if (!std::isfinite(seconds)) {
    return;
  }
  constexpr auto kSpan = static_cast<double>(kLatest - kEarliest);
  const double exact = seconds * static_cast<double>(DateTime::kTicksPerSecond) + m_fCarriedTicks;
  const double rounded = std::round(exact);
  const double whole = std::clamp(rounded, -kSpan, kSpan);
  // A step past the whole range just pins the clock to an end; its fraction
  // means nothing then.
  m_fCarriedTicks = whole == rounded ? exact - rounded : 0.0;
  m_nUtcTicks = ClampInstant(m_nUtcTicks + static_cast<std::int64_t>(whole));
}

}  // namespace engine
