/*
 * Checks a timed advert, from the countdown fed by Advance to the events that Close returns, and
 * the layout of its parts on a screen. Time decides the rest: until the full length has been
 * shown, the close button takes no tap and Close gives no reward.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ads/local_advert.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(LocalAdvert, CountsDownThenOffersItsCloseAndPaysOnlyAfterTheEnd) {
  struct Case {
    AdKind eKind;
    double fWatched;
    int nSecondsLeft;
    bool bFinished;
    std::vector<AdEvent> closing;
  };
  using enum AdEvent;
  // Seconds left are rounded up: 4.99 of 5 leaves 0.01 and shows 1, and an interstitial, 3 s long,
  // shows 1 at 2.5. At its end a video pays before it closes; an interstitial has no reward.
  const Case cases[] = {
      {AdKind::e_RewardedVideo, 0.0, 5, false, {e_Closed}},
      {AdKind::e_RewardedVideo, 0.01, 5, false, {e_Closed}},
      {AdKind::e_RewardedVideo, 4.99, 1, false, {e_Closed}},
      {AdKind::e_RewardedVideo, 5.0, 0, true, {e_Rewarded, e_Closed}},
      {AdKind::e_RewardedVideo, 60.0, 0, true, {e_Rewarded, e_Closed}},
      {AdKind::e_Interstitial, 2.5, 1, false, {e_Closed}},
      {AdKind::e_Interstitial, 3.0, 0, true, {e_Closed}},
  };
  const ScreenSize screen{540, 960};
  const glm::vec2 button = LayOutAdvert(screen).closeButton.Centre();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fWatched);
    // Five seconds are reached as 500 additions of 0.01, which may miss 5 by a rounding error. The
    // margin of 1e-9 keeps the loop from adding an extra step, and the advert must still count as
    // finished.
    LocalAdvert advert(7, c.eKind);
    // In frames, as the window runs it.
    for (double shown = 0.0; shown + 1e-9 < c.fWatched; shown += 0.01) advert.Advance(0.01);
    EXPECT_EQ(advert.GetSecondsLeft(), c.nSecondsLeft);
    EXPECT_EQ(advert.IsFinished(), c.bFinished);
    EXPECT_EQ(advert.IsCloseButtonAt(screen, button), c.bFinished) << "the button shows only at the end";
    EXPECT_EQ(advert.Close(), c.closing);
  }
}

TEST(LocalAdvert, IgnoresTimeThatIsNotAStepForward) {
  LocalAdvert advert(1, AdKind::e_RewardedVideo);
  advert.Advance(-10.0);
  advert.Advance(std::numeric_limits<double>::quiet_NaN());
  // If it were added, infinity would end the video at once and earn its reward.
  advert.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(advert.GetProgress(), 0.0F);
  // Half of the five seconds, so the steps ignored above left no trace.
  advert.Advance(2.5);
  EXPECT_FLOAT_EQ(advert.GetProgress(), 0.5F);
}

TEST(LocalAdvert, TheCloseButtonAnswersOnlyWhereItIs) {
  const ScreenSize screen{540, 960};
  LocalAdvert advert(1, AdKind::e_RewardedVideo);
  advert.Advance(LocalAdvert::kRewardedSeconds);
  const Rect button = LayOutAdvert(screen).closeButton;
  // The corner itself belongs to the button; a point one pixel up and left of it does not.
  EXPECT_TRUE(advert.IsCloseButtonAt(screen, button.min));
  EXPECT_FALSE(advert.IsCloseButtonAt(screen, button.min - glm::vec2(1.0F)));
  EXPECT_FALSE(advert.IsCloseButtonAt(screen, LayOutAdvert(screen).picture.Centre()));
}

// On every phone shape and a tiny window, the parts stay on the screen, the
// picture square, and each part below the one before it.
TEST(AdvertLayout, FitsEveryScreenInReadingOrder) {
  const ScreenSize screens[] = {{540, 960}, {1080, 2400}, {1440, 2560}, {180, 320}, {960, 540}};
  for (const ScreenSize& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const AdvertLayout layout = LayOutAdvert(screen);
    // Listed from top to bottom, with y growing downwards. The countdown is left out, as it has
    // only to end above the title and may share the tag's height.
    const Rect parts[] = {layout.tag, layout.title, layout.picture, layout.line, layout.progress, layout.closeButton};
    for (const Rect& part : parts) {
      EXPECT_GE(part.min.x, 0.0F);
      EXPECT_GE(part.min.y, 0.0F);
      EXPECT_LE(part.max.x, static_cast<float>(screen.width));
      EXPECT_LE(part.max.y, static_cast<float>(screen.height));
      EXPECT_LT(part.min.x, part.max.x);
      EXPECT_LT(part.min.y, part.max.y);
    }
    // Neighbours may touch but not overlap.
    for (std::size_t i = 1; i < std::size(parts); ++i) EXPECT_LE(parts[i - 1].max.y, parts[i].min.y) << "part " << i;
    const glm::vec2 picture = layout.picture.max - layout.picture.min;
    EXPECT_FLOAT_EQ(picture.x, picture.y);
    EXPECT_LE(layout.countdown.max.y, layout.title.min.y);
  }
}

}  // namespace
}  // namespace engine
