// The building blocks of the synthesised sounds: oscillators, filtered noise
// and a clip assembled from them in floating point.

#include "app/desktop/sound/track.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sound {
namespace {

constexpr float kTwoPi = 2.0F * glm::pi<float>();

}  // namespace

float Oscillate(Wave wave, float phase) {
  // Keeping the fraction lets a caller pass a phase that grows without end: 2.25 gives t = 0.25,
  // where the sine peaks.
  const float t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * t);
    case Wave::Square:
      return t < 0.5F ? 0.6F : -0.6F;
    case Wave::Saw:
      return 2.0F * t - 1.0F;
    case Wave::Triangle:
      // Climbs from -1 at t = 0 to 1 at t = 0.5 and falls back.
      return 1.0F - 4.0F * std::abs(t - 0.5F);
  }
  return 0.0F;
}

Track::Track(float seconds) : m_samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0F) {}

Track& Track::Tone(float at, float seconds, float fromHz, float toHz, Wave wave, float volume, float decay,
                   float attack) {
  double phase = 0.0;
  ForSpan(at, seconds, [&](float t, float& sample) {
    const float hz = fromHz + (toHz - fromHz) * (t / seconds);
    // The phase is summed from the pitch of the moment; multiplying a gliding hz by t would bend
    // the glide away from the pitches asked for.
    phase += static_cast<double>(hz) / kSampleRate;
    const float envelope = std::min(1.0F, t / attack) * std::exp(-decay * t / seconds);
    sample += volume * envelope * Oscillate(wave, static_cast<float>(phase));
  });
  return *this;
}

Track& Track::Noise(float at, float seconds, float fromCutoff, float toCutoff, float volume, float decay,
                    float pulseHz) {
  float low = 0.0F;
  ForSpan(at, seconds, [&](float t, float& sample) {
    const float cutoff = fromCutoff + (toCutoff - fromCutoff) * (t / seconds);
    // Turns the cut-off into the filter's step: 1000 Hz gives about 0.25, so `low` moves a quarter
    // of the way to the new noise value.
    const float k = 1.0F - std::exp(-kTwoPi * cutoff / kSampleRate);
    low += k * (NextNoise() - low);
    const float pulse = pulseHz > 0.0F ? 0.5F + 0.5F * std::sin(kTwoPi * pulseHz * t) : 1.0F;
    const float envelope = std::min(1.0F, t * 300.0F) * std::exp(-decay * t / seconds);
    sample += volume * envelope * pulse * low * 3.0F;
  });
  return *this;
}

Track& Track::Loop(float seconds) {
  const auto length = static_cast<std::size_t>(seconds * kSampleRate);
  // A tail longer than one round folds over more than once.
  for (std::size_t i = length; i < m_samples.size(); ++i) m_samples[i % length] += m_samples[i];
  m_samples.resize(length, 0.0F);
  return *this;
}

engine::PcmClip Track::Finish() const {
  engine::PcmClip clip{kSampleRate, {}};
  clip.samples.reserve(m_samples.size());
  // A soft limit: loud overlaps round off instead of wrapping.
  for (const float sample : m_samples) {
    // tanh stays within -1 to 1, so the result fits 16 bits: a sum of 1.0 becomes 22847.
    clip.samples.push_back(static_cast<std::int16_t>(std::tanh(sample) * 30000.0F));
  }
  return clip;
}

void Track::ForSpan(float at, float seconds, const std::function<void(float, float&)>& write) {
  const auto first = static_cast<std::size_t>(at * kSampleRate);
  const auto count = static_cast<std::size_t>(seconds * kSampleRate);
  // `t` counts from the start of the span, and samples past the end of the track are dropped.
  for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
    write(static_cast<float>(i) / kSampleRate, m_samples[first + i]);
  }
}

float Track::NextNoise() {
  // A xorshift step: a state other than zero stays so, and the fixed first state makes the noise
  // repeatable.
  m_nNoise ^= m_nNoise << 13U;
  m_nNoise ^= m_nNoise >> 17U;
  m_nNoise ^= m_nNoise << 5U;
  return static_cast<float>(m_nNoise) / 2147483648.0F - 1.0F;
}

}  // namespace sound
