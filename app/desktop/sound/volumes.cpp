#include "app/desktop/sound/volumes.h"

#include <algorithm>
#include <cstdint>

#include "game/presentation/background_music.h"

namespace sound {
namespace {

void Scale(engine::PcmClip& clip, int nPercent) {
  const int percent = std::clamp(nPercent, 0, 100);
  if (percent == 100) return;
  for (std::int16_t& sample : clip.samples) sample = static_cast<std::int16_t>(sample * percent / 100);
}

}  // namespace

void ApplyVolumes(std::map<std::string, engine::PcmClip, std::less<>>& clips, const Volumes& volumes) {
  for (auto& [path, clip] : clips) {
    Scale(clip, path == game::BackgroundMusic::BGM_CLIP ? volumes.nMusic : volumes.nEffects);
  }
}

}  // namespace sound
