/*
 * Plays the scenes through button taps, scripted adverts, a set clock and simulated time, then
 * checks what a mode change or a seasonal event leaves on screen, in the running account and in
 * the save file. A scene start takes its account from the file, so a change made through Live()
 * must be saved before a load to survive it. A mode change needs two presses, or one with a loaded
 * interstitial, and the new scene stands only once Run() has passed the delay. EventReward adds a
 * joined Christmas car park at a chosen car level, on which the payout depends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/headless/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/modes/game_event.h"
#include "game/modes/mode_change.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// m_GameMode is looked up with at() by the number of the mode, so the enum values are turned into
// indices here.
constexpr auto kXmas = static_cast<std::size_t>(GAME_MODE::e_XMAS);
constexpr auto kSnow = static_cast<std::size_t>(GAME_MODE::e_SNOW);

// A finished tutorial's game on a chosen day, played through its scenes as
// a player moves between modes: every scene start reads the file again.
class ModesScene : public PlayScene {
 protected:
  // 1 December lies inside the Christmas window, so btnEvent is on show unless a test picks
  // another day.
  void SetUp() override { StartOn(12, 1); }

  // The date comes before the load because the scene shows or hides the event button by the
  // calendar. The save comes last, so that later loads find the tutorial finished. A test may call
  // this again for a fresh game.
  void StartOn(int nMonth, int nDay) {
    NewGame();
    SetDate(nMonth, nDay);
    LoadPlayScene();
    Commands().FinishTutorial();
    Context().SaveGame();
  }
  void SetDate(int nMonth, int nDay) {
    // December falls in 2026 and the other months in 2027, so going from the default day to
    // SetDate(2, 1) moves the clock forward, from 2026-12-01 to 2027-02-01.
    const int year = nMonth == 12 ? 2026 : 2027;
    ASSERT_TRUE(session->GetPlatform().Clock().SetLocal(
        *engine::DateTime::FromCivil({year, nMonth, nDay, 10, 0, 0, 0}, engine::DateTimeKind::Local)));
  }
  void Load(const std::string& strScene) { ASSERT_TRUE(Engine().LoadSceneNow(strScene)); }
  engine::ScriptedAdvertising& Ads() { return session->GetPlatform().Ads(); }
  ModeChange& Change() { return Manager().GetModeChange(); }
  GameEvent& Event() { return Manager().GetGameEvent(); }
  bool Shown(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
  std::string Text(const std::string& path) { return Widget<engine::Label>(path).GetText(); }
  std::string SceneName() { return Scene().GetName(); }

  // What the file holds, as the next scene start reads it.
  Account FileAccount() {
    LoadOutcome outcome = LoadGameData(session->GetPlatform().GetFiles(), Engine().GetClock().Now());
    // ASSERT_TRUE works only in a function returning void, so a failed load is recorded here and
    // an empty Account handed back.
    EXPECT_TRUE(outcome.account);
    return outcome.account ? *outcome.account : Account{};
  }
  // One id per zone in zone order, 0 for a zone without a car. It takes an Account for the normal
  // car park as well as a GameMode for another mode's.
  static std::vector<int> Cars(const Ledger& ledger) {
    std::vector<int> ids;
    for (int i = 0; i < ledger.GetParkZoneCount(); ++i) ids.push_back(ledger.GetParkingZone(i).GetID());
    return ids;
  }
  // A change without an interstitial: the first press prepares one, the
  // second starts the change, which loads the scene after its delay.
  void ChangeBy(const std::string& button) {
    Tap(button);
    Tap(button);
    ASSERT_TRUE(Change().IsModeChangePending());
    // The extra 0.1 takes the time past the delay, so the new scene is up when this returns.
    Run(ModeChange::kModeChangeDelay + 0.1F);
  }
};

TEST_F(ModesScene, TheFirstPressWithoutAnInterstitialOnlyPreparesOneTheSecondChangesAfterTheDelay) {
  // StartOn has already saved, so that is forgotten first and Saved() speaks of the tap alone.
  ForgetSave();
  Tap("btnModeSnow");
  EXPECT_TRUE(Saved()) << "every ask saves";
  EXPECT_FALSE(Change().IsModeChangePending());
  EXPECT_FALSE(Shown("objWaiting"));
  // Longer than the delay: had the first press started a change, the scene would be gone by now.
  Run(ModeChange::kModeChangeDelay + 1.0F);
  EXPECT_EQ(SceneName(), "PlayScene");

  Tap("btnModeSnow");
  EXPECT_TRUE(Change().IsModeChangePending());
  EXPECT_TRUE(Shown("objWaiting"));
  // Both asks count, also the one that only prepared an interstitial.
  EXPECT_EQ(Change().GetModeChangeCount(), 2);
  // The two runs close in on the delay from both sides: 0.1 before its end the old scene still
  // stands, and 0.2 later, 0.1 past it, the new one does.
  Run(ModeChange::kModeChangeDelay - 0.1F);
  EXPECT_EQ(SceneName(), "PlayScene");
  Run(0.2F);
  EXPECT_EQ(SceneName(), "PlaySnowScene");
  EXPECT_EQ(std::count(events.begin(), events.end(), PlayEvent::e_ModeChanged), 1);
  EXPECT_EQ(Live().m_eGAME_MODE, GAME_MODE::e_SNOW) << "the scene's start makes its mode current";
  EXPECT_EQ(Change().GetModeChangeCount(), 0) << "the count belongs to the scene";
  EXPECT_TRUE(Shown("btnModeNormal"));
  EXPECT_FALSE(Shown("btnModeSnow"));
}

TEST_F(ModesScene, SnowAndBackKeepsBothCarParksAsTheyWere) {
  // Each pair is a zone index and a car id. Park works on the car park of the scene being played.
  Park({{0, 1003}, {1, 1005}});
  const std::vector<int> normalCars = Cars(Board());
  ChangeBy("btnModeSnow");
  ASSERT_EQ(SceneName(), "PlaySnowScene");
  EXPECT_EQ(Cars(Board()), std::vector<int>(4, 0)) << "the snow mode's car park is its own";
  Park({{2, 1007}});

  ChangeBy("btnModeNormal");
  ASSERT_EQ(SceneName(), "PlayScene");
  EXPECT_EQ(Cars(Board()), normalCars);
  // The account itself holds the normal car park and m_GameMode the others, so the file is checked
  // in both places.
  const Account file = FileAccount();
  EXPECT_EQ(Cars(file), normalCars);
  EXPECT_EQ(Cars(*file.m_GameMode->at(kSnow)), (std::vector<int>{0, 0, 1007, 0}));
}

TEST_F(ModesScene, AnInterstitialShortensTheDelayAndIsReportedOnce) {
  // Outcomes are used up in the order the adverts are asked for. Swapped, the first press would
  // find no interstitial and only prepare one.
  Ads().QueueLoadOutcome(false);  // the rewarded video
  Ads().QueueLoadOutcome(true);   // the interstitial
  Frame();
  Tap("btnModeSnow");
  ASSERT_TRUE(Ads().IsShowing()) << "a loaded interstitial plays at the first press";
  EXPECT_TRUE(Shown("objWaiting"));
  EXPECT_FALSE(Change().IsModeChangePending());
  // An interstitial closed early still lets the change go on: it becomes pending only now, with
  // the other delay.
  ASSERT_TRUE(Ads().Skip());
  Frame();
  EXPECT_TRUE(Change().IsModeChangePending());
  EXPECT_EQ(Change().GetModeChangeMaxTime(), ModeChange::kAfterInterstitialDelay);
  Run(ModeChange::kAfterInterstitialDelay + 0.1F);
  EXPECT_EQ(SceneName(), "PlaySnowScene");
  // Leaves time for the report to go out, and for a second one to show up in the count.
  Run(0.5F);
  int reports = 0;
  for (const std::string& url : session->GetPlatform().Http().GetRequestedUrls()) {
    if (url.find("updateinterADS.php?id=") != std::string::npos) ++reports;
  }
  EXPECT_EQ(reports, 1);
}

TEST_F(ModesScene, AChangeWaitsForARewardedVideoAndItsRewardStaysInItsOwnCarPark) {
  // Only the rewarded video gets an outcome, so no interstitial is ready and the change needs both
  // presses.
  Ads().QueueLoadOutcome(true);  // the rewarded video
  Frame();
  Tap("btnModeSnow");
  Tap("btnModeSnow");
  Manager().GetAdverts().OnClickShowRewardVideo(ADS_REWARD::e_TURBO);
  ASSERT_TRUE(Ads().IsShowing());
  Run(ModeChange::kModeChangeDelay * 2.0F);
  EXPECT_EQ(SceneName(), "PlayScene") << "no load while the video plays";
  ASSERT_TRUE(Ads().Watch());
  Run(ModeChange::kModeChangeDelay + 0.2F);
  ASSERT_EQ(SceneName(), "PlaySnowScene");
  // Board() is now the snow mode's, while the file account's own fields belong to the normal mode,
  // where the video was started.
  EXPECT_EQ(Board().m_fTurboTime, 0.0F) << "the snow mode's bank got nothing";
  EXPECT_GT(FileAccount().m_fTurboTime, 290.0F) << "the normal mode's bank got the turbo";
}

TEST_F(ModesScene, PlayDuringTheDelayIsSavedBeforeTheSceneGoes) {
  ChangeBy("btnModeSnow");  // back in a scene with a fresh count
  Park({{0, 1010}});
  Tap("btnModeNormal");
  Tap("btnModeNormal");
  // Granted after the last ask has saved, so this gold reaches the file only if the account is
  // saved again before the scene is replaced.
  ASSERT_TRUE(Commands().GrantGold(123456).IsDone());
  const std::int64_t balance = Money().GetBalance();
  Run(ModeChange::kModeChangeDelay + 0.1F);
  ASSERT_EQ(SceneName(), "PlayScene");
  EXPECT_EQ(FileAccount().m_GameMode->at(kSnow)->GetGold(), balance);
}

TEST_F(ModesScene, ABoxFallingAndACarHeldWhenTheSceneGoesAreInTheFile) {
  Park({{0, 1008}});
  Tap("btnModeSnow");
  Tap("btnModeSnow");
  // Zone 0 holds the car, so the box comes down in zone 1.
  ASSERT_TRUE(Commands().DropBox(1003, 0).IsDone());
  // With no release the car is still in hand at the load, and the file must show it in zone 0 all
  // the same.
  Press(Slot(0));  // held, never let go
  Frame();
  Run(ModeChange::kModeChangeDelay + 0.1F);
  ASSERT_EQ(SceneName(), "PlaySnowScene");
  const Account file = FileAccount();
  EXPECT_EQ(file.GetParkingZone(0).GetID(), 1008);
  EXPECT_EQ(file.GetParkingZone(1).GetBoxID(), 1003) << "the box landed during the delay";
  EXPECT_TRUE(file.GetParkingZone(1).GetBox());
}

TEST_F(ModesScene, AModeWithoutASceneIsRefusedAndSavesNothing) {
  ForgetSave();
  for (GAME_MODE eMode : {GAME_MODE::e_NIGHT, GAME_MODE::e_SPACE, GAME_MODE::e_MAX}) {
    // Asked twice, because without an interstitial it is the second ask that starts a change.
    Change().AskModeChange(eMode);
    Change().AskModeChange(eMode);
  }
  EXPECT_FALSE(Saved());
  EXPECT_EQ(Change().GetModeChangeCount(), 0);
  EXPECT_FALSE(Change().IsModeChangePending());
}

TEST_F(ModesScene, TheEventButtonFollowsTheCalendar) {
  struct Case {
    int month, day;
    bool shown;
  };
  // The days on either side of both ends of the window. Each case starts a new game, so none
  // inherits the scene of the one before.
  for (const Case& c : {Case{11, 30, false}, Case{12, 1, true}, Case{1, 31, true}, Case{2, 1, false}}) {
    StartOn(c.month, c.day);
    EXPECT_EQ(Shown("btnEvent"), c.shown) << c.month << "/" << c.day;
    EXPECT_EQ(Event().GetEventMode(), c.shown ? GAME_MODE::e_XMAS : GAME_MODE::e_NORMAL);
    if (c.shown) {
      EXPECT_EQ(Widget<engine::Sprite>("btnEvent/sprEvent").GetSpriteName(), "ingame_button_event_xmas");
      EXPECT_EQ(Text("btnEvent/lbEvent"), "X-Mas\nEvent");
    }
  }
}

TEST_F(ModesScene, JoiningTheChristmasEventIsSavedAndItsCarParkIsItsOwn) {
  Park({{0, 1004}});
  // The event button goes through the same two presses and delay as the mode buttons.
  ChangeBy("btnEvent");
  ASSERT_EQ(SceneName(), "PlayxmasScene");
  EXPECT_TRUE(Shown("objEventMessage"));
  EXPECT_EQ(Text("objEventMessage/lbEventMessage"), Context().GetText(1100));
  EXPECT_FALSE(Shown("btnEvent")) << "no change to the scene already shown";
  EXPECT_EQ(Cars(Board()), std::vector<int>(4, 0));
  // Arriving in the scene does not join the event; pressing the message's button does, and it has
  // to reach the file for the next load to know of it.
  Tap("objEventMessage/btnEventMessage");
  EXPECT_FALSE(Shown("objEventMessage"));
  EXPECT_TRUE(FileAccount().m_bChristmas);
  Load("PlayxmasScene");
  EXPECT_FALSE(Shown("objEventMessage")) << "a joined event asks no more";
}

TEST_F(ModesScene, AKoreanPlayerReadsTheButtonsAndTheEventInKorean) {
  // The language goes into the file, since the load that follows reads it from there.
  Live().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Korean);
  Context().SaveGame();
  Load("PlayxmasScene");
  const TextData& texts = Registry().GetTextData();
  // Expected texts come straight from the Korean column, so the check does not lean on the
  // language choice under test.
  EXPECT_EQ(Text("objEventMessage/lbEventMessage"), texts.GetComment_kr(1100));
  EXPECT_EQ(Text("btnModeNormal/lbModeNormal"), texts.GetComment_kr(1114));
  EXPECT_EQ(Text("btnEventReward/lbEventReward"), texts.GetComment_kr(1102));
  Load("PlaySnowScene");
  EXPECT_EQ(Text("btnEvent/lbEvent"), texts.GetComment_kr(1116)) << "the authored look, outside the normal scene";
}

TEST_F(ModesScene, AJoinedEventThatHasPassedEndsInEveryScene) {
  Live().m_bChristmas = true;
  Live().m_bHalloWeenEvent = true;
  Context().SaveGame();
  SetDate(2, 1);
  // The message comes up again in the second scene because showing it clears nothing; the flags
  // stay in the file until its button is pressed. That one press then ends both events.
  for (const char* scene : {"PlayScene", "PlaySnowScene"}) {
    Load(scene);
    EXPECT_TRUE(Shown("objEventCloseMessage")) << scene;
    EXPECT_EQ(Text("objEventCloseMessage/lbEventCloseMessage"), Context().GetText(1113)) << "the last one's text";
  }
  Tap("objEventCloseMessage/btnEventClose");
  const Account file = FileAccount();
  EXPECT_FALSE(file.m_bChristmas || file.m_bHalloWeenEvent);
  Load("PlayScene");
  EXPECT_FALSE(Shown("objEventCloseMessage")) << "closed for good";
}

class EventReward : public ModesScene {
 protected:
  // The Christmas scene, joined, its car park grown to the given car level.
  void PlayEvent(int nMaxCarLevel) {
    Live().m_bChristmas = true;
    Live().m_GameMode->at(kXmas)->SetMaxCarLevel(nMaxCarLevel);
    // A car's id is 1000 plus its level, so level 16 parks car 1016.
    Live().m_GameMode->at(kXmas)->ParkCar(0, 1000 + nMaxCarLevel);
    Context().SaveGame();
    Load("PlayxmasScene");
  }
};

TEST_F(EventReward, ThePanelOffersGemsByTheBestCarOfTheEvent) {
  struct Case {
    int level;
    const char* acquire;
    bool enabled;
  };
  // Level 9 is the last that pays nothing and keeps the button disabled, 10 the first that pays,
  // 34 the first of the top step.
  for (const Case& c : {Case{9, "0 Gems", false}, Case{10, "5 Gems", true}, Case{34, "100 Gems", true}}) {
    PlayEvent(c.level);
    Tap("btnEventReward");
    EXPECT_TRUE(Shown("objEventReward"));
    EXPECT_EQ(Text("objEventReward/lbEventRewardMessage"), Context().GetText(1101));
    EXPECT_EQ(Text("objEventReward/btnAcquire/lbEventRewardAcquire"), c.acquire) << c.level;
    EXPECT_EQ(Widget<engine::Button>("objEventReward/btnAcquire").IsButtonEnabled(), c.enabled) << c.level;
    Tap("objEventReward/btnEventContinue");
    EXPECT_FALSE(Shown("objEventReward"));
  }
}

TEST_F(EventReward, CashingInPaysOnceRenewsOnlyTheEventsCarParkAndReloadsItsScene) {
  // A car in the normal car park gives the later comparison something to lose.
  Park({{0, 1006}});
  PlayEvent(16);
  const Account before = FileAccount();
  const int gems = Live().GetFreeCash();
  Tap("btnEventReward");
  Tap("objEventReward/btnAcquire");  // no video loaded: paid at once
  // Level 16 is worth 20 gems by EventRewardGems.
  EXPECT_EQ(Live().GetFreeCash(), gems + 20);
  Event().SetEventReward();  // a second press before the scene goes
  EXPECT_EQ(Live().GetFreeCash(), gems + 20);
  Run(0.1F);
  ASSERT_EQ(SceneName(), "PlayxmasScene");

  const Account file = FileAccount();
  EXPECT_EQ(file.GetFreeCash(), gems + 20);
  EXPECT_FALSE(file.m_bChristmas);
  const GameMode& renewed = *file.m_GameMode->at(kXmas);
  EXPECT_EQ(renewed.GetLevel(), 1);
  EXPECT_EQ(renewed.GetGold(), GameEvent::kEventStartGold);
  EXPECT_EQ(Cars(renewed), std::vector<int>(4, 0));
  EXPECT_EQ(Cars(file), Cars(before)) << "the normal car park untouched";
  EXPECT_EQ(file.GetGold(), before.GetGold());
  EXPECT_TRUE(Shown("objEventMessage")) << "the renewed event is joined afresh";

  // The joined flag now comes back from the file as false, and SetEventReward pays only for a
  // joined event.
  Load("PlayxmasScene");  // a restart
  Event().SetEventReward();
  EXPECT_EQ(Live().GetFreeCash(), gems + 20) << "nothing is left to pay";
}

TEST_F(EventReward, AWatchedAdvertPaysOnceAndAnEarlyCloseKeepsTheCarPark) {
  PlayEvent(21);
  const int gems = Live().GetFreeCash();
  Ads().QueueLoadOutcome(true);
  Frame();
  Tap("btnEventReward");
  Tap("objEventReward/btnAcquire");
  // Unlike an interstitial before a mode change, a rewarded video closed early brings nothing: no
  // gems, and the car park stays.
  ASSERT_TRUE(Ads().Skip());
  Run(0.5F);
  EXPECT_EQ(Live().GetFreeCash(), gems);
  EXPECT_EQ(Board().GetMaxCarLevel(), 21);

  Ads().QueueLoadOutcome(true);  // the interstitial, asked first
  Ads().QueueLoadOutcome(true);  // the video again
  Run(0.1F);
  Tap("btnEventReward");
  Tap("objEventReward/btnAcquire");
  ASSERT_TRUE(Ads().Watch());
  Run(0.1F);
  // Level 21 is worth 30 gems, and the payout puts the car park back to level 1.
  EXPECT_EQ(Live().GetFreeCash(), gems + 30);
  EXPECT_EQ(Board().GetMaxCarLevel(), 1);
}

TEST_F(EventReward, NothingIsPaidWithoutJoiningOrBelowTheFirstRewardedLevel) {
  PlayEvent(30);
  // The flag is cleared in the running account only, so the refusal is seen to go by that and not
  // by the file.
  Live().m_bChristmas = false;
  const Account before = FileAccount();
  Tap("btnEventReward");
  EXPECT_FALSE(Widget<engine::Button>("objEventReward/btnAcquire").IsButtonEnabled());
  // Called past the disabled button: the method has to refuse by itself.
  Event().SetEventReward();
  EXPECT_EQ(Live().GetFreeCash(), before.GetFreeCash());
  EXPECT_EQ(Board().GetMaxCarLevel(), 30) << "the car park is not thrown away";

  // Now joined, but one level below the first that pays. A refusal must leave both the car park
  // and the joined flag alone.
  PlayEvent(9);
  Event().SetEventReward();
  EXPECT_EQ(Board().GetMaxCarLevel(), 9);
  EXPECT_TRUE(Live().m_bChristmas);
}

TEST_F(ModesScene, ASaveHoldingAnEventWithoutAWindowLoadsWithoutHarm) {
  // July is outside the Christmas window, so the calendar offers no event in either scene.
  SetDate(7, 15);
  Live().m_eGAME_MODE = GAME_MODE::e_SPRING;
  Context().SaveGame();
  Load("PlayScene");
  EXPECT_EQ(Live().m_eGAME_MODE, GAME_MODE::e_NORMAL) << "the scene, not the file, decides";
  EXPECT_FALSE(Shown("objEventMessage"));
  // Loaded by name, the spring scene makes its mode current and shows its own message, though no
  // button leads there on this day.
  Load("PlaySpringScene");
  EXPECT_EQ(Live().m_eGAME_MODE, GAME_MODE::e_SPRING);
  EXPECT_EQ(Text("objEventMessage/lbEventMessage"), Context().GetText(1105));
  EXPECT_FALSE(Shown("btnEvent"));
  EXPECT_EQ(Event().GetEventMode(), GAME_MODE::e_NORMAL) << "no window opens the spring event";
}

}  // namespace
}  // namespace game
