#include <gtest/gtest.h>

#include "engine/sdl/sdl_platform.h"

namespace engine::sdl {
namespace {

// The game keeps a phone's shape: the window's own between 16:9 and 20:9
// upright, else the nearest of the two centred between bars.
TEST(GameViewport, KeepsAPhoneShapeBetweenBars) {
  struct Case {
    int width, height;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},      // 16:9 itself
      {540, 1200, {0, 0, 540, 1200}},    // 20:9 itself
      {1920, 1080, {656, 0, 607, 1080}}, // a landscape screen: bars left and right
      {500, 2000, {0, 444, 500, 1111}},  // taller than 20:9: bars above and below
      {0, 0, {0, 0, 1, 1}},              // a window not yet shown
  };
  for (const Case& c : cases) {
    const SDL_Rect viewport = GameViewport(c.width, c.height);
    EXPECT_EQ(viewport.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(viewport.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(viewport.w, c.expected.w) << c.width << "x" << c.height;
    EXPECT_EQ(viewport.h, c.expected.h) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace engine::sdl
