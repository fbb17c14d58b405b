/*
 * Picks the music or effects percentage by the clip's path and clamps it, so 150 plays at 1.0.
 */
#include "app/desktop/sound/volumes.h"

#include <algorithm>

#include "game/presentation/background_music.h"

namespace sound {

float GainOf(const Volumes& volumes, std::string_view path) {
  const int nPercent = path == game::BackgroundMusic::BGM_CLIP ? volumes.nMusic : volumes.nEffects;
  return static_cast<float>(std::clamp(nPercent, 0, 100)) / 100.0F;
}

}  // namespace sound
