/*
 * Keeps track of where the listener and the voices are, and turns such positions into left and
 * right gains. The behaviours push their object's position to the device in Update, and the device
 * just remembers the latest ones. A voice's handle lives from Play to Stop, with 0 meaning none,
 * and Stop also drops the remembered position.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/engine.h"

namespace engine {

AudioVoice::~AudioVoice() = default;

namespace {

// Distance at which a fully placed voice has faded to half.
constexpr float kHalfGainDistance = 120.0F;

}  // namespace

// A voice 120 units straight to the right at blend 1 has pan 1, fade 0.5 and angle pi/2, giving
// left 0 and right about 0.71. At blend 0.5 the same voice gives 0.5 and about 0.85.
StereoGains SpatialGains(const Listener& listener, glm::vec3 position, float fSpatialBlend) {
  // std::clamp would let a NaN through into both gains, so it counts as flat.
  const float blend = std::isnan(fSpatialBlend) ? 0.0F : std::clamp(fSpatialBlend, 0.0F, 1.0F);
  const glm::vec3 offset = position - listener.position;
  const float distance = glm::length(offset);
  // At zero distance there is no direction to divide out, so the voice sits in the middle.
  const float pan =
      distance > 0.0F ? glm::clamp(glm::dot(offset / distance, glm::normalize(listener.right)), -1.0F, 1.0F) : 0.0F;
  const float fade = kHalfGainDistance / (kHalfGainDistance + distance);
  // Equal-power panning keeps a voice crossing the middle at the same loudness.
  const float angle = (pan + 1.0F) * 0.25F * glm::pi<float>();
  // The root of two brings a centred voice to exactly the fade on both sides, as cos(pi/4) times
  // it is 1. Near the listener and off to one side the product can pass 1, hence the cap below.
  const float placedLeft = std::cos(angle) * std::sqrt(2.0F) * fade;
  const float placedRight = std::sin(angle) * std::sqrt(2.0F) * fade;
  return {std::min(1.0F, (1.0F - blend) + blend * placedLeft), std::min(1.0F, (1.0F - blend) + blend * placedRight)};
}

void AudioListener::Update() {
  const glm::mat4 world = GetGameObject().WorldMatrix();
  // Column 3 of the world matrix is the position and column 0 the object's x axis; normalizing
  // takes out its scale.
  GetEngine().GetAudio().SetListener({glm::vec3(world[3]), glm::normalize(glm::vec3(world[0]))});
}

void AudioDevice::SetVoicePosition(VoiceHandle voice, glm::vec3 position) {
  // A wrong guess costs only a search from the front, and a voice not found there is appended.
  std::size_t at = m_nNextPlaced < m_voicePositions.size() && m_voicePositions[m_nNextPlaced].voice == voice
                       ? m_nNextPlaced
                       : 0;
  while (at < m_voicePositions.size() && m_voicePositions[at].voice != voice) ++at;
  if (at == m_voicePositions.size()) m_voicePositions.push_back({voice, position});
  m_voicePositions[at].position = position;
  m_nNextPlaced = at + 1;
}

const glm::vec3* AudioDevice::FindVoicePosition(VoiceHandle voice) const {
  for (const PlacedVoice& placed : m_voicePositions) {
    if (placed.voice == voice) return &placed.position;
  }
  return nullptr;
}

void AudioDevice::ForgetVoicePosition(VoiceHandle voice) {
  // Erasing may leave m_nNextPlaced at another voice or past the end; SetVoicePosition checks both
  // before using it.
  std::erase_if(m_voicePositions, [voice](const PlacedVoice& placed) { return placed.voice == voice; });
}

void AudioVoice::Play() {
  Stop();
  m_voice = GetEngine().GetAudio().StartVoice(m_settings);
  // Places the voice right away instead of leaving it unplaced until the next frame.
  Update();
}

void AudioVoice::Update() {
  if (m_voice == 0 || m_settings.fSpatialBlend <= 0.0F) return;
  GetEngine().GetAudio().SetVoicePosition(m_voice, GetGameObject().GetWorldPosition());
}

void AudioVoice::PlayOneShot(const AudioClip& clip, float fVolume) {
  GetEngine().GetAudio().PlayOneShot(clip, fVolume * m_settings.fVolume);
}

void AudioVoice::Stop() {
  if (m_voice == 0) return;
  AudioDevice& audio = GetEngine().GetAudio();
  audio.StopVoice(m_voice);
  audio.ForgetVoicePosition(m_voice);
  m_voice = 0;
}

// A voice that ran out by itself keeps its handle until Stop, so the device has to be asked as
// well.
bool AudioVoice::IsPlaying() const { return m_voice != 0 && GetEngine().GetAudio().IsVoicePlaying(m_voice); }

void AudioVoice::Start() {
  if (m_bPlayOnLoad) Play();
}

}  // namespace engine
