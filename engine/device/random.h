#pragma once

#include <cstdint>

namespace engine {

// The game's only source of chance: a seeded generator with the same stream
// on every machine (xoshiro256**), so a seed replays a whole game.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  // Whole numbers: min inclusive, max exclusive; min when the range is empty.
  int Range(int min, int max);
  // Real numbers: both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value();

  // The mappings behind Value and Range(float), open so that their ends can
  // be checked without waiting for the generator to hit them: the top 24 bits
  // over 2^24 - 1 steps; and `unit` of the way from min to max, exactly min
  // at 0 and max at 1, never outside, even when max - min is not a float.
  static float UnitFromBits(std::uint64_t bits);
  static float Between(float min, float max, float unit);

 private:
  std::uint64_t Next();
  std::uint64_t m_state[4] = {};
};

}  // namespace engine
