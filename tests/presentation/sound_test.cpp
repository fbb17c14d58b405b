// The sound manager's voices as a mixer hears them, the two options, and the
// music of a play scene with the rank panel that silences it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/memory_file_store.h"
#include "engine/headless/recording_audio.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/engine_hum.h"
#include "game/presentation/background_music.h"
#include "game/presentation/sound_manager.h"
#include "tests/play/play_fixture.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// A mixer whose clips outlast any test: a voice sounds until it is stopped,
// so a test hears which voices sound together.
class HeldAudio : public engine::AudioDevice {
 public:
  // A clip is nothing but its path here, which is why starts and sounding voices can be counted by
  // path below.
  engine::AudioClip LoadClip(const std::string& path) override { return {path}; }
  // Goes through StartVoice, so a one-shot is counted and held like any other voice, unlooped and
  // with a spatial blend of 0. Its handle is dropped, so the caller has no means to stop it.
  void PlayOneShot(const engine::AudioClip& clip, float fVolume) override {
    StartVoice(engine::VoiceSettings{clip, false, fVolume, 0.0F});
  }
  // Handles count up from 1 and are not reused. So 0 never names a voice, and the key order of
  // m_playing is the order of the starts, which Newest relies on.
  engine::VoiceHandle StartVoice(const engine::VoiceSettings& settings) override {
    m_playing.emplace(m_nNext, settings);
    ++m_starts[settings.clip.path];
    return m_nNext++;
  }
  // Erasing a handle that is not in the map does nothing, so a second stop, or a stop of 0, is
  // harmless. The start count stays, since Starts tells how often a sound began and not whether it
  // still sounds.
  void StopVoice(engine::VoiceHandle voice) override { m_playing.erase(voice); }
  bool IsVoicePlaying(engine::VoiceHandle voice) const override { return m_playing.contains(voice); }

  // Read together with Starts: a sound that was restarted has 2 starts and 1 voice sounding, a
  // doubled one has 2 and 2.
  int Sounding(const std::string& path) const {
    int count = 0;
    for (const auto& [voice, settings] : m_playing) count += settings.clip.path == path ? 1 : 0;
    return count;
  }
  // Looks the path up with find, as operator[] would add an entry and cannot be used in a const
  // method. A path that never started answers 0.
  int Starts(const std::string& path) const {
    const auto it = m_starts.find(path);
    return it == m_starts.end() ? 0 : it->second;
  }
  // The settings of the newest voice.
  const engine::VoiceSettings& Newest() const { return m_playing.rbegin()->second; }
  // The handle given out last, even if that voice has been stopped since; 0 before the first
  // start.
  engine::VoiceHandle NewestVoice() const { return m_nNext - 1; }

 private:
  // Started and not yet stopped. Nothing leaves by itself, so a voice missing here was stopped by
  // the code under test.
  std::map<engine::VoiceHandle, engine::VoiceSettings> m_playing;
  std::map<std::string, int> m_starts;
  engine::VoiceHandle m_nNext = 1;
};

// Hands the engine the held mixer in place of the headless platform's own audio, and keeps the
// files in memory.
class HeldPlatform : public engine::HeadlessPlatform {
 public:
  HeldPlatform() : HeadlessPlatform(std::make_unique<engine::MemoryFileStore>(), engine::FakeClock(nullptr, 0)) {}
  engine::AudioDevice& GetAudio() override { return mixer; }
  HeldAudio mixer;
};

// A sound manager alone in a scene, over the held mixer.
class SoundVoices : public testing::Test {
 protected:
  // Both options start switched on, so a test that does not touch them hears everything. The
  // scene's builder is empty and adds no sound source of its own, so what the mixer counts comes
  // from the calls a test makes.
  void SetUp() override {
    engine.GetServices().Provide(registry);
    Options().m_bSoundOption = true;
    Options().m_bMusicOption = true;
    engine.GetScenes().Register("Quiet", [](engine::Scene&) {});
    ASSERT_TRUE(engine.LoadSceneNow("Quiet"));
  }
  // Asks the active scene at each call instead of keeping a reference, because loading a scene
  // replaces the scene and the manager that goes with it.
  SoundManager& Sound() { return SoundManager::Instance(*engine.GetActiveScene()); }
  HeldAudio& Mixer() { return platform.mixer; }
  // The account in the registry itself, so a change to an option takes effect on the next sound
  // without a reload.
  Account& Options() { return registry.GetAccount(); }

  // Declared before the engine, which holds on to it: members are destroyed in reverse order, so
  // the mixer is still there when the engine takes its scene down.
  HeldPlatform platform;
  DataManager registry{testsupport::ShippedTables(), 10};
  engine::Engine engine{platform};  // last: it goes first, while the registry is still there
  const engine::AudioClip clip{"Sound/snd_ui_button"};
};

// A sound's path, by which the mixer counts it, and the call that should start it.
struct CarSound {
  const char* path;
  std::function<void(SoundManager&)> play;
};

TEST_F(SoundVoices, EachCarSoundRestartsOnItsOwnVoiceAndNeverOverlapsItself) {
  const CarSound sounds[] = {
      {"Sound/snd_merge", [](SoundManager& s) { s.PlayMergeSound(); }},
      {"Sound/snd_movecar", [](SoundManager& s) { s.PlayMoveCarSound(); }},
      {"Sound/snd_quickbuycar", [](SoundManager& s) { s.PlayQuickBuyCarSound(); }},
      {"Sound/snd_boxopen", [](SoundManager& s) { s.PlayBoxOpenSound(); }},
      {"Sound/snd_trashcan", [](SoundManager& s) { s.PlayTrashCanSound(); }},
      {"Sound/snd_stopcar", [](SoundManager& s) { s.PlayStopCarSound(); }},
      {"Sound/snd_run_01", [](SoundManager& s) { s.PlayRunSound(0); }},
      {"Sound/snd_run_02", [](SoundManager& s) { s.PlayRunSound(1); }},
      {"Sound/snd_skid_01", [](SoundManager& s) { s.PlaySkidSound(0); }},
      {"Sound/snd_skid_02", [](SoundManager& s) { s.PlaySkidSound(1); }},
      {"Sound/snd_skid_03", [](SoundManager& s) { s.PlaySkidSound(2); }},
  };
  // Each sound is played twice in a row. The second play must add a start and still leave one
  // voice, which is only possible if the first voice was stopped. The settings checked are those
  // of the second start.
  for (const CarSound& sound : sounds) {
    sound.play(Sound());
    sound.play(Sound());
    EXPECT_EQ(Mixer().Starts(sound.path), 2) << sound.path;
    EXPECT_EQ(Mixer().Sounding(sound.path), 1) << sound.path << " restarted, not doubled";
    EXPECT_FLOAT_EQ(Mixer().Newest().fSpatialBlend, 0.5F) << sound.path;
    EXPECT_FALSE(Mixer().Newest().bLoop) << sound.path;
  }
  // Runs after all eleven sounds have played. If two of them shared a voice, the later one would
  // have stopped the earlier, and the earlier would count 0 here.
  for (const CarSound& sound : sounds) {
    EXPECT_EQ(Mixer().Sounding(sound.path), 1) << sound.path << " is not cut by another sound";
  }
}

TEST_F(SoundVoices, ThreeStartSoundsOverlapAndAFourthRestartsTheOldest) {
  const std::string path = "Sound/snd_startengine";
  engine::VoiceHandle voices[3] = {};
  // Taken by reference so that each handle is written back to the array. The handles are needed
  // because the count alone cannot tell which voice a later start replaced.
  for (engine::VoiceHandle& voice : voices) {
    Sound().PlayStartEngineSound();
    voice = Mixer().NewestVoice();
  }
  EXPECT_EQ(Mixer().Sounding(path), 3);
  // The fourth start finds three voices in use. It stops voices[0] and sounds under a new handle,
  // so the count stays at 3.
  Sound().PlayStartEngineSound();
  EXPECT_EQ(Mixer().Sounding(path), 3);
  EXPECT_FALSE(Mixer().IsVoicePlaying(voices[0])) << "the fourth start takes the first voice";
  EXPECT_TRUE(Mixer().IsVoicePlaying(voices[1]));
  // The fifth start moves on to voices[1], not to the voice just restarted: the three are taken in
  // turn.
  Sound().PlayStartEngineSound();
  EXPECT_FALSE(Mixer().IsVoicePlaying(voices[1])) << "then the second";
  EXPECT_TRUE(Mixer().IsVoicePlaying(voices[2]));
}

// One way to play a clip, with the settings that should reach the mixer from it.
struct ClipCall {
  const char* name;
  std::function<void(SoundManager&, const engine::AudioClip&)> play;
  bool bLoop;
  float fVolume;
  float fSpatialBlend;
};

TEST_F(SoundVoices, EveryClipCallPlaysAsItsArgumentsSayAndOverlapsItself) {
  // The overloads differ in the type and order of their arguments: a bool after the clip is the
  // loop flag, a float there is the volume. What a call leaves out arrives as volume 1.0 and blend
  // 0.5, and the music calls loop without being asked to.
  const ClipCall calls[] = {
      {"clip, loop", [](SoundManager& s, const engine::AudioClip& c) { s.PlayAudioClip(c, false); }, false, 1.0F, 0.5F},
      {"clip, volume, loop", [](SoundManager& s, const engine::AudioClip& c) { s.PlayAudioClip(c, 0.3F, true); }, true,
       0.3F, 0.5F},
      {"clip, loop, volume", [](SoundManager& s, const engine::AudioClip& c) { s.PlayAudioClip(c, false, 0.4F); },
       false, 0.4F, 0.5F},
      {"clip, loop, awake, pan, volume",
       [](SoundManager& s, const engine::AudioClip& c) { s.PlayAudioClip(c, false, true, 0.9F, 0.7F); }, false, 0.7F,
       0.9F},
      {"default sound", [](SoundManager& s, const engine::AudioClip& c) { s.PlayDefaultSound(c, true); }, true, 1.0F,
       0.5F},
      {"music, volume",
       [](SoundManager& s, const engine::AudioClip& c) { static_cast<void>(s.PlayAudioClipBGM(c, 0.6F)); }, true, 0.6F,
       0.5F},
      {"music", [](SoundManager& s, const engine::AudioClip& c) { static_cast<void>(s.PlayAudioClipBGM(c)); }, true,
       1.0F, 0.5F},
  };
  for (const ClipCall& call : calls) {
    // A path of its own for each row, made from the row's name. Nothing stops the voices of
    // earlier rows, so a shared path would have the second row count 4 voices instead of 2.
    const engine::AudioClip own{std::string("Sound/") + call.name};
    call.play(Sound(), own);
    const engine::VoiceSettings settings = Mixer().Newest();
    EXPECT_EQ(settings.bLoop, call.bLoop) << call.name;
    EXPECT_FLOAT_EQ(settings.fVolume, call.fVolume) << call.name;
    EXPECT_FLOAT_EQ(settings.fSpatialBlend, call.fSpatialBlend) << call.name;
    // A repeated clip call must leave the first voice sounding, unlike the car sounds, which cut
    // themselves off.
    call.play(Sound(), own);
    EXPECT_EQ(Mixer().Sounding(own.path), 2) << call.name << " plays on a voice of its own each time";
  }
}

// The two options as set, then what should be heard under them.
struct OptionCase {
  bool bSoundOption;
  bool bMusicOption;
  bool bClipHeard;
  bool bMusicHeard;
};

TEST_F(SoundVoices, EachOptionSilencesItsOwnSoundsAndTheCarSoundsPlayRegardless) {
  const OptionCase cases[] = {
      {true, true, true, true},
      {false, true, false, true},
      {true, false, true, false},
      {false, false, false, false},
  };
  const engine::AudioClip music{"Sound/snd_bgm"};
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "effects " << c.bSoundOption << ", music " << c.bMusicOption);
    Options().m_bSoundOption = c.bSoundOption;
    Options().m_bMusicOption = c.bMusicOption;
    // The rows share one mixer whose start counts only grow, so each row compares the difference
    // from here and not the total.
    const int clips = Mixer().Starts(clip.path);
    const int loops = Mixer().Starts(music.path);
    const int merges = Mixer().Starts("Sound/snd_merge");
    Sound().PlayAudioClip(clip, false);
    Sound().PlayAudioClip(clip, 0.5F, false);
    Sound().PlayAudioClip(clip, false, 0.5F);
    // The third argument is false here and true in the table of clip calls; the clip is heard with
    // either.
    Sound().PlayAudioClip(clip, false, false, 0.5F, 0.5F);
    Sound().PlayDefaultSound(clip, false);
    const engine::VoiceHandle bgm = Sound().PlayAudioClipBGM(music);
    Sound().PlayMergeSound();
    // Five effect calls were made above, so the difference is 5 with the effects option on and 0
    // with it off, whatever the music option says.
    EXPECT_EQ(Mixer().Starts(clip.path) - clips, c.bClipHeard ? 5 : 0);
    EXPECT_EQ(Mixer().Starts(music.path) - loops, c.bMusicHeard ? 1 : 0);
    EXPECT_EQ(bgm != 0, c.bMusicHeard) << "no voice to stop when none started";
    // One more start in all four rows, since PlayMergeSound asks neither option.
    EXPECT_EQ(Mixer().Starts("Sound/snd_merge") - merges, 1);
    // Ends the music before the next row. In the rows without music the handle is 0, which
    // StopLoop has to accept.
    Sound().StopLoop(bgm);
  }
}

TEST_F(SoundVoices, ALoopStoppedEarlyGoesAloneAndTheRestGoWithTheScene) {
  const engine::AudioClip music{"Sound/snd_bgm"};
  const engine::VoiceHandle bgm = Sound().PlayAudioClipBGM(music);
  Sound().PlayAudioClip(clip, true);
  Sound().StopLoop(bgm);
  // 0 is what PlayAudioClipBGM returns when the music option is off, so a caller may pass it on
  // unchecked. It must not stop the other loop.
  Sound().StopLoop(0);
  EXPECT_EQ(Mixer().Sounding(music.path), 0);
  EXPECT_EQ(Mixer().Sounding(clip.path), 1);
  // Loads the same scene again: the old one goes, its manager with it, and the voices the manager
  // still held must be stopped then.
  ASSERT_TRUE(engine.LoadSceneNow("Quiet"));
  EXPECT_EQ(Mixer().Sounding(clip.path), 0) << "a looping clip lives as long as its manager";
}

// The music of the real play scene, heard through the recording mixer.
class SceneMusic : public BoardScene {
 protected:
  engine::RecordingAudio& Audio() { return session->GetPlatform().Audio(); }
  BackgroundMusic& Music() { return Widget<BackgroundMusic>("objBGM"); }
  // Counts only events of the music clip, and only those since the last ClearEvents, so other
  // sounds of the scene do not disturb the numbers.
  int Count(engine::RecordingAudio::Kind kind) {
    int count = 0;
    for (const auto& event : Audio().Events()) {
      count += event.kind == kind && event.path == BackgroundMusic::BGM_CLIP ? 1 : 0;
    }
    return count;
  }
};

using Kind = engine::RecordingAudio::Kind;

TEST_F(SceneMusic, TheMusicLoopsFromTheSceneStartWithoutStartingAgain) {
  // A copy, because the events are cleared further down and the iterator found here points into
  // this list.
  const auto heard = Audio().Events();
  const auto start = std::find_if(heard.begin(), heard.end(), [](const engine::RecordingAudio::Event& event) {
    return event.kind == Kind::VoiceStart && event.path == BackgroundMusic::BGM_CLIP;
  });
  ASSERT_NE(start, heard.end());
  EXPECT_TRUE(start->bLoop);
  // Drops the start just found, so that a start counted after the run would be a second one.
  Audio().ClearEvents();
  Run(30.0F);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Count(Kind::VoiceStart), 0);
}

TEST_F(SceneMusic, TheRankPanelSilencesTheMusicWhileItIsOpen) {
  // Forgets the start made when the scene loaded; otherwise the single start expected at the end
  // would count as 2.
  Audio().ClearEvents();
  Tap("btnRank");
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Count(Kind::VoiceStop), 1);
  // Lets frames pass with the panel open, as an update that restarts silent music would show only
  // then.
  Run(1.0F);
  EXPECT_FALSE(Music().IsPlaying()) << "nothing else brings it back while the panel is open";
  Tap("btnRankClose");
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Count(Kind::VoiceStart), 1) << "the loop starts again from its beginning";
}

TEST_F(SceneMusic, WithTheMusicOptionOffTheSceneAndTheRankPanelStayQuiet) {
  Live().m_bMusicOption = false;
  // The scene load below takes the account from the save, so the option has to be written first or
  // it would come back switched on.
  Context().SaveGame();
  Audio().ClearEvents();
  LoadPlayScene();
  EXPECT_FALSE(Live().m_bMusicOption) << "the option came back with the save";
  EXPECT_FALSE(Music().IsPlaying());
  // Closing the panel is what starts the music again in the test before; with the option off it
  // must not.
  Tap("btnRank");
  Tap("btnRankClose");
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Count(Kind::VoiceStart), 0);
}

// The engines hum with the music while a car races, and only then; the
// effects option silences them like any effect.
TEST_F(SceneMusic, TheEnginesHumWhileACarRaces) {
  const auto hum = [this] { return Widget<EngineHum>("objEngineHum").IsHumming(); };
  Frame();
  EXPECT_FALSE(hum());
  PutOnTrack(0, 1001);
  // The hum follows the track by a check once per period, so each change is given one full period
  // before it is looked at.
  Run(EngineHum::CHECK_PERIOD);
  EXPECT_TRUE(hum());
  EXPECT_TRUE(Music().IsPlaying());
  Live().m_bSoundOption = false;
  Run(EngineHum::CHECK_PERIOD);
  EXPECT_FALSE(hum());
  Live().m_bSoundOption = true;
  Run(EngineHum::CHECK_PERIOD);
  // An ASSERT, because the last check expects silence and would pass for the wrong reason if the
  // hum had not come back first.
  ASSERT_TRUE(hum());
  ASSERT_TRUE(Commands().CallBack(0).IsDone());
  Run(EngineHum::CHECK_PERIOD);
  EXPECT_FALSE(hum()) << "the last car came back";
}

}  // namespace
}  // namespace game
