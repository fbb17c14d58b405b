#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace engine {

// A sound loaded by resource path ("Sound/snd_goal"). An empty path is the
// null clip, which plays nothing.
struct AudioClip {
  std::string path;
  bool IsValid() const { return !path.empty(); }
};

struct VoiceSettings {
  AudioClip clip;
  bool bLoop = false;
  float fVolume = 1.0F;
  float fSpatialBlend = 0.0F;  // 0 = flat, 1 = fully placed in the world
};

using VoiceHandle = std::uint64_t;

// The back end's mixer. The headless one records every call.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual AudioClip LoadClip(const std::string& path) = 0;
  virtual void PlayOneShot(const AudioClip& clip, float fVolume) = 0;
  virtual VoiceHandle StartVoice(const VoiceSettings& settings) = 0;
  virtual void StopVoice(VoiceHandle voice) = 0;
  virtual bool IsVoicePlaying(VoiceHandle voice) const = 0;
};

// A voice attached to an object: one clip with loop, volume and spatial blend;
// with play-on-load it starts by itself when its object starts.
class AudioVoice : public Behaviour {
 public:
  using Behaviour::Behaviour;
  ~AudioVoice() override;

  VoiceSettings& Settings() { return m_settings; }
  const VoiceSettings& Settings() const { return m_settings; }
  void SetPlayOnLoad(bool bPlayOnLoad) { m_bPlayOnLoad = bPlayOnLoad; }

  void Play();
  void PlayOneShot(const AudioClip& clip, float fVolume = 1.0F);
  void Stop();
  bool IsPlaying() const;

  void Start() override;
  void OnDestroy() override { Stop(); }

 private:
  VoiceSettings m_settings;
  bool m_bPlayOnLoad = false;
  VoiceHandle m_voice = 0;
};

}  // namespace engine
