// The player's volumes on the real mixer, over SDL's dummy audio driver: a
// change is heard at once on the voices that play, and on every voice after.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/settings_screen.h"
#include "engine/sdl/sdl_audio.h"
#include "game/presentation/background_music.h"

namespace desktop {
namespace {

// A second of a quiet square wave: long enough to be playing when looked at.
engine::PcmClip Tone() {
  engine::PcmClip clip;
  for (int i = 0; i < clip.sampleRate; ++i) clip.samples.push_back(static_cast<std::int16_t>(i % 100 < 50 ? 800 : -800));
  return clip;
}

// The mixer volume (0 to 128) of each channel that plays, by channel: the
// mixer gives a new voice the lowest free channel.
std::vector<int> PlayingVolumes() {
  std::vector<int> volumes;
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel) != 0) volumes.push_back(Mix_Volume(channel, -1));
  }
  return volumes;
}

class MixerVolumesTest : public testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    catalogue.clips[game::BackgroundMusic::BGM_CLIP] = Tone();
    catalogue.clips["Sound/snd_goal"] = Tone();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  engine::AssetCatalogue catalogue;
};

TEST_F(MixerVolumesTest, AChangeReachesTheVoicesPlayingAndThoseAfter) {
  engine::sdl::SdlAudio mixer(catalogue);
  const engine::VoiceHandle music = mixer.StartVoice({mixer.LoadClip(game::BackgroundMusic::BGM_CLIP), true, 1.0F, 0.0F});
  static_cast<void>(mixer.StartVoice({mixer.LoadClip("Sound/snd_goal"), true, 0.5F, 0.0F}));
  if (!mixer.IsVoicePlaying(music)) GTEST_SKIP() << "no mixer: " << SDL_GetError();
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME / 2}));

  HearVolumes(mixer, {50, 20});
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME / 10}))
      << "each voice at its own volume times the player's";
  mixer.PlayOneShot(mixer.LoadClip("Sound/snd_goal"), 1.0F);
  EXPECT_EQ(PlayingVolumes().back(), MIX_MAX_VOLUME / 5) << "a voice started after the change";

  HearVolumes(mixer, {0, 100});
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME}));
  HearVolumes(mixer, {100, 100});
  EXPECT_EQ(PlayingVolumes().front(), MIX_MAX_VOLUME) << "silenced music comes back";
}

}  // namespace
}  // namespace desktop
