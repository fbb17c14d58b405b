// The music loop of the play scenes: eight bars in C major at 100 beats a
// minute over C, G, A minor and F, with a bell-like tune, a bouncing bass,
// chords on the off-beats and a light kit. Notes that ring past the last bar
// fall over the first, so the loop plays round without a seam.

#include "app/desktop/sound/music.h"

#include <array>
#include <cmath>

#include "app/desktop/sound/track.h"

namespace sound {
namespace {

constexpr float kBeat = 0.6F;  // 100 beats a minute
constexpr float kEighth = kBeat / 2.0F;
constexpr int kEighthsPerBar = 8;
constexpr int kBars = 8;
constexpr float kBar = kBeat * 4.0F;
constexpr float kLength = kBar * kBars;
constexpr float kTail = 1.5F;  // what may ring past the end

float Hz(int nNote) { return 440.0F * std::pow(2.0F, static_cast<float>(nNote - 69) / 12.0F); }

// A note of the tune: its pitch (a MIDI number) and its length in eighths.
struct TuneNote {
  int nNote;
  int nEighths;
};

// Four bars that ask and four that answer, each summing to eight eighths.
constexpr TuneNote kTune[] = {
    {76, 2}, {79, 1}, {81, 1}, {79, 2}, {76, 2},  // C
    {74, 2}, {74, 1}, {76, 1}, {74, 4},           // G
    {72, 2}, {76, 1}, {81, 1}, {79, 2}, {76, 2},  // A minor
    {81, 2}, {79, 1}, {77, 1}, {76, 4},           // F
    {76, 2}, {79, 2}, {84, 2}, {79, 2},           // C
    {83, 2}, {81, 1}, {79, 1}, {74, 4},           // G
    {72, 1}, {74, 1}, {77, 2}, {81, 2}, {79, 2},  // F
    {79, 2}, {77, 1}, {76, 1}, {74, 4},           // G, back to the start
};

// A chord of a bar: its bass root and three close voices round middle C.
struct Chord {
  int nRoot;
  std::array<int, 3> voices;
};
constexpr Chord kC{48, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};
constexpr std::array kChords{kC, kG, kAm, kF, kC, kG, kF, kG};

void PlayTune(Track& track) {
  float at = 0.0F;
  for (const TuneNote& note : kTune) {
    const float hz = Hz(note.nNote);
    const float ring = kEighth * static_cast<float>(note.nEighths) + 0.25F;
    // A sine with its octave and twelfth: a soft bell.
    track.Tone(at, ring, hz, hz, Wave::Sine, 0.16F, 2.5F, 0.01F)
        .Tone(at, ring, hz * 2.0F, hz * 2.0F, Wave::Sine, 0.045F, 5.0F, 0.01F)
        .Tone(at, ring * 0.5F, hz * 3.0F, hz * 3.0F, Wave::Sine, 0.02F, 6.0F, 0.005F);
    at += kEighth * static_cast<float>(note.nEighths);
  }
}

// Root, root, fifth, octave: the bass steps through each bar.
void PlayBass(Track& track, float bar, const Chord& chord) {
  const std::array<std::pair<int, int>, 4> steps{{{0, 0}, {3, 0}, {4, 7}, {6, 12}}};
  const std::array<int, 4> lengths{3, 1, 2, 2};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const float hz = Hz(chord.nRoot + steps[i].second);
    const float at = bar + kEighth * static_cast<float>(steps[i].first);
    const float seconds = kEighth * static_cast<float>(lengths[i]);
    track.Tone(at, seconds, hz, hz, Wave::Triangle, 0.2F, 2.0F, 0.01F)
        .Tone(at, seconds, hz * 2.0F, hz * 2.0F, Wave::Sine, 0.05F, 3.0F, 0.01F);
  }
}

// The chord, short and soft, on the second and fourth beats.
void PlayChords(Track& track, float bar, const Chord& chord) {
  for (const int eighth : {2, 6}) {
    const float at = bar + kEighth * static_cast<float>(eighth);
    for (const int voice : chord.voices) {
      const float hz = Hz(voice);
      track.Tone(at, kEighth * 1.6F, hz, hz, Wave::Triangle, 0.045F, 3.5F, 0.02F);
    }
  }
}

// Kick on one and three, a brushed snare on two and four, a tick on every
// off-beat eighth.
void PlayKit(Track& track, float bar) {
  for (int eighth = 0; eighth < kEighthsPerBar; ++eighth) {
    const float at = bar + kEighth * static_cast<float>(eighth);
    if (eighth % 4 == 0) track.Tone(at, 0.22F, 130.0F, 45.0F, Wave::Sine, 0.32F, 5.0F, 0.002F);
    if (eighth % 4 == 2) {
      track.Noise(at, 0.16F, 4000.0F, 2500.0F, 0.05F, 6.0F).Tone(at, 0.08F, 220.0F, 180.0F, Wave::Sine, 0.05F, 5.0F);
    }
    if (eighth % 2 == 1) track.Noise(at, 0.05F, 9000.0F, 9000.0F, 0.012F, 7.0F);
  }
}

}  // namespace

engine::PcmClip MusicLoop() {
  Track track(kLength + kTail);
  PlayTune(track);
  for (int nBar = 0; nBar < kBars; ++nBar) {
    const float bar = kBar * static_cast<float>(nBar);
    const Chord& chord = kChords[static_cast<std::size_t>(nBar)];
    PlayBass(track, bar, chord);
    PlayChords(track, bar, chord);
    PlayKit(track, bar);
  }
  return track.Loop(kLength).Finish();
}

}  // namespace sound
