/*
 * Checks a capped record of audio calls against counters that have no cap. Each test builds its
 * own device with a small capacity, makes calls in a known order and then reads back the events,
 * the dropped count and the totals per kind. The record may lose old events or be cleared, while
 * the totals keep standing for all calls made.
 */
#include "engine/headless/recording_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Kind = RecordingAudio::Kind;

std::vector<std::string> Paths(const RecordingAudio& audio) {
  std::vector<std::string> paths;
  for (const auto& event : audio.Events()) paths.push_back(event.path);
  return paths;
}

// The record holds the latest calls, oldest first, however many were made;
// what fell off is counted, and so is every call of each kind.
TEST(RecordingAudio, HoldsTheLatestCallsAndCountsThemAll) {
  struct Case {
    int plays;
    std::vector<std::string> held;
    std::uint64_t dropped;
  };
  const Case cases[] = {
      {0, {}, 0},
      {2, {"Sound/snd_1", "Sound/snd_2"}, 0},
      {3, {"Sound/snd_1", "Sound/snd_2", "Sound/snd_3"}, 0},
      {4, {"Sound/snd_2", "Sound/snd_3", "Sound/snd_4"}, 1},
      {8, {"Sound/snd_6", "Sound/snd_7", "Sound/snd_8"}, 5},
  };
  for (const Case& c : cases) {
    // With room for 3 events, 4 plays push out snd_1 and count 1 dropped; 8 plays leave snd_6 to
    // snd_8 and count 8 - 3 = 5 dropped.
    RecordingAudio audio(3);
    for (int i = 1; i <= c.plays; ++i) audio.PlayOneShot(AudioClip{"Sound/snd_" + std::to_string(i)}, 0.5F);
    EXPECT_EQ(Paths(audio), c.held) << c.plays << " plays";
    EXPECT_EQ(audio.GetDroppedEvents(), c.dropped) << c.plays << " plays";
    EXPECT_EQ(audio.GetCount(Kind::OneShot), static_cast<std::uint64_t>(c.plays));
  }
}

TEST(RecordingAudio, ClearingEmptiesTheRecordButKeepsTheCounts) {
  RecordingAudio audio(2);
  const VoiceHandle music = audio.StartVoice(VoiceSettings{AudioClip{"Sound/bgm_play"}, true});
  audio.PlayOneShot(AudioClip{"Sound/snd_coin"}, 1.0F);
  audio.PlayOneShot(AudioClip{"Sound/snd_coin"}, 0.25F);
  // Three calls went into a record of two, so the voice start fell off. This gives the clear a
  // dropped count other than zero to reset.
  ASSERT_EQ(audio.GetDroppedEvents(), 1U);
  audio.ClearEvents();
  EXPECT_TRUE(audio.Events().empty());
  EXPECT_EQ(audio.GetDroppedEvents(), 0U);

  // The looping voice outlives the clear, and its stop still names its clip.
  EXPECT_TRUE(audio.IsVoicePlaying(music));
  audio.StopVoice(music);
  // Stopping a handle that has already stopped must record and count nothing, so one event and a
  // count of one are expected below.
  audio.StopVoice(music);
  const auto events = audio.Events();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].kind, Kind::VoiceStop);
  EXPECT_EQ(events[0].path, "Sound/bgm_play");
  EXPECT_FALSE(audio.IsVoicePlaying(music));
  EXPECT_EQ(audio.GetCount(Kind::VoiceStart), 1U);
  EXPECT_EQ(audio.GetCount(Kind::VoiceStop), 1U);
  EXPECT_EQ(audio.GetCount(Kind::OneShot), 2U);
}

}  // namespace
}  // namespace engine
