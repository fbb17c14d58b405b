/*
 * Covers the free gold, gems and car that come back after a waiting period. Two plain functions
 * turn a stored time into elapsed seconds and a countdown text; FreeRewards applies them every
 * frame and shows either a ready mark or, for a few seconds, the countdown. The free car also
 * depends on the highest car level and is paid out through a store row after an advert. The
 * fixture moves a fake clock, so periods pass without waiting, and running frames moves that clock
 * as well.
 */
#include "game/economy/free_rewards.h"

#include <limits>

#include "engine/headless/scripted_advertising.h"
#include "engine/ui/label.h"
#include "game/play/gold_arithmetic.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid date.
engine::DateTime At(const char* text) { return *engine::DateTime::Parse(text, engine::DateTimeKind::Local); }

TEST(RecoverTimers, CountWholeSecondsToThePeriodAndShowWhatIsLeft) {
  struct Case {
    engine::DateTime tDate;
    engine::DateTime now;
    int nSeconds;
    const char* countdown;
  };
  const engine::DateTime noon = At("2026-01-01T12:00:00");
  const Case cases[] = {
      {noon, noon, 0, "Next 3:0"},
      {noon, noon.AddSeconds(100.0), 100, "Next 1:20"},
      {noon, noon.AddSeconds(179.9), 179, "Next 0:1"},
      {noon, noon.AddSeconds(180.0), 180, "Next 0:0"},
      {noon, noon.AddSeconds(86400.0 * 365), 180, "Next 0:0"},
      {engine::DateTime(), noon, 180, "Next 0:0"},  // a new ledger: ready at once
      {noon.AddSeconds(60.0), noon, -60, "Next 4:0"},  // ahead of the clock
      // As far ahead as dates go: the count saturates and the text still adds up.
      {At("9999-12-31T23:59:59"), engine::DateTime(), std::numeric_limits<int>::min(), "Next 35791397:8"},
  };
  for (const Case& c : cases) {
    // Elapsed time is cut to whole seconds and stops at the period, but may go below zero when the
    // stored time lies ahead of the clock.
    const int seconds = RecoverSeconds(c.tDate, c.now, FreeRewards::kGoldPeriod);
    EXPECT_EQ(seconds, c.nSeconds) << c.tDate.ToString() << " -> " << c.now.ToString();
    // The text shows the period minus the elapsed seconds, without padding: 180 - 179 gives "0:1"
    // and 180 + 60 gives "4:0". For the lowest int, 180 + 2147483648 no longer fits in 32 bits, so
    // the difference has to be taken in a wider type to give 35791397:8.
    EXPECT_EQ(RecoverCountdown("Next ", seconds, FreeRewards::kGoldPeriod), c.countdown) << c.now.ToString();
  }
  // The gem period is 300 s: 300 - 175 leaves 125, shown as 2:5.
  EXPECT_EQ(RecoverCountdown("Next ", 175, FreeRewards::kGemPeriod), "Next 2:5");
}

class FreeRewardsTest : public BoardScene {
 protected:
  FreeRewards& Rewards() { return Manager().GetFreeRewards(); }
  engine::FakeClock& Clock() { return session->GetPlatform().Clock(); }
  engine::ScriptedAdvertising& Ads() { return session->GetPlatform().Ads(); }
  bool Shown(const std::string& path) { return Object(path).IsActiveSelf(); }
  PlayCommands::FreeRewardState State() {
    PlayCommands::FreeRewardState state;
    // A fatal ASSERT needs a void function, so a refused command is only recorded here and the
    // state is still returned.
    EXPECT_TRUE(Commands().GetFreeRewards(state).IsDone());
    return state;
  }
};

TEST_F(FreeRewardsTest, ANewAccountHasGoldAndGemsReadyOnItsFirstFrame) {
  Frame();
  EXPECT_EQ(State().nGoldLeft, 0);
  EXPECT_EQ(State().nGemsLeft, 0);
  EXPECT_EQ(State().nCarLeft, -1);  // asleep below car level 7
  EXPECT_TRUE(Shown("btnAddGold/sprFreeGoldCharge"));
  EXPECT_TRUE(Shown("btnAddGem/lbFreeCashCharge"));
  EXPECT_FALSE(Shown("btnAddGold/lbAddGold_Time"));
  EXPECT_FALSE(Registry().IsFreeCarRecover());
}

TEST_F(FreeRewardsTest, FreeGoldPaysTwentyMinutesOfProfitAtLeast1200AndSaturates) {
  // Twenty minutes are 1200 s, so a profit of 5 a second pays 6000. Profits of 0 and 1 both pay
  // the minimum of 1200, and the largest profit stops at the gold limit.
  const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 1200}, {1, 1200}, {5, 6000}, {kMaxGold, kMaxGold}};
  for (const auto& [profit, paid] : cases) {
    Start();
    // Lets the starting gold be counted first, so that the balance read next changes only through
    // the grant.
    Run(0.5F);
    const std::int64_t before = Target();
    Board().SetProfit(profit);
    Rewards().GrantFreeGold();
    EXPECT_EQ(Target(), SaturatingAdd(before, paid)) << profit;
    EXPECT_EQ(Rewards().GetGoldLeft(), FreeRewards::kGoldPeriod);
    EXPECT_EQ(Widget<engine::Label>("btnAddGold/lbAddGold_Time").GetText(), "Next 3:0");
  }
}

TEST_F(FreeRewardsTest, APressBeforeTheTimeShowsTheCountdownForThreeSecondsAndAsksNoAdvert) {
  Frame();
  Rewards().GrantFreeGems();
  Run(2.5F);
  Tap("btnAddGem");  // the grant's countdown about to go: three seconds from the press
  // Now 3.5 s after the grant but 1 s after the press: the countdown still shows only because the
  // press started its three seconds anew.
  Run(1.0F);
  EXPECT_TRUE(Shown("btnAddGem/lbAddCash_Time"));
  Run(2.1F);
  EXPECT_FALSE(Shown("btnAddGem/lbAddCash_Time"));
  const auto loads = Ads().GetLoads().size();
  Clock().Advance(125.0);
  Tap("btnAddGem");
  Frame();
  EXPECT_TRUE(Shown("btnAddGem/lbAddCash_Time"));
  // About 5.6 s of frames plus the 125 s jump make 130 whole seconds, and 300 - 130 = 170 is 2:50.
  // Another 3.1 s of frames later the text reads 2:47.
  EXPECT_EQ(Widget<engine::Label>("btnAddGem/lbAddCash_Time").GetText(), "Next 2:50");
  EXPECT_FALSE(Ads().IsShowing());
  EXPECT_EQ(Ads().GetLoads().size(), loads);
  Run(3.1F);
  EXPECT_FALSE(Shown("btnAddGem/lbAddCash_Time"));
  Live().m_eLanguageOption = static_cast<std::int32_t>(SystemLanguage::Korean);
  Tap("btnAddGem");
  Frame();
  EXPECT_EQ(Widget<engine::Label>("btnAddGem/lbAddCash_Time").GetText(), Context().GetText(FreeRewards::kNextText) + "2:47");
}

TEST_F(FreeRewardsTest, AClockSetBackWaitsOnePeriodFromItsNewNowNeverLonger) {
  Frame();
  Rewards().GrantFreeGold();
  // The grant now lies a day ahead. Left there, the wait would be 86400 + 180 s; the next frame
  // moves the stored time back to the new now, which leaves one period of 180 s.
  Clock().Jump(-86400.0);
  Frame();
  EXPECT_EQ(Rewards().GetGoldLeft(), FreeRewards::kGoldPeriod);
  EXPECT_EQ(Board().m_tAddGoldTime, Engine().GetClock().Now());
  Clock().Advance(180.0);
  Frame();
  EXPECT_EQ(Rewards().GetGoldLeft(), 0);
}

TEST_F(FreeRewardsTest, TheFreeCarWakesAtCarLevelSevenAndPaysItsRowThroughAnAdvert) {
  for (int i = 0; i < 7; ++i) Board().GetCar(i).SetOpen(true);
  // One level short, although seven models are open: the highest level decides, not the number of
  // open cars.
  Board().SetMaxCarLevel(6);
  Frame();
  EXPECT_FALSE(Registry().IsFreeCarRecover());
  EXPECT_FALSE(Commands().PressFreeReward(PlayCommands::FreeReward::e_Car).IsDone());
  Board().SetMaxCarLevel(7);
  Frame();
  EXPECT_TRUE(Registry().IsFreeCarRecover());
  EXPECT_EQ(State().nCarLeft, 0);
  EXPECT_TRUE(Shown("btnStoreOpen/sprFreeCarCharge"));
  Tap("btnStoreOpen");
  Frame();
  EXPECT_EQ(Widget<engine::Label>("SelectBuyCar_03/lbPrice").GetText(), "FREE");

  // With automatic adverts the video needs no Watch call from the test; the frame after it gives
  // one time to become ready.
  Ads().SetAutomatic(true);
  Frame();
  EXPECT_TRUE(Commands().PressFreeReward(PlayCommands::FreeReward::e_Car).IsDone());
  Frame();
  Frame();
  EXPECT_FALSE(Registry().IsFreeCarRecover());
  // The box may still be waiting or have landed already, so both places are counted.
  EXPECT_EQ(Manager().GetDropBoxes().CountPending() + (Zone(0).GetBox() ? 1 : 0), 1);
  EXPECT_FALSE(Shown("btnStoreOpen/sprFreeCarCharge"));
  EXPECT_EQ(State().nCarLeft, FreeRewards::kFreeCarPeriod);
  // The store stayed open throughout, so its row must drop the free offer without being reopened.
  EXPECT_NE(Widget<engine::Label>("SelectBuyCar_03/lbPrice").GetText(), "FREE");
}

}  // namespace
}  // namespace game
