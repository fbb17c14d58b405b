#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// Audio without a sound card: the latest calls are kept, so tests can ask
// which sounds played, in what order, how loud, and every call is counted.
// The record has a fixed size, so a session that plays for days stays the
// size it was.
class RecordingAudio : public AudioDevice {
 public:
  enum class Kind { Load, OneShot, VoiceStart, VoiceStop };
  struct Event {
    Kind kind;
    std::string path;
    float fVolume = 0.0F;
    bool bLoop = false;
  };
  // Far more than a test makes between two looks, far less than a day of play.
  static constexpr std::size_t kKeptEvents = 1024;

  // Keeps the latest `nKept` calls (at least one).
  explicit RecordingAudio(std::size_t nKept = kKeptEvents);

  AudioClip LoadClip(const std::string& path) override;
  void PlayOneShot(const AudioClip& clip, float fVolume) override;
  VoiceHandle StartVoice(const VoiceSettings& settings) override;
  void StopVoice(VoiceHandle voice) override;
  bool IsVoicePlaying(VoiceHandle voice) const override { return m_loops.contains(voice); }

  // The calls since the last ClearEvents, oldest first; past the size of the
  // record, only the latest.
  std::vector<Event> Events() const;
  void ClearEvents();
  // Calls since the last ClearEvents that the record no longer holds.
  std::uint64_t GetDroppedEvents() const { return m_nDropped; }
  // Calls of a kind since the start, held or not.
  std::uint64_t GetCount(Kind eKind) const { return m_counts[static_cast<std::size_t>(eKind)]; }

 private:
  // An event as held: the path is one of the interned ones, so that holding
  // an event allocates nothing.
  struct Held {
    Kind kind;
    const std::string* path;
    float fVolume;
    bool bLoop;
  };
  void Record(Kind eKind, const std::string& path, float fVolume = 0.0F, bool bLoop = false);
  const std::string& Intern(const std::string& path);

  std::vector<Held> m_record;  // a ring of fixed size; the oldest event at m_nOldest
  std::size_t m_nOldest = 0;
  std::size_t m_nHeld = 0;
  std::uint64_t m_nDropped = 0;
  std::array<std::uint64_t, 4> m_counts{};
  std::set<std::string, std::less<>> m_paths;          // every clip path seen, once
  std::map<VoiceHandle, const std::string*> m_loops;  // looping voices that play, and their clips
  VoiceHandle m_nNextVoice = 1;
};

}  // namespace engine
