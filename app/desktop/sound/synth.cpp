// The game's sounds, each a few oscillators and noise over a fraction of a
// second, and its music.

#include "app/desktop/sound/synth.h"

#include "app/desktop/sound/music.h"
#include "app/desktop/sound/track.h"
#include "game/play/engine_hum.h"
#include "game/presentation/background_music.h"

namespace sound {
namespace {

// Notes of an arpeggio, each ringing on under the next.
Track Arpeggio(std::initializer_list<float> notes, float step, float ring, Wave wave, float volume) {
  // Room for every note to ring out: three notes at a step of 0.07 with a ring of 0.35 make 0.56
  // seconds, and the last one runs from 0.14 to 0.49.
  Track track(step * static_cast<float>(notes.size()) + ring);
  float at = 0.0F;
  for (const float hz : notes) {
    // Each note gets its octave at 0.3 of the volume, a sine whatever `wave` is.
    track.Tone(at, ring, hz, hz, wave, volume, 5.0F).Tone(at, ring, hz * 2.0F, hz * 2.0F, Wave::Sine, volume * 0.3F, 7.0F);
    at += step;
  }
  return track;
}

// A saw glides between the two pitches with a square an octave below it and noise on top. The
// noise's last argument follows the starting pitch: 90 Hz gives 22.5.
Track Engine(float seconds, float fromHz, float toHz, float volume) {
  Track track(seconds);
  track.Tone(0.0F, seconds, fromHz, toHz, Wave::Saw, volume * 0.5F, 1.5F)
      .Tone(0.0F, seconds, fromHz * 0.5F, toHz * 0.5F, Wave::Square, volume * 0.35F, 1.5F)
      .Noise(0.0F, seconds, 300.0F, 600.0F, volume * 0.25F, 1.5F, fromHz * 0.25F);
  return track;
}

// `pitch` scales the squeal and leaves the noise alone: 0.85 turns 1100 to 900 Hz into 935 to 765
// Hz.
Track Skid(float pitch) {
  Track track(0.55F);
  track.Noise(0.0F, 0.55F, 2500.0F, 1800.0F, 0.25F, 2.5F)
      .Tone(0.0F, 0.55F, 1100.0F * pitch, 900.0F * pitch, Wave::Triangle, 0.18F, 2.5F);
  return track;
}

// The engines on the track heard from the stands: a low drone with a slow
// beat of two close pitches and a rumble, as a loop of whole cycles.
Track EngineHumLoop() {
  // Whole cycles of every pitch and pulse in the loop, and no fade in or out,
  // so that it joins itself without a click.
  constexpr float kSeconds = 2.0F;
  // Given to the three tones as their attack, short enough that the start of each round is not
  // heard as a fade.
  constexpr float kNoAttack = 0.0001F;
  Track track(kSeconds);
  // Over two seconds the pitches make 110, 115 and 220 cycles and the noise 27 pulses, all whole.
  // A new pitch or length must keep that, or the wave jumps at the seam. 55 against 57.5 Hz beats
  // 2.5 times a second, five beats a loop.
  track.Tone(0.0F, kSeconds, 55.0F, 55.0F, Wave::Saw, 0.22F, 0.0F, kNoAttack)
      .Tone(0.0F, kSeconds, 57.5F, 57.5F, Wave::Triangle, 0.25F, 0.0F, kNoAttack)
      .Tone(0.0F, kSeconds, 110.0F, 110.0F, Wave::Square, 0.06F, 0.0F, kNoAttack)
      .Noise(0.0F, kSeconds, 250.0F, 250.0F, 0.2F, 0.0F, 13.5F);
  return track;
}

}  // namespace

// Builds every clip anew on each call and keys it by its path. std::less<> lets a caller look one
// up by a string view or literal without making a std::string.
std::map<std::string, engine::PcmClip, std::less<>> SynthesiseClips() {
  std::map<std::string, engine::PcmClip, std::less<>> clips;
  // The chained calls below draw into a temporary Track, which lives until `add` returns; Finish
  // has made the clip by then. A name used twice would replace the earlier clip.
  auto add = [&clips](const char* name, const Track& track) { clips[std::string("Sound/") + name] = track.Finish(); };

  add("snd_goal", Arpeggio({1318.5F, 1975.5F}, 0.08F, 0.3F, Wave::Sine, 0.35F));
  add("snd_run_01", Engine(0.9F, 90.0F, 170.0F, 0.45F));
  add("snd_run_02", Engine(0.9F, 110.0F, 210.0F, 0.45F));
  add("snd_skid_01", Skid(1.0F));
  add("snd_skid_02", Skid(0.85F));
  add("snd_skid_03", Skid(1.2F));
  add("snd_merge", Arpeggio({523.3F, 659.3F, 784.0F}, 0.07F, 0.35F, Wave::Triangle, 0.35F));
  add("snd_movecar", Track(0.22F).Noise(0.0F, 0.22F, 400.0F, 2500.0F, 0.3F, 3.0F));
  add("snd_quickbuycar", Track(0.5F)
                             .Noise(0.0F, 0.05F, 5000.0F, 3000.0F, 0.4F, 3.0F)
                             .Tone(0.04F, 0.4F, 1568.0F, 1568.0F, Wave::Sine, 0.3F, 5.0F)
                             .Tone(0.12F, 0.38F, 2093.0F, 2093.0F, Wave::Sine, 0.3F, 5.0F));
  // Both tones climb an octave and stay a fifth apart, 880 to 1320 and 1760 to 2640 Hz, and both
  // end at 0.56 seconds.
  add("snd_boxopen", Track(0.6F)
                         .Noise(0.0F, 0.08F, 1200.0F, 300.0F, 0.5F, 4.0F)
                         .Tone(0.06F, 0.5F, 880.0F, 1760.0F, Wave::Sine, 0.25F, 4.0F)
                         .Tone(0.16F, 0.4F, 1320.0F, 2640.0F, Wave::Sine, 0.2F, 4.0F));
  add("snd_trashcan", Track(0.5F)
                          .Tone(0.0F, 0.25F, 120.0F, 60.0F, Wave::Sine, 0.6F, 6.0F)
                          .Noise(0.02F, 0.45F, 3000.0F, 1500.0F, 0.25F, 4.0F, 28.0F));
  // The pulsed noise lasts until 0.35 and the engine tones enter at 0.3, so the two overlap
  // without a gap; the tones then fill the track to 1.2 seconds.
  add("snd_startengine", Track(1.2F)
                             .Noise(0.0F, 0.35F, 800.0F, 800.0F, 0.3F, 0.5F, 14.0F)
                             .Tone(0.3F, 0.9F, 70.0F, 190.0F, Wave::Saw, 0.35F, 1.8F)
                             .Tone(0.3F, 0.9F, 35.0F, 95.0F, Wave::Square, 0.25F, 1.8F));
  add("snd_stopcar", Track(0.7F)
                         .Tone(0.0F, 0.7F, 170.0F, 60.0F, Wave::Saw, 0.3F, 3.0F)
                         .Noise(0.0F, 0.4F, 2000.0F, 1200.0F, 0.15F, 3.0F));
  add("snd_levelup", Arpeggio({523.3F, 659.3F, 784.0F, 1046.5F}, 0.11F, 0.55F, Wave::Square, 0.22F));
  // The fifth note starts at 0.24 while the first rings until 0.6, so all five sound together in
  // between.
  add("snd_mergeevent", Arpeggio({659.3F, 830.6F, 987.8F, 1318.5F, 1661.2F}, 0.06F, 0.6F, Wave::Triangle, 0.3F));
  add("snd_lightning", Track(0.9F).Noise(0.0F, 0.9F, 6000.0F, 200.0F, 0.7F, 5.0F).Tone(0.0F, 0.6F, 60.0F, 40.0F,
                                                                                          Wave::Sine, 0.5F, 3.0F));
  add("snd_turbo", Track(0.8F).Noise(0.0F, 0.8F, 300.0F, 5000.0F, 0.4F, 1.5F).Tone(0.0F, 0.8F, 200.0F, 800.0F,
                                                                                     Wave::Saw, 0.15F, 1.5F));
  // Two separate beeps, the second lower: the first ends at 0.14 and 0.03 seconds of silence
  // follow.
  add("snd_ui_msg_error", Track(0.35F)
                              .Tone(0.0F, 0.14F, 196.0F, 196.0F, Wave::Square, 0.25F, 2.0F)
                              .Tone(0.17F, 0.16F, 165.0F, 165.0F, Wave::Square, 0.25F, 2.0F));
  add("snd_ui_msg_gold", Arpeggio({1567.9F, 2093.0F, 2637.0F}, 0.06F, 0.3F, Wave::Sine, 0.3F));
  // The settings screen plays this clip by its path after a change of the effects volume, so a new
  // name has to be changed there too.
  add("snd_ui_button", Track(0.07F).Tone(0.0F, 0.07F, 1200.0F, 900.0F, Wave::Triangle, 0.35F, 6.0F));
  add("snd_ui_close", Track(0.1F).Tone(0.0F, 0.1F, 900.0F, 500.0F, Wave::Triangle, 0.35F, 5.0F));
  // These two loops take their keys from the classes in the game and bypass `add`. MusicLoop
  // returns a finished clip, while EngineHumLoop returns a Track that still needs Finish.
  clips[game::BackgroundMusic::BGM_CLIP] = MusicLoop();
  clips[game::EngineHum::HUM_CLIP] = EngineHumLoop().Finish();
  return clips;
}

}  // namespace sound
