#include "engine/device/system_clock.h"

#include <chrono>
#include <ratio>

namespace engine {

DateTime SystemClock::Now() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
  // system_clock counts from 1970-01-01 UTC; floor keeps instants before it
  // on the right tick.
  const Ticks sinceEpoch =
      std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return LocalTimeAt(m_zone, sinceEpoch.count() + m_offset.Ticks());
}

}  // namespace engine
