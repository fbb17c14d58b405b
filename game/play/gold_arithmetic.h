#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/data/account/encoded_amount.h"

namespace game {

// Gold arithmetic of the play scene. Balances stop at the ends of int64
// instead of wrapping round (SaturatingAdd and SaturatingSub come from the
// account's amounts): a balance that overflows into a negative number would
// be plainly wrong.

constexpr std::int64_t kMaxGold = std::numeric_limits<std::int64_t>::max();

inline std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? kMaxGold : std::numeric_limits<std::int64_t>::min();
}

// Truncation toward zero, as a cast would do it, but defined for every
// double: out-of-range values stop at the ends and not-a-number gives 0.
inline std::int64_t TruncateToGold(double fValue) {
  constexpr double kTop = 9223372036854775808.0;  // 2^63, the first double past the range
  if (std::isnan(fValue)) return 0;
  if (fValue >= kTop) return kMaxGold;
  if (fValue <= -kTop) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(fValue);
}

}  // namespace game
