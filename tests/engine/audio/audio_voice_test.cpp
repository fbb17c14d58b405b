/*
 * Drives AudioVoice components through a scene and checks what reaches the recording audio device.
 * Tests build voices with AddVoice, move frames on with Step, and compare the recorded starts and
 * stops, in order, with an expected list. The record keeps growing until ClearEvents, so a
 * comparison covers what happened since the last clear. The final test needs no scene and talks to
 * the device's position table directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/headless/recording_audio.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using Kind = RecordingAudio::Kind;

struct Heard {
  Kind kind;
  std::string path;
  bool operator==(const Heard&) const = default;
};

class AudioVoiceTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  AudioVoice& AddVoice(Scene& scene, const std::string& name, const std::string& clip, bool bLoop, bool bPlayOnLoad) {
    auto& voice = scene.CreateObject(name).AddComponent<AudioVoice>();
    voice.Settings().clip = AudioClip{clip};
    voice.Settings().bLoop = bLoop;
    voice.SetPlayOnLoad(bPlayOnLoad);
    return voice;
  }

  // Keeps only kind and path from the recorded events, so volumes never affect a list comparison;
  // a test that cares about volume reads the device's events itself.
  std::vector<Heard> Events() {
    std::vector<Heard> heard;
    for (const auto& event : GetPlatform().Audio().Events()) heard.push_back({event.kind, event.path});
    return heard;
  }
};

TEST_F(AudioVoiceTest, PlayOnLoadStartsWithTheSceneAndStopsWithIt) {
  GetEngine().GetScenes().Register("Quiet", [](Scene&) {});
  AudioVoice* music = nullptr;
  LoadScene("Loud", [&](Scene& scene) {
    music = &AddVoice(scene, "Music", "Sound/bgm_play", true, true);
    AddVoice(scene, "Waiting", "Sound/snd_goal", false, false);
  });
  // "Waiting" is loaded in the same scene but without play on load, so it must leave no event.
  EXPECT_EQ(Events(), (std::vector<Heard>{{Kind::VoiceStart, "Sound/bgm_play"}}));
  EXPECT_TRUE(music->IsPlaying());

  // The load is only requested here; the Step carries it out, and with it the stop of the old
  // scene's music.
  ASSERT_TRUE(GetEngine().GetScenes().LoadScene("Quiet"));
  Step();
  EXPECT_EQ(Events(), (std::vector<Heard>{{Kind::VoiceStart, "Sound/bgm_play"}, {Kind::VoiceStop, "Sound/bgm_play"}}));
}

TEST_F(AudioVoiceTest, HiddenVoiceWaitsUntilItsObjectIsShown) {
  Scene& scene = LoadEmptyScene();
  AudioVoice& voice = AddVoice(scene, "Engine", "Sound/snd_engine", true, true);
  // Hidden before the first frame, so play on load has not yet had a chance to act.
  voice.GetGameObject().SetActive(false);
  Step();
  EXPECT_TRUE(Events().empty());
  voice.GetGameObject().SetActive(true);
  // Three frames but one expected start: a voice already started by being shown must not start
  // again on later frames.
  Step(3);
  EXPECT_EQ(Events(), (std::vector<Heard>{{Kind::VoiceStart, "Sound/snd_engine"}}));
}

TEST_F(AudioVoiceTest, PlayRestartsOneShotsScaleAndTheNullClipIsSilent) {
  Scene& scene = LoadEmptyScene();
  AudioVoice& voice = AddVoice(scene, "Horn", "Sound/snd_horn", true, false);
  voice.Settings().fVolume = 0.5F;
  voice.Play();
  // Playing a voice that is already playing stops it first, hence the stop between the two starts.
  voice.Play();
  EXPECT_EQ(Events(), (std::vector<Heard>{{Kind::VoiceStart, "Sound/snd_horn"},
                                          {Kind::VoiceStop, "Sound/snd_horn"},
                                          {Kind::VoiceStart, "Sound/snd_horn"}}));
  GetPlatform().Audio().ClearEvents();
  // The one-shot scale multiplies the voice's own volume: 0.5 * 0.5 = 0.25. The null clip after it
  // adds no event, so the count stays at 1.
  voice.PlayOneShot(AudioClip{"Sound/snd_coin"}, 0.5F);
  voice.PlayOneShot(AudioClip{});
  ASSERT_EQ(GetPlatform().Audio().Events().size(), 1U);
  EXPECT_FLOAT_EQ(GetPlatform().Audio().Events()[0].fVolume, 0.25F);

  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  AudioVoice& silent = AddVoice(scene, "Silent", "", true, false);
  GetPlatform().Audio().ClearEvents();
  silent.Play();
  EXPECT_FALSE(silent.IsPlaying());
  EXPECT_TRUE(Events().empty());
}

TEST_F(AudioVoiceTest, DestroyingTheObjectStopsItsVoice) {
  Scene& scene = LoadEmptyScene();
  AudioVoice& voice = AddVoice(scene, "Siren", "Sound/snd_siren", true, false);
  voice.Play();
  // Destroy takes effect in the following Step, so the stop is looked for after it.
  scene.Destroy(voice.GetGameObject());
  Step();
  EXPECT_EQ(Events(),
            (std::vector<Heard>{{Kind::VoiceStart, "Sound/snd_siren"}, {Kind::VoiceStop, "Sound/snd_siren"}}));
}

// Voices placed in any order of their handles are each found where they
// were last put, and one forgotten is no longer found.
TEST(AudioDevicePositions, EachVoiceIsFoundWhereItWasLastPlaced) {
  RecordingAudio audio;
  const std::vector<VoiceHandle> placedInOrder{7, 2, 9, 4};
  // Each position repeats its handle's number, so handle 7 sits at (7, 7, 7) and a mix-up between
  // voices shows.
  for (const VoiceHandle voice : placedInOrder) audio.SetVoicePosition(voice, glm::vec3(static_cast<float>(voice)));
  audio.SetVoicePosition(9, glm::vec3(-1.0F));
  audio.ForgetVoicePosition(2);
  const struct {
    VoiceHandle voice;
    // Empty means the handle must not be found: 2 was forgotten, while 5 lies between placed
    // handles and 10 beyond the largest, and neither was placed.
    std::optional<float> expected;
  } cases[] = {{2, std::nullopt}, {4, 4.0F}, {7, 7.0F}, {9, -1.0F}, {5, std::nullopt}, {10, std::nullopt}};
  for (const auto& c : cases) {
    const glm::vec3* position = audio.FindVoicePosition(c.voice);
    ASSERT_EQ(position != nullptr, c.expected.has_value()) << c.voice;
    if (position != nullptr) {
      EXPECT_EQ(*position, glm::vec3(*c.expected)) << c.voice;
    }
  }
}

}  // namespace
}  // namespace engine
