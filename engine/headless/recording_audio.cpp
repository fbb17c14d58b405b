/*
 * Records audio calls in a ring of fixed size and tracks looping voices separately. Record counts
 * each call, interns its path and stores the event, overwriting the oldest once the ring is full.
 * Ring and loops both point into m_paths, so a path must stay there once interned.
 */
#include "engine/headless/recording_audio.h"

#include <algorithm>

namespace engine {

// At least one slot, because ring positions are taken modulo the size.
RecordingAudio::RecordingAudio(std::size_t nKept) : m_record(std::max<std::size_t>(nKept, 1)) {}

AudioClip RecordingAudio::LoadClip(const std::string& path) {
  Record(Kind::Load, path);
  return AudioClip{path};
}

void RecordingAudio::PlayOneShot(const AudioClip& clip, float fVolume) {
  if (!clip.IsValid()) return;
  Record(Kind::OneShot, clip.path, fVolume);
}

VoiceHandle RecordingAudio::StartVoice(const VoiceSettings& settings) {
  // Even an invalid clip uses up a handle; that voice never plays, and stopping it does nothing.
  const VoiceHandle voice = m_nNextVoice++;
  if (!settings.clip.IsValid()) return voice;
  Record(Kind::VoiceStart, settings.clip.path, settings.fVolume, settings.bLoop);
  // A clip that does not loop is over at once: there is no time in a recording.
  if (settings.bLoop) m_loops.emplace(voice, &Intern(settings.clip.path));
  return voice;
}

void RecordingAudio::StopVoice(VoiceHandle voice) {
  const auto it = m_loops.find(voice);
  if (it == m_loops.end()) return;
  // Still valid after the erase, as it refers to the interned string and not to the loop entry.
  const std::string& path = *it->second;
  m_loops.erase(it);
  Record(Kind::VoiceStop, path);
}

std::vector<RecordingAudio::Event> RecordingAudio::Events() const {
  std::vector<Event> events;
  events.reserve(m_nHeld);
  for (std::size_t i = 0; i < m_nHeld; ++i) {
    // With 4 slots, 3 held and the oldest at 3, this reads slots 3, 0 and 1.
    const Held& held = m_record[(m_nOldest + i) % m_record.size()];
    events.push_back({held.kind, *held.path, held.fVolume, held.bLoop});
  }
  return events;
}

// Counts per kind, running loops and interned paths are kept, so a loop started earlier can still
// be stopped.
void RecordingAudio::ClearEvents() {
  m_nOldest = 0;
  m_nHeld = 0;
  m_nDropped = 0;
}

void RecordingAudio::Record(Kind eKind, const std::string& path, float fVolume, bool bLoop) {
  ++m_counts[static_cast<std::size_t>(eKind)];
  const Held event{eKind, &Intern(path), fVolume, bLoop};
  if (m_nHeld < m_record.size()) {
    m_record[(m_nOldest + m_nHeld++) % m_record.size()] = event;
    return;
  }
  // Full: the newest takes the place of the oldest.
  m_record[m_nOldest] = event;
  m_nOldest = (m_nOldest + 1) % m_record.size();
  ++m_nDropped;
}

const std::string& RecordingAudio::Intern(const std::string& path) {
  const auto it = m_paths.find(path);
  // Set elements never move on insertion, so the address stays good for stored events.
  return it != m_paths.end() ? *it : *m_paths.insert(path).first;
}

}  // namespace engine
