#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace sound {

// How loud the player wants the music and the effects, in per cent of the
// loudness they were made at; 0 is silent.
struct Volumes {
  int nMusic = 100;
  int nEffects = 100;
};

// Scales the music by its volume and every other clip by the effects'. The
// mixer plays every clip at the loudness it holds, so this is where the
// player's choice takes effect, once at start.
void ApplyVolumes(std::map<std::string, engine::PcmClip, std::less<>>& clips, const Volumes& volumes);

}  // namespace sound
