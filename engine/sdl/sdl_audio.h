#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/asset_catalogue.h"

namespace engine::sdl {

// The mixer on SDL_mixer: the catalogue's clips, one mixer channel a voice,
// panned and faded from the listener every frame. Without an audio device
// the game goes on silently: every call still answers, and one log line says
// why there is no sound.
class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(const AssetCatalogue& catalogue);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  AudioClip LoadClip(const std::string& path) override;
  void PlayOneShot(const AudioClip& clip, float fVolume) override;
  VoiceHandle StartVoice(const VoiceSettings& settings) override;
  void StopVoice(VoiceHandle voice) override;
  bool IsVoicePlaying(VoiceHandle voice) const override;

  // Once a frame: the placed voices follow the listener.
  void UpdatePanning();

  // How loud the player wants a clip, by its path, as a factor 0 to 1 over
  // its voice's own volume (the music at one, the effects at another). The
  // voices that play now follow at once, and so does every voice after them.
  using ClipGain = std::function<float(const std::string& path)>;
  void SetClipGain(ClipGain gain);

 private:
  // What plays on a mixer channel: the voice that owns it (0 for a one-shot),
  // and the clip and volume it was started with, which the gain scales.
  struct Voice {
    VoiceHandle handle = 0;
    float fSpatialBlend = 0.0F;
    std::string path;
    float fVolume = 0.0F;
  };
  Mix_Chunk* Chunk(const AudioClip& clip);
  int Play(const AudioClip& clip, bool bLoop, float fVolume);
  int ChannelVolume(const Voice& voice) const;

  const AssetCatalogue* m_catalogue;
  bool m_bOpen = false;
  std::map<std::string, Mix_Chunk*> m_chunks;
  std::vector<std::vector<std::uint8_t>> m_wavs;  // the chunks' bytes
  std::vector<Voice> m_channels;                  // who owns each mixer channel
  VoiceHandle m_nNextVoice = 1;
  ClipGain m_gain;
};

}  // namespace engine::sdl
