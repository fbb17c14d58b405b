#pragma once

#include <string_view>

namespace sound {

// How loud the player wants the music and the effects, in per cent of the
// loudness they were made at; 0 is silent.
struct Volumes {
  int nMusic = 100;
  int nEffects = 100;
};

// The factor, 0 to 1, that the mixer plays a clip at: the music by its
// volume, every other clip by the effects'. The clips keep the loudness
// they were made at, so a change of the volumes is heard at once, on the
// voices playing too.
float GainOf(const Volumes& volumes, std::string_view path);

}  // namespace sound
