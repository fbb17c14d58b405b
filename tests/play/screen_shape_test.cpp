/*
 * Checks how a width and height are sorted into a screen class and which layout offsets and field
 * of view a class gets.
 */
#include "game/play/screen_shape.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Case {
  int width;
  int height;
  SCREEN expected;
};

TEST(ScreenShape, TallestClassThatFitsWins) {
  // u is a ninth of the width: at 1080 it is 120, so 1920 is 16u and one pixel more already moves
  // up a class.
  const Case cases[] = {
      {1080, 1920, SCREEN::TYPE_169},  // exactly 16u stays 16:9
      {1080, 1921, SCREEN::TYPE_179},
      {1080, 2040, SCREEN::TYPE_179},  // exactly 17u
      {1080, 2160, SCREEN::TYPE_189},  // exactly 18u
      {1080, 2280, SCREEN::TYPE_199},
      {1080, 2400, SCREEN::TYPE_209},
      {1440, 3200, SCREEN::TYPE_209},
      {1920, 1080, SCREEN::TYPE_169},  // landscape
      {0, 0, SCREEN::TYPE_169},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyScreen(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

TEST(ScreenShape, LayoutsOfTheTallerClasses) {
  EXPECT_FALSE(LayoutFor(SCREEN::TYPE_169).has_value());
  EXPECT_FALSE(LayoutFor(SCREEN::e_MAX).has_value());
  const auto tallest = LayoutFor(SCREEN::TYPE_209);
  ASSERT_TRUE(tallest);
  EXPECT_EQ(tallest->top, 60.0F);
  EXPECT_EQ(tallest->bottom, -60.0F);
  EXPECT_EQ(tallest->fieldOfView, 69.0F);
  // The bottom offset is not simply the top one negated: this class has 20 at the top but -10 at
  // the bottom.
  const auto next = LayoutFor(SCREEN::TYPE_179);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->top, 20.0F);
  EXPECT_EQ(next->bottom, -10.0F);
  EXPECT_EQ(next->fieldOfView, 62.0F);
}

}  // namespace
}  // namespace game
