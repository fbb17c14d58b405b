#include "engine/headless/recording_audio.h"

#include <algorithm>

namespace engine {

AudioClip RecordingAudio::LoadClip(const std::string& path) {
  m_events.push_back({Kind::Load, path});
  return AudioClip{path};
}

void RecordingAudio::PlayOneShot(const AudioClip& clip, float fVolume) {
  if (!clip.IsValid()) return;
  m_events.push_back({Kind::OneShot, clip.path, fVolume});
}

VoiceHandle RecordingAudio::StartVoice(const VoiceSettings& settings) {
  const VoiceHandle voice = m_nNextVoice++;
  if (!settings.clip.IsValid()) return voice;
  m_events.push_back({Kind::VoiceStart, settings.clip.path, settings.fVolume, settings.bLoop});
  // A clip that does not loop is over at once: there is no time in a recording.
  if (settings.bLoop) {
    m_playing.insert(voice);
    m_voicePaths.emplace(voice, settings.clip.path);
  }
  return voice;
}

void RecordingAudio::StopVoice(VoiceHandle voice) {
  if (m_playing.erase(voice) == 0) return;
  auto it = std::find_if(m_voicePaths.begin(), m_voicePaths.end(), [voice](const auto& entry) { return entry.first == voice; });
  m_events.push_back({Kind::VoiceStop, it == m_voicePaths.end() ? std::string() : it->second});
  if (it != m_voicePaths.end()) m_voicePaths.erase(it);
}

}  // namespace engine
