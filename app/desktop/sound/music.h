#pragma once

#include "engine/render/asset_catalogue.h"

namespace sound {

// The music loop of the play scenes: a few bars that play round without a
// seam, the same samples on every run.
engine::PcmClip MusicLoop();

}  // namespace sound
