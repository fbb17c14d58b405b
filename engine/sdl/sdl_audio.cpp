/*
 * Plays the catalogue's clips through SDL_mixer, with m_channels recording what was last started
 * on each mixer channel. Play is the common path for one-shots and voices: Chunk turns a clip into
 * a cached mixer chunk, the mixer picks a channel, and the record there is rewritten. StartVoice
 * then puts its handle on that record, and stopping, querying and panning a voice all search the
 * records for it. When the device could not be opened, m_bOpen stays false and Chunk yields null,
 * so nothing starts.
 */
#include "engine/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;

// Appends the lowest `size` bytes of the value, low byte first as WAV wants: 44100 (0xAC44) in 4
// bytes becomes 44 AC 00 00.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The clip as a WAV file in memory, which the mixer converts to its format.
std::vector<std::uint8_t> ToWav(const PcmClip& clip) {
  const auto dataSize = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataSize);
  for (const char c : std::string("RIFF")) bytes.push_back(static_cast<std::uint8_t>(c));
  // This size leaves out the 8 bytes of the tag and of itself: 44 - 8 = 36, plus the samples. A
  // clip of 1000 samples has 2000 data bytes, writes 2036 here and fills 2044 in all.
  Put(bytes, 36 + dataSize, 4);
  for (const char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<std::uint8_t>(c));
  Put(bytes, 16, 4);
  Put(bytes, 1, 2);  // PCM
  Put(bytes, 1, 2);  // mono
  Put(bytes, rate, 4);
  // Bytes a second, then bytes a frame, then bits a sample; all three follow from one channel of
  // 16-bit samples and must change together.
  Put(bytes, rate * 2, 4);
  Put(bytes, 2, 2);
  Put(bytes, 16, 2);
  for (const char c : std::string("data")) bytes.push_back(static_cast<std::uint8_t>(c));
  Put(bytes, dataSize, 4);
  for (const std::int16_t sample : clip.samples) Put(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

// The sound libraries under SDL (ALSA above all) print their own lines on
// the standard error while they look for a device; a machine without one
// would greet the player with a screenful. For as long as one lives, the
// standard error goes nowhere; SDL's error then says what failed, once.
class QuietStandardError {
 public:
  QuietStandardError() : m_nSaved(dup(STDERR_FILENO)) {
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only if the old descriptor was saved, since otherwise the destructor could not
    // bring it back.
    if (m_nSaved >= 0 && nothing >= 0) dup2(nothing, STDERR_FILENO);
    if (nothing >= 0) close(nothing);
  }
  ~QuietStandardError() {
    if (m_nSaved < 0) return;
    // Text still buffered has to leave before the descriptor is restored, or it would appear after
    // all.
    std::fflush(stderr);
    dup2(m_nSaved, STDERR_FILENO);
    close(m_nSaved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int m_nSaved;
};

bool OpenMixer() {
  // Lives until both calls have returned, so the caller's own log line is printed with the
  // standard error restored.
  const QuietStandardError quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}

// Cuts off the fraction: 0.5 of the mixer's 128 gives 64, and anything outside 0 to 1 is clamped
// first.
int MixerVolume(float fVolume) { return static_cast<int>(std::clamp(fVolume, 0.0F, 1.0F) * MIX_MAX_VOLUME); }

}  // namespace

SdlAudio::SdlAudio(const AssetCatalogue& catalogue) : m_catalogue(&catalogue), m_channels(kChannels) {
  if (!OpenMixer()) {
    Log(std::string("no audio device (") + SDL_GetError() + "); playing silently");
    return;
  }
  m_bOpen = true;
  // The same count sizes m_channels, so a channel number from the mixer is a valid index there.
  Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
  if (!m_bOpen) return;
  // Channels must fall silent before the chunks they play from are freed.
  Mix_HaltChannel(-1);
  for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
}

AudioClip SdlAudio::LoadClip(const std::string& path) {
  if (m_catalogue->clips.find(path) == m_catalogue->clips.end()) {
    Log("no sound named \"" + path + "\"");
    return {};
  }
  return AudioClip{path};
}

// Converts a clip on its first use and keeps the result by path. A failed conversion is kept too,
// as null, so it is not tried again.
Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
  if (!m_bOpen || !clip.IsValid()) return nullptr;
  if (auto it = m_chunks.find(clip.path); it != m_chunks.end()) return it->second;
  auto pcm = m_catalogue->clips.find(clip.path);
  if (pcm == m_catalogue->clips.end()) return nullptr;
  m_wavs.push_back(ToWav(pcm->second));
  const auto& wav = m_wavs.back();
  // SDL_RWFromConstMem reads the bytes in place; the final 1 has the mixer close that reader.
  // Growth of m_wavs moves the inner vectors but not their buffers.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  m_chunks[clip.path] = chunk;
  return chunk;
}

int SdlAudio::Play(const AudioClip& clip, bool bLoop, float fVolume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (chunk == nullptr) return -1;
  // The first -1 asks for any free channel, and the call fails when all 32 are busy. The last
  // argument counts repeats: -1 is endless, 0 plays once.
  const int channel = Mix_PlayChannel(-1, chunk, bLoop ? -1 : 0);
  if (channel < 0) return -1;
  // Field by field: the record keeps the room of its path from play to play.
  Voice& voice = m_channels[static_cast<std::size_t>(channel)];
  // A voice that ended by itself leaves its handle here; unless cleared, stopping that old voice
  // would cut off the new sound.
  voice.handle = 0;
  voice.fSpatialBlend = 0.0F;
  voice.path = clip.path;
  voice.fVolume = fVolume;
  Mix_Volume(channel, ChannelVolume(voice));
  Mix_SetPanning(channel, 255, 255);
  return channel;
}

// Without a gain function the voice's own volume stands. A volume of 0.5 under a gain of 0.5 gives
// 0.25, which is 32 for the mixer.
int SdlAudio::ChannelVolume(const Voice& voice) const {
  const float fGain = m_gain ? std::clamp(m_gain(voice.path), 0.0F, 1.0F) : 1.0F;
  return MixerVolume(voice.fVolume * fGain);
}

void SdlAudio::SetClipGain(ClipGain gain) {
  m_gain = std::move(gain);
  if (!m_bOpen) return;
  for (std::size_t channel = 0; channel < m_channels.size(); ++channel) {
    const Voice& voice = m_channels[channel];
    // A record outlives its sound, so the path alone does not prove that the channel still plays.
    if (voice.path.empty() || Mix_Playing(static_cast<int>(channel)) == 0) continue;
    Mix_Volume(static_cast<int>(channel), ChannelVolume(voice));
  }
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float fVolume) { Play(clip, false, fVolume); }

VoiceHandle SdlAudio::StartVoice(const VoiceSettings& settings) {
  // A handle is handed out even if nothing starts; it then matches no record and IsVoicePlaying
  // answers false. Counting starts at 1 because 0 marks a one-shot.
  const VoiceHandle handle = m_nNextVoice++;
  const int channel = Play(settings.clip, settings.bLoop, settings.fVolume);
  if (channel >= 0) {
    Voice& voice = m_channels[static_cast<std::size_t>(channel)];
    voice.handle = handle;
    voice.fSpatialBlend = settings.fSpatialBlend;
  }
  return handle;
}

void SdlAudio::StopVoice(VoiceHandle voice) {
  for (std::size_t channel = 0; channel < m_channels.size(); ++channel) {
    if (m_channels[channel].handle != voice) continue;
    Mix_HaltChannel(static_cast<int>(channel));
    m_channels[channel] = {};
  }
}

bool SdlAudio::IsVoicePlaying(VoiceHandle voice) const {
  for (std::size_t channel = 0; channel < m_channels.size(); ++channel) {
    if (m_channels[channel].handle == voice) return Mix_Playing(static_cast<int>(channel)) != 0;
  }
  return false;
}

void SdlAudio::UpdatePanning() {
  if (!m_bOpen) return;
  for (std::size_t channel = 0; channel < m_channels.size(); ++channel) {
    const Voice& voice = m_channels[channel];
    if (voice.handle == 0) continue;
    const glm::vec3* position = FindVoicePosition(voice.handle);
    // A voice without a position keeps the even 255, 255 that Play gave it.
    if (position == nullptr) continue;
    const StereoGains gains = SpatialGains(GetListener(), *position, voice.fSpatialBlend);
    Mix_SetPanning(static_cast<int>(channel), static_cast<Uint8>(gains.left * 255.0F), static_cast<Uint8>(gains.right * 255.0F));
  }
}

}  // namespace engine::sdl
