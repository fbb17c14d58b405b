// The presentation parts as the player meets them: the sound rules, the
// three-second notice and the message box's layouts and buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/headless/recording_audio.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/instance_message.h"
#include "game/presentation/message_box.h"
#include "game/presentation/sound_manager.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// Builds on BoardScene, so each test starts in a loaded scene with the tutorial finished. The
// accessors look the parts up on every call, which keeps them valid after a test loads the scene
// again.
class Presentation : public BoardScene {
 protected:
  SoundManager& Sound() { return Context().GetSound(); }
  InstanceMessage& Notice() { return Context().GetNotice(); }
  MessageBox& Box() { return Context().GetMessageBox(); }
  engine::RecordingAudio& Audio() { return session->GetPlatform().Audio(); }

  // Counts what was recorded since the last ClearEvents, so a test clears the list just before the
  // action it measures. Kind and path must both match: a start and a stop of the same clip are
  // counted apart.
  int Count(engine::RecordingAudio::Kind kind, const std::string& path) {
    int count = 0;
    for (const auto& event : Audio().Events()) count += event.kind == kind && event.path == path ? 1 : 0;
    return count;
  }
  // The sound manager's own voices.
  int Voices() {
    int count = 0;
    const engine::GameObject* manager = &Sound().GetGameObject();
    // Visits the voices of the whole scene and keeps those that sit on the sound manager's own
    // object, compared by address.
    Scene().ForEach<engine::AudioVoice>(
        [&count, manager](engine::AudioVoice& voice) { count += &voice.GetGameObject() == manager ? 1 : 0; });
    return count;
  }
  // Takes the parents into account: a button that is active itself still counts as hidden while an
  // object above it is inactive.
  bool Shown(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
};

using Kind = engine::RecordingAudio::Kind;

TEST_F(Presentation, CarSoundsPlayOnVoicesOfTheirOwnAndStartSoundsOnThreeInTurn) {
  Audio().ClearEvents();
  Sound().PlayMergeSound();
  Sound().PlayMergeSound();
  // Voices are added when first needed: one after the merge sounds, then three more for the start
  // sounds, which makes the 4 below.
  EXPECT_EQ(Voices(), 1) << "the merge sound restarts on its voice";
  for (int i = 0; i < 4; ++i) Sound().PlayStartEngineSound();
  EXPECT_EQ(Voices(), 4) << "three start voices, the fourth start reuses the first";
  // Reusing a voice still records a new start, so the starts (2 and 4) outnumber the voices (1 and
  // 3).
  EXPECT_EQ(Count(Kind::VoiceStart, "Sound/snd_merge"), 2);
  EXPECT_EQ(Count(Kind::VoiceStart, "Sound/snd_startengine"), 4);
}

TEST_F(Presentation, SoundsOfAnIndexOutOfRangeAreIgnored) {
  Audio().ClearEvents();
  // The two ranges differ: 2 is already out of range for run sounds, while 3 is the lowest index
  // past the end tried for skid sounds.
  for (int index : {-1, 2, 99}) Sound().PlayRunSound(index);
  for (int index : {-1, 3, 99}) Sound().PlaySkidSound(index);
  EXPECT_TRUE(Audio().Events().empty());
}

TEST_F(Presentation, InterfaceClipsFollowTheSoundOption) {
  const engine::AudioClip& error = Context().GetClips().m_acSndUIMsgError;
  Audio().ClearEvents();
  Live().m_bSoundOption = false;
  Sound().PlayAudioClip(error, false);
  // The empty list rules out any kind of event, not just a start of this clip.
  EXPECT_TRUE(Audio().Events().empty()) << "silent while the option is off";
  Live().m_bSoundOption = true;
  Sound().PlayAudioClip(error, false);
  EXPECT_EQ(Count(Kind::VoiceStart, error.path), 1);
}

TEST_F(Presentation, ALoopingClipStopsWithItsScene) {
  Live().m_bSoundOption = true;
  Sound().PlayAudioClip(Context().GetClips().m_acSndTurbo, true);
  // Drops the events of starting the clip, so that what is counted below comes from the scene
  // change.
  Audio().ClearEvents();
  ASSERT_TRUE(Engine().LoadSceneNow("PlayScene"));
  EXPECT_EQ(Count(Kind::VoiceStop, "Sound/snd_turbo"), 1);
}

TEST_F(Presentation, TheNoticeStaysThreeSecondsAndANewOneRestartsIt) {
  auto& line = Widget<engine::Label>("lbInstanceMsg");
  Notice().SetInstanceMessage("first");
  EXPECT_TRUE(line.IsEnabled());
  EXPECT_EQ(line.GetText(), "first");
  Run(2.0F);
  Notice().SetInstanceMessage("second");
  // Now 4.5 seconds after the first notice and 2.5 after the second. If the first one's time still
  // ran, the line would have gone out at 3.
  Run(2.5F);
  EXPECT_EQ(line.GetText(), "second") << "the replacement has its own three seconds";
  EXPECT_TRUE(line.IsEnabled());
  // Brings the second notice to 3.1 seconds, just past its end. The text must be emptied as well
  // as the label switched off.
  Run(0.6F);
  EXPECT_FALSE(line.IsEnabled());
  EXPECT_EQ(line.GetText(), "");
}

// One expected layout per box type. A null icon means that the icon isn't checked, as for the
// types without a second line.
struct BoxLayout {
  MessageBoxType eType;
  bool bOK, bYes, bNo, bSecondLine;
  const char* icon;
};

TEST_F(Presentation, EachLayoutShowsItsButtonsAndAnyButtonCloses) {
  const BoxLayout layouts[] = {
      {MessageBoxType::e_OK, true, false, false, false, nullptr},
      {MessageBoxType::e_YESNO, false, true, true, false, nullptr},
      {MessageBoxType::e_GOLD, true, false, false, true, "ingame_goldcoins"},
      {MessageBoxType::e_GEM, true, false, false, true, "ingame_gemcoins"},
  };
  const char* buttons[] = {"ibMessageOK", "btn_Yes", "btn_No"};
  for (const BoxLayout& layout : layouts) {
    Box().SetMessageBox(true, layout.eType, "main", "1,000", MESSAGE_TYPE::e_None);
    const int type = static_cast<int>(layout.eType);
    EXPECT_TRUE(Box().IsShowing()) << type;
    EXPECT_EQ(Shown("ibMessageOK"), layout.bOK) << type;
    EXPECT_EQ(Shown("btn_Yes"), layout.bYes) << type;
    EXPECT_EQ(Shown("btn_No"), layout.bNo) << type;
    EXPECT_EQ(Widget<engine::Label>("lbSecondMessage").IsEnabled(), layout.bSecondLine) << type;
    if (layout.icon != nullptr) {
      EXPECT_EQ(Widget<engine::Sprite>("sprMsgIcon").GetSpriteName(), layout.icon);
    }
    EXPECT_EQ(Widget<engine::Label>("lbMessage").GetText(), "main");
    // The captions are compared with the text table for every layout, including buttons that the
    // layout hides.
    EXPECT_EQ(Widget<engine::Label>("lbOK").GetText(), Registry().GetText(1033));
    EXPECT_EQ(Widget<engine::Label>("lbYes").GetText(), Registry().GetText(1034));
    EXPECT_EQ(Widget<engine::Label>("lbNo").GetText(), Registry().GetText(1035));
    for (const char* button : buttons) {
      // Hidden buttons are skipped, so e_YESNO taps two buttons and the other types one.
      if (!Shown(button)) continue;
      Tap(button);
      EXPECT_FALSE(Box().IsShowing()) << type << " closed by " << button;
      // The tap has closed the box, so it is opened again for the next button. Without this,
      // btn_No would be looked for on the box that btn_Yes had just closed.
      Box().SetMessageBox(true, layout.eType, "main", "1,000", MESSAGE_TYPE::e_None);
    }
    // The last pass leaves the box open; hiding it lets the next layout start from a closed one.
    Box().Hide();
  }
}

TEST_F(Presentation, RewardBoxesSoundLikeGoldAndOthersLikeAWarning) {
  // Interface clips are silent while the option is off, so it is switched on before any box opens.
  Live().m_bSoundOption = true;
  const InterfaceClips& clips = Context().GetClips();
  const std::pair<MessageBoxType, const engine::AudioClip*> cases[] = {
      {MessageBoxType::e_GOLD, &clips.m_acSndUIMsgGold},
      {MessageBoxType::e_GEM, &clips.m_acSndUIMsgGold},
      {MessageBoxType::e_OK, &clips.m_acSndUIMsgError},
      {MessageBoxType::e_YESNO, &clips.m_acSndUIMsgError},
  };
  for (const auto& [type, clip] : cases) {
    // Needed for each case, because neighbours share a clip: without it e_GEM would count 2
    // starts, its own and that of e_GOLD.
    Audio().ClearEvents();
    Box().SetMessageBox(true, type, "main", {}, MESSAGE_TYPE::e_None);
    EXPECT_EQ(Count(Kind::VoiceStart, clip->path), 1) << static_cast<int>(type);
  }
}

}  // namespace
}  // namespace game
