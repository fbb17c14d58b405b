#pragma once

#include "engine/device/clock.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"

namespace engine {

// The real clock of the machine, in the zone the process runs in, optionally
// set ahead or back by a fixed span: a date chosen at launch that then runs
// on as the machine's clock does.
class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
  void SetOffset(TimeSpan offset) { m_offset = offset; }

 private:
  SystemZone m_zone;
  TimeSpan m_offset;
};

}  // namespace engine
