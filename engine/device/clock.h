#pragma once

#include "engine/time/date_time.h"

namespace engine {

// The device's local date and time, as the game compares its timers with.
class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall time: kind Local, or LocalAmbiguousDst on the first pass of a
  // repeated hour.
  virtual DateTime Now() const = 0;
};

}  // namespace engine
