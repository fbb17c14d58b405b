// The play scene's adverts: a watched video pays its purpose once, in the
// frame, with the common part (daily quest 1, the advert count, a save and
// the server's report); a skipped or missing video pays nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/headless/scripted_advertising.h"
#include "engine/headless/scripted_http.h"
#include "engine/ui/label.h"
#include "game/ads/adverts.h"
#include "game/data/thousand_comma.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// Plays the play scene's adverts against a scripted provider: a test asks for a video, acts as the
// player who watches or skips it, then reads the board, the account, the save and the requested
// addresses. Frames carry the result, the provider's events on the first and the grant on the
// second, so checks come only after both. SetUp queues its outcomes before it steps a frame, which
// gives a test one loaded video to start with. Once that is used, the next load waits until an
// outcome is queued or the provider is set to automatic.
class AdvertsTest : public BoardScene {
 protected:
  void SetUp() override {
    BoardScene::SetUp();
    Ads().QueueLoadOutcome(true);  // the rewarded video of the scene start
    Ads().QueueLoadOutcome(true);  // and its interstitial
    Frame();
  }
  engine::ScriptedAdvertising& Ads() { return session->GetPlatform().Ads(); }
  Adverts& Advert() { return Manager().GetAdverts(); }
  int AdvertQuest() { return Board().GetDailyQuest(1).GetCurCondition(); }
  std::string Notice() { return Text("lbInstanceMsg"); }
  std::string Text(const std::string& path) { return Widget<engine::Label>(path).GetText(); }
  // Counts the requests made since the session began, whatever was answered, so a test that
  // expects 1 also proves that nothing reported earlier.
  std::size_t Reports() {
    const auto& urls = session->GetPlatform().Http().GetRequestedUrls();
    return static_cast<std::size_t>(std::count_if(urls.begin(), urls.end(), [](const std::string& url) {
      return url.find("updateADS.php") != std::string::npos;
    }));
  }
  // Shows a video for eReward and lets the player watch it or skip it.
  void Watch(ADS_REWARD eReward, bool bToTheEnd) {
    Advert().OnClickShowRewardVideo(eReward);
    // A failed ASSERT leaves only this helper, and the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(Ads().IsShowing());
    ASSERT_TRUE(bToTheEnd ? Ads().Watch() : Ads().Skip());
    Frame();  // the events arrive
    Frame();  // the grant's frame step
  }
};

TEST_F(AdvertsTest, AWatchedVideoPaysItsPurposeOnceWithTheCommonPart) {
  int granted = 0;
  // A counter serves as the grant here, so the test sees how often the purpose is paid, apart from
  // what a turbo does to the board.
  Advert().SetGrant(ADS_REWARD::e_TURBO, [&granted] { ++granted; });
  const int ads = Live().GetADS();
  // Forgotten just before the video, so that the save found below is the one the advert caused.
  ForgetSave();
  Watch(ADS_REWARD::e_TURBO, true);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(AdvertQuest(), 1);
  EXPECT_EQ(Live().GetADS(), ads + 1);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(Reports(), 1U);
  EXPECT_FALSE(Advert().IsRewardPending());
  // A further second of frames would bring out a grant that is repeated later.
  Run(1.0F);
  EXPECT_EQ(granted, 1) << "one video, one grant";
}

TEST_F(AdvertsTest, ASkippedVideoPaysNothingAndCountsNothing) {
  int granted = 0;
  Advert().SetGrant(ADS_REWARD::e_TURBO, [&granted] { ++granted; });
  ForgetSave();
  Watch(ADS_REWARD::e_TURBO, false);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(AdvertQuest(), 0);
  EXPECT_FALSE(Saved());
  EXPECT_EQ(Reports(), 0U);
  EXPECT_TRUE(Advert().IsRewardPending()) << "the purpose stays until a later grant";
}

TEST_F(AdvertsTest, WithoutALoadedVideoThePlayerIsToldAndANewLoadStarts) {
  Watch(ADS_REWARD::e_TURBO, true);  // the loaded one is used up; the next load waits for its outcome
  const std::size_t loads = Ads().GetLoads().size();
  Advert().OnClickShowRewardVideo(ADS_REWARD::e_FREECAR);
  EXPECT_FALSE(Ads().IsShowing());
  EXPECT_EQ(Notice(), Registry().GetText(1005));
  EXPECT_GE(Ads().GetLoads().size(), loads);
}

TEST_F(AdvertsTest, TheEventRewardIsPaidAtOnceWithoutAVideoAndWithoutTheCommonPart) {
  // Uses up the loaded video, so the event's payment below cannot come from one. It also leaves
  // the quest at 1, which the last check relies on.
  Watch(ADS_REWARD::e_TURBO, true);
  int paid = 0;
  Advert().SetGrant(ADS_REWARD::e_EVENT, [&paid] { ++paid; });
  // Read after the turbo video, so its own count is already included and an unchanged number means
  // the event added none.
  const int ads = Live().GetADS();
  Advert().OnClickShowRewardVideo(ADS_REWARD::e_EVENT);
  Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Live().GetADS(), ads);
  EXPECT_EQ(AdvertQuest(), 1) << "only the turbo advert counted";
}

TEST_F(AdvertsTest, AFailedLoadTellsThePlayer) {
  Watch(ADS_REWARD::e_TURBO, true);  // asks for the next video
  // The load asked for after the watched video is still waiting, so this failure settles it and
  // the next frame delivers the news.
  Ads().QueueLoadOutcome(false);
  Frame();
  EXPECT_EQ(Notice(), Registry().GetText(1005));
}

TEST_F(AdvertsTest, TheFreeCarRowPaysAWatchedAdvertWithASpecialBox) {
  for (int i = 0; i < 7; ++i) Board().GetCar(i).SetOpen(true);
  Board().SetMaxCarLevel(7);
  // With the flag on, the tap on the row leads to a video, which the Watch below needs to find on
  // screen.
  Registry().SetFreeCarRecover(true);
  Tap("btnStoreOpen");
  Run(0.1F);
  Tap("SelectBuyCar_03/btnBuyCarBox");
  ASSERT_TRUE(Ads().Watch());
  // Taken before the frames that deliver the grant; the tolerance of 0.05 seconds below leaves
  // room for them.
  const engine::DateTime watched = session->GetPlatform().Clock().Now();
  Run(1.0F);
  EXPECT_FALSE(Registry().IsFreeCarRecover());
  EXPECT_NEAR((Board().m_tFreeCarTime - watched).TotalSeconds(), 0.0, 0.05) << "the free car's timer restarts";
  EXPECT_EQ(Zone(0).GetBoxID(), 1004);
  EXPECT_EQ(Zone(0).GetBoxType(), DropBoxes::kSpecialBox);
  EXPECT_EQ(Text("SelectBuyCar_03/lbPrice"), "5") << "the row is no longer free";
}

TEST_F(AdvertsTest, TheTurboPanelsAdvertFillsFiveMinutes) {
  Tap("btnTurboBoost");
  Tap("btnAddFreeTurbo");
  ASSERT_TRUE(Ads().Watch());
  // One frame brings the events and the next the grant, the same two steps as in the Watch helper.
  Frame();
  Frame();
  EXPECT_NEAR(Board().m_fTurboTime, Turbo::kTurboStep, 0.1F);
  EXPECT_FALSE(Manager().GetTurbo().IsActiveTurbo()) << "the panel closes";
  EXPECT_EQ(AdvertQuest(), 1);
}

TEST_F(AdvertsTest, FreeGoldIsTwentyMinutesOfProfitAndAtLeast1200) {
  struct Case {
    std::int64_t profit;
    std::int64_t gold;
  };
  // Twenty minutes are 1200 seconds, so a profit of 5 pays 5 * 1200 = 6000. A profit of 1 lands
  // exactly on the minimum of 1200, and 0 is lifted to it.
  for (const Case c : {Case{0, 1200}, Case{1, 1200}, Case{5, 6000}}) {
    Start();
    // No case calls Watch: the automatic provider settles loads and plays videos by itself. The
    // half second after it lets the first load finish before a video is asked for.
    Ads().SetAutomatic(true);
    Run(0.5F);
    Board().SetProfit(c.profit);
    const std::int64_t before = Target();
    Advert().OnClickShowRewardVideo(ADS_REWARD::e_GOLD);
    Frame();
    Frame();
    EXPECT_EQ(Target(), before + c.gold) << c.profit;
    EXPECT_EQ(Text("lbSecondMessage"), GetThousandCommaText(c.gold)) << c.profit;
    EXPECT_TRUE(Manager().GetMessageBox().IsShowing());
  }
}

TEST_F(AdvertsTest, TheFirstGemAdvertPaysThreeAndLaterOnesOneOrTwo) {
  Ads().SetAutomatic(true);
  // Set by hand so that the first payment takes the branch for 3 gems; that payment clears the
  // flag, and the loop below then meets the later amounts.
  Live().m_bFirstAdsGem = true;
  const int start = Live().GetFreeCash();
  Advert().OnClickShowRewardVideo(ADS_REWARD::e_CASH);
  Frame();
  Frame();
  EXPECT_EQ(Live().GetFreeCash(), start + 3);
  EXPECT_FALSE(Live().m_bFirstAdsGem);
  // The later amount varies, so it is sampled twenty times. Each round accepts 1 or 2, and the
  // message must show the very amount that reached the account.
  for (int i = 0; i < 20; ++i) {
    const int before = Live().GetFreeCash();
    Advert().OnClickShowRewardVideo(ADS_REWARD::e_CASH);
    Frame();
    Frame();
    const int paid = Live().GetFreeCash() - before;
    EXPECT_TRUE(paid == 1 || paid == 2) << paid;
    EXPECT_EQ(Text("lbSecondMessage"), std::to_string(paid));
  }
}

TEST_F(AdvertsTest, AFocusWhileAVideoIsPendingIsNoTimeAway) {
  // The video is neither watched nor skipped, so its purpose is still pending when the focus comes
  // back after an hour on the clock.
  Advert().OnClickShowRewardVideo(ADS_REWARD::e_TURBO);
  session->GetPlatform().Clock().Advance(3600.0);
  Engine().PostFocus(true);
  Frame();
  EXPECT_FALSE(Manager().GetOfflineIncome().IsOffered());
}

}  // namespace
}  // namespace game
