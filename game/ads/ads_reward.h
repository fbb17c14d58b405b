#pragma once

#include <cstdint>

namespace game {

// What a rewarded video pays for. The number travels with the request and is
// also what the server is told of a watched video.
enum class ADS_REWARD : std::int32_t {
  e_NONE = 0,
  e_GOLD = 1,
  e_CASH = 2,
  e_TURBO = 3,
  e_HELICOPTER = 4,
  e_OFF2XPROFIT = 5,
  e_FREECAR = 6,
  e_EVENT = 7
};

}  // namespace game
