#include "engine/device/random.h"

#include <bit>
#include <cmath>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31U);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (auto& word : m_state) word = SplitMix64(seed);
}

std::uint64_t Random::Next() {
  const std::uint64_t result = std::rotl(m_state[1] * 5U, 7) * 9U;
  const std::uint64_t shifted = m_state[1] << 17U;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= shifted;
  m_state[3] = std::rotl(m_state[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely whatever the span.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::UnitFromBits(std::uint64_t bits) {
  // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  constexpr float kSteps = static_cast<float>((1U << 24U) - 1U);
  return static_cast<float>(bits >> 40U) / kSteps;
}

float Random::Value() { return UnitFromBits(Next()); }

// min + (max - min) * unit can overshoot max by a rounding step, and is not
// a number when max - min overflows; std::lerp is exact at both ends.
float Random::Between(float min, float max, float unit) { return std::lerp(min, max, unit); }

float Random::Range(float min, float max) { return Between(min, max, Value()); }

}  // namespace engine
