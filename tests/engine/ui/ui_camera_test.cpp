/*
 * Maps screen pixels to interface units and back for several phone screens. Each case sets the
 * device's screen size, creates a camera, checks its half height and then sends one pixel through
 * ScreenToWorld and WorldToScreen.
 */
#include "engine/ui/ui_camera.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/require.h"

namespace engine {
namespace {

// The interface is 720 units wide on every screen; a taller screen shows more
// height rather than squeezing the width.
TEST(UICameraMapping, PhoneScreens) {
  struct Case {
    ScreenSize screen;
    float halfHeight;
    glm::vec2 pixel;
    glm::vec2 world;
  };
  // The half height is 360 * height / width: 640 for 1080x1920 and 800 for 1080x2400. Pixels count
  // down from the top left, units go up from the centre, so (810, 480) gives ((810 - 540) * 720 /
  // 1080, (960 - 480) * 720 / 1080) = (180, 320).
  const Case cases[] = {
      {{1080, 1920}, 640.0F, {540.0F, 960.0F}, {0.0F, 0.0F}},
      {{1080, 1920}, 640.0F, {0.0F, 0.0F}, {-360.0F, 640.0F}},
      {{1080, 1920}, 640.0F, {1080.0F, 1920.0F}, {360.0F, -640.0F}},
      {{1080, 1920}, 640.0F, {810.0F, 480.0F}, {180.0F, 320.0F}},
      {{1080, 2400}, 800.0F, {540.0F, 1200.0F}, {0.0F, 0.0F}},
      {{1080, 2400}, 800.0F, {0.0F, 0.0F}, {-360.0F, 800.0F}},
      {{1080, 2400}, 800.0F, {1080.0F, 2400.0F}, {360.0F, -800.0F}},
      {{720, 1280}, 640.0F, {0.0F, 1280.0F}, {-360.0F, -640.0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height << " at " << c.pixel.x << ","
                                    << c.pixel.y);
    testsupport::EngineFixture fixture;
    // The size is set before the camera exists, so the camera never sees another one.
    fixture.GetPlatform().Device().screen = c.screen;
    const auto& camera = testsupport::Require<UICamera>(testsupport::AddUIRoot(fixture.LoadEmptyScene()));
    EXPECT_FLOAT_EQ(camera.HalfHeight(), c.halfHeight);
    const glm::vec3 world = camera.ScreenToWorld(c.pixel);
    EXPECT_NEAR(world.x, c.world.x, 1e-3F);
    EXPECT_NEAR(world.y, c.world.y, 1e-3F);
    const glm::vec2 back = camera.WorldToScreen(world);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3F);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3F);
  }
}

}  // namespace
}  // namespace engine
