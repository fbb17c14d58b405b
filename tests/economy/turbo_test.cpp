/*
 * Checks the turbo bank, a store of 0 to 3600 seconds that doubles the profit factor while it
 * runs. Gems or an advert's reward add 300 seconds, frame steps drain the bank of the active mode,
 * and the button, gauge and car flames follow it on those frames. The tests tap buttons in the
 * play scene and then read labels, sounds and the saved file. Labels lag behind the bank until a
 * frame runs, and Sounds() hands over what was heard since its last call, so a bare call to it
 * clears the list before the step under test.
 */
#include "game/economy/turbo.h"

#include <cmath>
#include <limits>

#include "engine/ui/label.h"
#include "game/economy/turbo_effect.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// NaN compares false with every number, so a limit written as plain comparisons can let it pass;
// the tables below use it as an input.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class TurboTest : public BoardScene {
 protected:
  Turbo& Boost() { return Manager().GetTurbo(); }
  TurboEffect& Effect() { return testsupport::Require<TurboEffect>(Scene(), "objTurboON"); }
  std::string Text(const std::string& path) { return Widget<engine::Label>(path).GetText(); }
  std::string ButtonCaption() { return Text("lbTurboButtonTime"); }
  std::string PanelTime() { return Text("lbTurboTime"); }
  float Gauge() { return Widget<engine::Sprite>("sprTurboGauge").GetFillAmount(); }
  // Sets the bank to this many seconds rather than adding them. A failed ASSERT leaves only this
  // helper, so the calling test goes on.
  void FillTurbo(float fSeconds) { ASSERT_TRUE(Commands().FillTurbo(fSeconds).IsDone()); }
  void SetGems(int nFree, int nMain) {
    Live().SetFreeCash(nFree);
    Live().SetCash(nMain);
  }
};

struct TimeCase {
  float seconds;
  const char* text;
};

TEST(TurboTime, ReadsWholeMinutesAndSecondsOfTheBank) {
  // Fractions are cut, not rounded: 59.99 reads 00:59 and 65.7 reads 01:05. Values over the hour
  // read 60:00; negatives and NaN read 00:00.
  const TimeCase cases[] = {{0.0F, "00:00"},   {0.4F, "00:00"},    {59.99F, "00:59"},  {65.7F, "01:05"},
                            {300.0F, "05:00"}, {3599.9F, "59:59"}, {3600.0F, "60:00"}, {1e9F, "60:00"},
                            {-3.0F, "00:00"},  {kNaN, "00:00"}};
  for (const TimeCase& c : cases) {
    // Five characters and the terminator; the cap at the hour keeps even a bank of 1e9 within
    // them.
    char text[6];
    FormatTurboTime(c.seconds, text);
    EXPECT_STREQ(text, c.text) << c.seconds;
  }
}

struct GemFillCase {
  const char* name;
  float bankBefore;
  int freeGems;
  int mainGems;
  bool paid;
  float bankAfter;
  int freeAfter;
  int mainAfter;
};

TEST_F(TurboTest, FillingForGemsAddsFiveMinutesUpToTheHour) {
  // A fill costs 3 gems, free ones first: with 1 free and 5 main it takes 1 and 2, leaving 0 and
  // 3. The time is cut at 3600, so 3500 + 300 gives 3600 at the full price.
  const GemFillCase cases[] = {
      {"an empty bank", 0.0F, 10, 0, true, 300.0F, 7, 0},
      {"free gems first, then the main pool", 120.0F, 1, 5, true, 420.0F, 0, 3},
      {"near the hour: capped, and the full price", 3500.0F, 3, 0, true, 3600.0F, 0, 0},
      {"a full bank still takes the gems", 3600.0F, 0, 9, true, 3600.0F, 0, 6},
      {"two gems in all", 200.0F, 1, 1, false, 200.0F, 1, 1},
  };
  for (const GemFillCase& c : cases) {
    // A fresh scene for each case, as the one before leaves a celebration or an open panel behind.
    Start();
    FillTurbo(c.bankBefore);
    SetGems(c.freeGems, c.mainGems);
    Tap("btnTurboBoost");
    ASSERT_TRUE(Boost().IsActiveTurbo()) << c.name;
    // Drops the sounds and the save of the steps so far, so that the checks below see just what
    // the next tap causes.
    Sounds();
    ForgetSave();

    Tap("btnAddTurbo");

    EXPECT_EQ(Boost().GetTurboTime(), c.bankAfter) << c.name;
    EXPECT_EQ(Live().GetFreeCash(), c.freeAfter) << c.name;
    EXPECT_EQ(Live().GetCash(), c.mainAfter) << c.name;
    EXPECT_EQ(Saved(), c.paid) << c.name;
    EXPECT_EQ(Boost().IsActiveTurbo(), !c.paid) << c.name << ": the panel closes once paid";
    EXPECT_EQ(Object("objTurboON").IsActiveSelf(), c.paid) << c.name;
    EXPECT_EQ(Effect().IsEffect(), c.paid) << c.name;
    EXPECT_EQ(Text("lbInstanceMsg"), c.paid ? "" : "Not enough gems.") << c.name;
    // The order counts, since the whole list is compared; a refused tap is heard as the error
    // sound alone.
    const std::vector<std::string> paidSounds{"Sound/snd_lightning", "Sound/snd_turbo", "Sound/snd_ui_close",
                                              "Sound/snd_ui_button"};
    EXPECT_EQ(Sounds(), c.paid ? paidSounds : std::vector<std::string>{"Sound/snd_ui_msg_error"}) << c.name;
  }
}

// The payment saves before the time is added; the file must hold the time
// that the gems bought, not the gems gone alone.
TEST_F(TurboTest, TheSavedFileHoldsTheTimeTheGemsBought) {
  // Exactly the price of one fill, so the file must show no free gems and one full step of time.
  SetGems(3, 0);
  Tap("btnTurboBoost");
  Tap("btnAddTurbo");
  auto read = LoadGameData(Engine().GetFiles(), Engine().GetClock().Now());
  ASSERT_NE(read.account, nullptr);
  EXPECT_EQ(read.account->m_fTurboTime, Turbo::kTurboStep);
  EXPECT_EQ(read.account->GetFreeCash(), 0);
}

TEST_F(TurboTest, TheBankDrainsWithTheFramesAndTheLabelsFollowIt) {
  FillTurbo(10.5F);
  Run(1.0F);
  // 10.5 s less one second of frames leaves 9.5, shown as 9 whole seconds. The gauge is checked
  // against the bank itself, so the rounding of summed frame times does not disturb it.
  EXPECT_NEAR(Boost().GetTurboTime(), 9.5F, 1e-3F);
  EXPECT_EQ(ButtonCaption(), "00:09");
  EXPECT_EQ(PanelTime(), "00:09");
  EXPECT_NEAR(Gauge(), Boost().GetTurboTime() / 3600.0F, 1e-6F);
  EXPECT_TRUE(Boost().IsTurbo());
  EXPECT_EQ(Boost().GetProfitFactor(), 2);

  // The extra frame is what the next step drains, leaving 65.7, which reads 01:05.
  FillTurbo(65.7F + kFrame);
  Frame();
  EXPECT_EQ(ButtonCaption(), "01:05");

  FillTurbo(0.0F);  // emptied at once, not by the frames
  Frame();
  EXPECT_EQ(ButtonCaption(), "TURBO");
  EXPECT_EQ(Gauge(), 0.0F);
}

TEST_F(TurboTest, TheLastRunningFrameShowsZeroAndTheNextOneTurbo) {
  FillTurbo(0.4F);
  // The frame is longer than the 0.4 s left: the bank stops at 0, yet turbo counts as running
  // until the next frame finds it empty.
  Frame(0.5F);
  EXPECT_EQ(ButtonCaption(), "00:00");
  EXPECT_EQ(PanelTime(), "00:00");
  EXPECT_TRUE(Boost().IsTurbo()) << "still running on its last frame";
  EXPECT_EQ(Boost().GetTurboTime(), 0.0F) << "never below empty, so a save in between stays in range";
  Frame();
  EXPECT_EQ(ButtonCaption(), "TURBO");
  EXPECT_EQ(PanelTime(), "00:00");
  EXPECT_FALSE(Boost().IsTurbo());
  EXPECT_EQ(Boost().GetProfitFactor(), 1);
}

TEST_F(TurboTest, NothingDrainsWhileTheApplicationIsPausedOrAway) {
  FillTurbo(100.0F);
  Frame();
  // The level to hold: five seconds of frames during the pause must leave it exactly unchanged.
  const float before = Boost().GetTurboTime();
  Engine().PostPause(true);
  Run(5.0F);
  EXPECT_EQ(Boost().GetTurboTime(), before);
  session->GetPlatform().Clock().Advance(3600.0);  // an hour away: on the clock, not in the frames
  Engine().PostPause(false);
  // The first frame after the pause takes one frame's time, not the hour by which the clock moved.
  Frame();
  EXPECT_NEAR(Boost().GetTurboTime(), before - kFrame, 1e-4F);
  Run(1.0F);
  EXPECT_NEAR(Boost().GetTurboTime(), before - 1.0F - kFrame, 1e-3F);
}

// Each mode keeps a bank of its own; only the one of the scene's mode drains.
TEST_F(TurboTest, OnlyTheActiveLedgersBankDrains) {
  FillTurbo(100.0F);
  (*Live().m_GameMode)[static_cast<std::size_t>(GAME_MODE::e_SNOW)]->m_fTurboTime = 50.0F;
  // The live bank goes from 100 to about 99, while the snow ledger's must still be exactly 50.
  Run(1.0F);
  EXPECT_NEAR(Live().m_fTurboTime, 99.0F, 1e-3F);
  EXPECT_EQ((*Live().m_GameMode)[static_cast<std::size_t>(GAME_MODE::e_SNOW)]->m_fTurboTime, 50.0F);
}

TEST_F(TurboTest, EveryCarOnTheTrackBurnsItsFlameWhileTurboRuns) {
  Run(0.5F);
  CarManager* first = PutOnTrack(0, 1001);
  Run(0.2F);
  EXPECT_FALSE(first->IsTurboEffect());
  FillTurbo(2.0F);
  Frame();
  EXPECT_TRUE(first->IsTurboEffect());
  EXPECT_TRUE(Object("Car_01/TurboFlame").IsActiveSelf());
  CarManager* second = PutOnTrack(1, 1002);
  Frame();  // the new car finds its flame as it starts, and the turbo lights it
  EXPECT_TRUE(second->IsTurboEffect());
  // Longer than the 2 s bank, which leaves time for the further frame that ends turbo and puts the
  // flames out.
  Run(2.1F);
  EXPECT_FALSE(first->IsTurboEffect());
  EXPECT_FALSE(second->IsTurboEffect());
  EXPECT_FALSE(Object("Car_01/TurboFlame").IsActiveSelf());
}

TEST_F(TurboTest, ThePanelOpensOnTheMessageAndShowsTheBank) {
  FillTurbo(300.0F);
  Run(1.0F);
  Sounds();
  Tap("btnTurboBoost");
  EXPECT_TRUE(Object("objTurbo").IsActiveSelf());
  EXPECT_TRUE(Context().GetPanels().IsOpen(PANEL::e_TURBO));
  EXPECT_EQ(Text("lbTurboMessage"), Context().GetText(Turbo::kTurboMessageText));
  EXPECT_EQ(PanelTime(), "00:00") << "until the next frame step";
  EXPECT_EQ(Gauge(), 0.0F);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_ui_button"});
  // One second off 300 leaves about 299, and this frame takes the bank just below that, so 298
  // whole seconds show as 04:58.
  Frame();
  EXPECT_EQ(PanelTime(), "04:58");
  EXPECT_NEAR(Gauge(), 299.0F / 3600.0F, 1e-4F);

  Tap("btnTurboClose");
  EXPECT_FALSE(Object("objTurbo").IsActiveSelf());
  EXPECT_FALSE(Boost().IsActiveTurbo());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_ui_close"});
}

TEST_F(TurboTest, WithoutAVideoReadyTheAdvertButtonGrantsNothing) {
  FillTurbo(60.0F);
  Tap("btnTurboBoost");
  Sounds();
  Tap("btnAddFreeTurbo");
  EXPECT_EQ(Text("lbInstanceMsg"), Context().GetText(1005));
  EXPECT_EQ(Boost().GetTurboTime(), 60.0F);
  EXPECT_TRUE(Boost().IsActiveTurbo());
  EXPECT_FALSE(Effect().IsEffect());
  // Just the last sound is compared, so the list may hold others before it.
  const std::vector<std::string> heard = Sounds();
  EXPECT_EQ(heard.back(), "Sound/snd_ui_button");
}

TEST_F(TurboTest, TheAdvertsRewardAddsFiveMinutesCappedAndCelebrates) {
  // 3400 + 300 stops at 3600, and a bank of NaN counts as empty, giving 300 instead of staying
  // NaN.
  const struct {
    float before;
    float after;
  } cases[] = {{0.0F, 300.0F}, {3400.0F, 3600.0F}, {kNaN, 300.0F}};
  for (const auto& c : cases) {
    Start();
    Tap("btnTurboBoost");
    Sounds();
    // Writes the bank directly and calls the reward without playing an advert. No frame runs in
    // between, so the sums can be compared exactly.
    Board().m_fTurboTime = c.before;
    Boost().AddTurboTime();
    EXPECT_EQ(Boost().GetTurboTime(), c.after) << c.before;
    EXPECT_FALSE(Boost().IsActiveTurbo());
    EXPECT_TRUE(Effect().IsEffect());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sound/snd_turbo", "Sound/snd_ui_close"}));
  }
}

TEST_F(TurboTest, TheCelebrationBurstsForASecondThenACarFliesUpPastTheLot) {
  Effect().SetEffect();
  // No purchase is made here, so the test switches the celebration's object on itself.
  Object("objTurboON").SetActive(true);
  engine::GameObject& ball = Object("objTurboON/objEffectBall");
  engine::GameObject& car = Object("objTurboON/objEffectCar");
  engine::GameObject& lot = Object("objParkingZone");
  EXPECT_TRUE(ball.IsActiveSelf());
  EXPECT_FALSE(car.IsActiveSelf());
  EXPECT_TRUE(Widget<engine::Label>("objTurboON/lbTurbo").IsEnabled());

  Run(0.9F);
  EXPECT_FALSE(Effect().IsCarEffect()) << "the burst lasts a second";
  // 0.9 + 0.2 = 1.1 s, just past the burst: the car replaces the ball, and the lot is hidden for
  // the flight.
  Run(0.2F);
  EXPECT_TRUE(Effect().IsCarEffect());
  EXPECT_FALSE(ball.IsActiveSelf());
  EXPECT_TRUE(car.IsActiveSelf());
  EXPECT_FALSE(lot.IsActiveSelf());
  EXPECT_GT(Effect().GetCarPos(), TurboEffect::kCarFrom);
  const float low = car.GetLocalPosition().y;
  Frame();
  EXPECT_GT(car.GetLocalPosition().y, low) << "the car rises";

  // Started again mid-flight: from the burst, with the lot back.
  Run(1.0F);
  // A restart must also undo what the flight changed, or the lot would stay hidden during the new
  // burst.
  Effect().SetEffect();
  EXPECT_FALSE(Effect().IsCarEffect());
  EXPECT_TRUE(ball.IsActiveSelf());
  EXPECT_FALSE(car.IsActiveSelf());
  EXPECT_TRUE(lot.IsActiveSelf());

  Run(1.1F);
  ASSERT_TRUE(Effect().IsCarEffect());
  // About 0.1 s of flight has passed by now, so this reaches 2.3 s, still under 2.4; the 0.3 s
  // after it ends the flight.
  Run(2.2F);
  EXPECT_TRUE(Effect().IsEffect()) << "the flight lasts about 2.4 s";
  Run(0.3F);
  EXPECT_FALSE(Effect().IsEffect());
  EXPECT_FALSE(car.IsActiveSelf());
  EXPECT_TRUE(lot.IsActiveSelf());
  EXPECT_FALSE(Widget<engine::Label>("objTurboON/lbTurbo").IsEnabled());
  EXPECT_EQ(Effect().GetCarPos(), TurboEffect::kIdlePos);
}

TEST_F(TurboTest, TheSceneStartsWithThePanelAndCelebrationHidden) {
  EXPECT_FALSE(Object("objTurbo").IsActiveSelf());
  EXPECT_FALSE(Object("objTurboON").IsActiveSelf());
  EXPECT_FALSE(Object("objTurboON/objEffectCar").IsActiveSelf());
  EXPECT_FALSE(Boost().IsActiveTurbo());
  // The caption is read after a frame, since the frame step brings the labels up to date.
  Frame();
  EXPECT_EQ(ButtonCaption(), "TURBO");
}

// The stored value goes into the file, the loaded one is the bank right after the scene starts,
// and the caption is read one frame later. That frame is why 3600 shows 59:59 and 120 shows 01:59.
struct SavedBankCase {
  const char* name;
  float stored;
  float loaded;
  const char* caption;
};

// Whatever the file holds, the scene plays a bank of 0 to an hour.
TEST_F(TurboTest, ABankOutsideItsRangeInTheSaveIsBroughtIntoIt) {
  const SavedBankCase cases[] = {
      {"far below empty", -1e30F, 0.0F, "TURBO"},
      {"not a number", kNaN, 0.0F, "TURBO"},
      {"years of turbo", 1e9F, 3600.0F, "59:59"},
      {"a bank play makes", 120.0F, 120.0F, "01:59"},
  };
  for (const SavedBankCase& c : cases) {
    // The copy takes the out-of-range bank, which then reaches the new scene by way of the file.
    Account account = Live();
    account.m_fTurboTime = c.stored;
    ASSERT_TRUE(SaveGameData(Engine().GetFiles(), account));
    LoadPlayScene();
    EXPECT_EQ(Live().m_fTurboTime, c.loaded) << c.name;
    Frame();
    EXPECT_EQ(ButtonCaption(), c.caption) << c.name;
  }
}

}  // namespace
}  // namespace game
