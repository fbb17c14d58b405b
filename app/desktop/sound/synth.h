#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace sound {

constexpr int kSampleRate = 22050;

// Every clip the game names ("Sound/snd_goal", ...), made by a few
// oscillators and a noise source; the same samples on every run.
std::map<std::string, engine::PcmClip, std::less<>> SynthesiseClips();

}  // namespace sound
