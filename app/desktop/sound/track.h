#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/desktop/sound/synth.h"
#include "engine/render/asset_catalogue.h"

namespace sound {

enum class Wave { Sine, Square, Saw, Triangle };

// One cycle of a wave at `phase` (cycles; only the fraction counts).
float Oscillate(Wave wave, float phase);

// A clip being built in floating point, sound over sound.
class Track {
 public:
  explicit Track(float seconds);

  // A tone gliding from one pitch to another, rising over `attack` seconds
  // and fading exponentially.
  Track& Tone(float at, float seconds, float fromHz, float toHz, Wave wave, float volume, float decay = 4.0F,
              float attack = 0.005F);
  // Noise through a one-pole low-pass whose cut-off glides; `pulseHz` mixes in
  // a pulsing amplitude (an engine's firing, a rattle).
  Track& Noise(float at, float seconds, float fromCutoff, float toCutoff, float volume, float decay = 4.0F,
               float pulseHz = 0.0F);
  // Whatever rings on past `seconds` is laid over the start and the track
  // cut there, so that it plays round without a seam.
  Track& Loop(float seconds);

  engine::PcmClip Finish() const;

 private:
  void ForSpan(float at, float seconds, const std::function<void(float, float&)>& write);
  float NextNoise();

  std::vector<float> m_samples;
  std::uint32_t m_nNoise = 0x9E3779B9U;
};

}  // namespace sound
