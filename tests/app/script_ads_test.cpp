/*
 * Feeds advert lines to the script runner on a headless session and checks both what it refuses
 * and what reaches the game's rewarded video. A line only tells the provider what to do; the video
 * changes and its handlers run when a later "frames" line steps the engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script_runner.h"
#include "engine/ads/advertising.h"
#include "tests/support/game_session.h"

namespace sim {
namespace {

using ::testing::ElementsAre;

TEST(ScriptAds, RefusesWhatTheProviderCannotDo) {
  struct Case {
    const char* line;
    const char* error;
  };
  const char* usage = "usage: ads load ok|fail | ads watch | ads skip | ads auto on|off";
  // The first six lines are malformed and get the usage text. The last two are well formed but
  // come when a load was only allowed and no video was shown.
  const Case cases[] = {
      {"ads", usage},
      {"ads load", usage},
      {"ads load maybe", usage},
      {"ads auto yes", usage},
      {"ads watch now", usage},
      {"ads dance", usage},
      {"ads watch", "no advert is showing"},
      {"ads skip", "no advert is showing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto session = testsupport::NewSession();
    std::ostringstream out;
    ScriptRunner runner(*session, out);
    std::string error;
    // The case stands on the script's second line after one that succeeds, so the error must carry
    // the number of the line that failed.
    EXPECT_FALSE(runner.Run(ParseScript(std::string("ads load ok\n") + c.line + "\n"), error));
    EXPECT_EQ(error, std::string("line 2: ") + c.error);
  }
}

// The driver's lines reach the game's video through the headless session's
// provider, with the ids the session configured, a frame later.
TEST(ScriptAds, LoadWatchAndSkipReachTheVideoAtTheNextFrame) {
  auto session = testsupport::NewSession();
  engine::Advertising& ads = session->GetEngine().GetAdvertising();
  std::vector<std::string> heard;
  engine::RewardedVideoEvents events;
  events.onRewarded = [&heard](const engine::AdReward& reward) {
    heard.push_back("rewarded " + std::to_string(reward.nPurpose));
  };
  events.onClosed = [&heard] { heard.push_back("closed"); };
  // The handlers write to the list by reference; it is declared before the binding and so outlives
  // it.
  const engine::AdBinding binding = ads.GetRewardedVideo().Bind(std::move(events));
  ads.GetRewardedVideo().LoadAd(engine::AdRequest{}, ads.GetSettings().strRewardedUnit);
  std::ostringstream out;
  ScriptRunner runner(*session, out);
  std::string error;
  ASSERT_TRUE(runner.Run(ParseScript("ads load ok\n"), error)) << error;
  // The outcome is given but no frame has passed, so the video must not be loaded yet.
  EXPECT_FALSE(ads.GetRewardedVideo().IsLoaded());
  ASSERT_TRUE(runner.Run(ParseScript("frames 1\n"), error)) << error;
  ASSERT_TRUE(ads.GetRewardedVideo().IsLoaded());
  // The 5 is the purpose, which comes back in the reward as "rewarded 5", ahead of the close.
  ads.GetRewardedVideo().Show(5);
  ASSERT_TRUE(runner.Run(ParseScript("ads watch\nframes 1\n"), error)) << error;
  EXPECT_THAT(heard, ElementsAre("rewarded 5", "closed"));
  ads.GetRewardedVideo().LoadAd(engine::AdRequest{}, ads.GetSettings().strRewardedUnit);
  // Automatic mode settles the waiting load without an "ads load" line, and the video shown next
  // ends within one frame without "ads watch".
  ASSERT_TRUE(runner.Run(ParseScript("ads auto on\nframes 1\n"), error)) << error;
  ads.GetRewardedVideo().Show(1);
  ASSERT_TRUE(runner.Run(ParseScript("frames 1\n"), error)) << error;
  EXPECT_THAT(heard, ElementsAre("rewarded 5", "closed", "rewarded 1", "closed"));
  const auto& loads = session->GetPlatform().Ads().GetLoads();
  // Exactly the two loads this test asked for: neither the script lines nor automatic mode adds
  // one.
  ASSERT_EQ(loads.size(), 2U);
  EXPECT_EQ(loads[0].strUnitId, "scripted-rewarded");
}

}  // namespace
}  // namespace sim
