#pragma once

#include "engine/device/clock.h"
#include "engine/time/time_zone.h"

namespace engine {

// The real clock of the machine, in the zone the process runs in.
class SystemClock final : public Clock {
 public:
  DateTime Now() const override;

 private:
  SystemZone m_zone;
};

}  // namespace engine
