#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/occlusion.h"

namespace engine::sdl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

MATCHER_P4(IsRect, x, y, w, h, "") { return arg.x == x && arg.y == y && arg.w == w && arg.h == h; }

constexpr SDL_Rect kScreen{0, 0, 540, 960};

// A panel over most of the screen, drawn tenth, as an open store is.
class OcclusionTest : public ::testing::Test {
 protected:
  OcclusionTest() { occlusion.Add(10, {40, 60, 460, 820}); }
  Occlusion occlusion{kScreen};
};

TEST_F(OcclusionTest, WhatThePanelHoldsIsNotDrawn) {
  EXPECT_THAT(occlusion.Visible(3, {100, 300, 150, 80}), IsEmpty());
  EXPECT_THAT(occlusion.Visible(-1, {40, 60, 460, 820}), IsEmpty());
}

TEST_F(OcclusionTest, WhatIsDrawnOverThePanelOrBesideItShowsWhole) {
  EXPECT_THAT(occlusion.Visible(10, {100, 300, 150, 80}), ElementsAre(IsRect(0, 0, 540, 960)));
  EXPECT_THAT(occlusion.Visible(11, {100, 300, 150, 80}), ElementsAre(IsRect(0, 0, 540, 960)));
  EXPECT_THAT(occlusion.Visible(3, {0, 0, 540, 50}), ElementsAre(IsRect(0, 0, 540, 960)));
}

// The 3D view under the panel shows in the screen's bands round it: above,
// below, left and right, which together leave out just the panel.
TEST_F(OcclusionTest, WhatThePanelPartlyHidesShowsInTheBandsRoundIt) {
  EXPECT_THAT(occlusion.Visible(-1, kScreen), ElementsAre(IsRect(0, 0, 540, 60), IsRect(0, 880, 540, 80),
                                                          IsRect(0, 60, 40, 820), IsRect(500, 60, 40, 820)));
  // Only the bands that meet the area.
  EXPECT_THAT(occlusion.Visible(2, {0, 20, 200, 100}), ElementsAre(IsRect(0, 0, 540, 60), IsRect(0, 60, 40, 820)));
}

TEST_F(OcclusionTest, OfSeveralLaterPanelsTheLargestOverlapDecides) {
  occlusion.Add(12, {0, 0, 540, 100});
  EXPECT_THAT(occlusion.Visible(-1, {0, 0, 540, 120}), ElementsAre(IsRect(0, 100, 540, 860)));
  EXPECT_THAT(occlusion.Visible(11, {0, 0, 540, 50}), IsEmpty());
}

TEST(Occlusion, AnEmptyCoverHidesNothing) {
  Occlusion occlusion(kScreen);
  occlusion.Add(5, {10, 10, 0, 40});
  EXPECT_THAT(occlusion.Visible(1, {10, 10, 5, 5}), ElementsAre(IsRect(0, 0, 540, 960)));
}

}  // namespace
}  // namespace engine::sdl
