#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// Audio without a sound card: every call is kept, so tests can ask which
// sounds played, in what order, how loud.
class RecordingAudio : public AudioDevice {
 public:
  enum class Kind { Load, OneShot, VoiceStart, VoiceStop };
  struct Event {
    Kind kind;
    std::string path;
    float fVolume = 0.0F;
    bool bLoop = false;
  };

  AudioClip LoadClip(const std::string& path) override;
  void PlayOneShot(const AudioClip& clip, float fVolume) override;
  VoiceHandle StartVoice(const VoiceSettings& settings) override;
  void StopVoice(VoiceHandle voice) override;
  bool IsVoicePlaying(VoiceHandle voice) const override { return m_playing.contains(voice); }

  const std::vector<Event>& Events() const { return m_events; }
  void ClearEvents() { m_events.clear(); }

 private:
  std::vector<Event> m_events;
  std::set<VoiceHandle> m_playing;
  std::set<std::pair<VoiceHandle, std::string>> m_voicePaths;
  VoiceHandle m_nNextVoice = 1;
};

}  // namespace engine
