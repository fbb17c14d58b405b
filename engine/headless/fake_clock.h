#pragma once

#include <cstdint>
#include <memory>

#include "engine/device/clock.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"

namespace engine {

// A clock that moves only when told to, for tests and the simulator. It keeps
// a UTC instant in whole ticks and shows it through a time zone, so runs that
// step it the same way read the same times, daylight-saving changes included.
class FakeClock final : public Clock {
 public:
  // A null zone means UTC.
  FakeClock(std::shared_ptr<const TimeZone> zone, std::int64_t utcTicksSinceUnixEpoch);

  // One frame's time. Each step is rounded to whole ticks, and the part lost
  // to rounding is carried into the next step, so that 60 frames of 1/60 s
  // move the clock by exactly one second however long the run. Frame time
  // never runs backwards: negative and non-finite steps are ignored.
  void Advance(double seconds);
  // Moves the clock by any amount, backwards too (a player setting the
  // device's clock back); rounded like Advance. Non-finite amounts are ignored.
  void Jump(double seconds);
  // Sets the clock to show `local`; see UtcTicksFromLocal for the repeated and
  // the skipped hour (an Unspecified reading, as parsed from text, takes the
  // first pass; a skipped one lands after the gap). False, and the clock
  // unchanged, for a UTC time, which is not a reading of this clock.
  bool SetLocal(DateTime local);

  DateTime Now() const override;
  // Kept within a couple of days either side of the DateTime range.
  std::int64_t UtcTicksSinceUnixEpoch() const { return m_nUtcTicks; }

 private:
  void Step(double seconds);

  std::shared_ptr<const TimeZone> m_zone;
  std::int64_t m_nUtcTicks;
  double m_fCarriedTicks = 0.0;
};

}  // namespace engine
