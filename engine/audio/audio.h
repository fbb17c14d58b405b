#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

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

// Where the sound is heard from: a position and the direction to the right
// of the listener, in world units.
struct Listener {
  glm::vec3 position{0.0F};
  glm::vec3 right{1.0F, 0.0F, 0.0F};
};

// The back end's mixer. The headless one records every call. Every mixer
// keeps the listener and the voices' positions, so any back end (and a test)
// reads them the same way.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  void SetListener(const Listener& listener) { m_listener = listener; }
  const Listener& GetListener() const { return m_listener; }
  void SetVoicePosition(VoiceHandle voice, glm::vec3 position);
  // Where the voice was last placed; none for a flat voice or one never placed.
  const glm::vec3* FindVoicePosition(VoiceHandle voice) const;
  void ForgetVoicePosition(VoiceHandle voice);

  virtual AudioClip LoadClip(const std::string& path) = 0;
  virtual void PlayOneShot(const AudioClip& clip, float fVolume) = 0;
  virtual VoiceHandle StartVoice(const VoiceSettings& settings) = 0;
  virtual void StopVoice(VoiceHandle voice) = 0;
  virtual bool IsVoicePlaying(VoiceHandle voice) const = 0;

 private:
  Listener m_listener;
  // Few voices live at once and they come and go with every lap: a flat list
  // that keeps its room places them without touching the heap.
  struct PlacedVoice {
    VoiceHandle voice;
    glm::vec3 position;
  };
  std::vector<PlacedVoice> m_voicePositions;
  // The voices are placed in the same order every frame, so the one after
  // the last placed is looked at first.
  std::size_t m_nNextPlaced = 0;
};

// The left and right gains of a voice at `position` heard by `listener`:
// spatial blend 0 is flat (both 1), 1 pans fully by direction and fades with
// distance, and values between mix the two.
struct StereoGains {
  float left = 1.0F;
  float right = 1.0F;
};
StereoGains SpatialGains(const Listener& listener, glm::vec3 position, float fSpatialBlend);

// Puts the mixer's listener at its object (the active camera's) every frame.
class AudioListener : public Behaviour {
 public:
  using Behaviour::Behaviour;
  void Update() override;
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
  // A placed voice follows its object.
  void Update() override;
  void OnDestroy() override { Stop(); }

 private:
  VoiceSettings m_settings;
  bool m_bPlayOnLoad = false;
  VoiceHandle m_voice = 0;
};

}  // namespace engine
