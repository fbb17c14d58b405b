#include "engine/audio/audio.h"

#include "engine/engine.h"

namespace engine {

AudioVoice::~AudioVoice() = default;

void AudioVoice::Play() {
  Stop();
  m_voice = GetEngine().GetAudio().StartVoice(m_settings);
}

void AudioVoice::PlayOneShot(const AudioClip& clip, float fVolume) {
  GetEngine().GetAudio().PlayOneShot(clip, fVolume * m_settings.fVolume);
}

void AudioVoice::Stop() {
  if (m_voice == 0) return;
  GetEngine().GetAudio().StopVoice(m_voice);
  m_voice = 0;
}

bool AudioVoice::IsPlaying() const { return m_voice != 0 && GetEngine().GetAudio().IsVoicePlaying(m_voice); }

void AudioVoice::Start() {
  if (m_bPlayOnLoad) Play();
}

}  // namespace engine
