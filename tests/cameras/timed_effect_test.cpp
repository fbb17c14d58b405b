// The effects that switch themselves off: each showing lasts its whole life
// time, however long ago the last one ended.

#include <gtest/gtest.h>

#include "game/presentation/timed_effect.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

TEST(TimedEffect, AnEffectShownTwiceLastsItsLifeTimeEachTime) {
  testsupport::EngineFixture fixture;
  engine::GameObject& effect = fixture.LoadEmptyScene().CreateObject("Effect");
  effect.AddComponent<TimedEffect>(1.0F);
  // 60 frames of 1/60 s make the second; the one after it, or the 60th where
  // the sum of the frames' times comes out above it, ends it.
  const auto framesShown = [&fixture, &effect] {
    int frames = 0;
    while (effect.IsActiveSelf() && frames < 600) {
      fixture.Step();
      ++frames;
    }
    return frames;
  };
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    effect.SetActive(true);
    const int frames = framesShown();
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    fixture.Step(30);  // hidden a while: its clock stands still
  }
}

}  // namespace
}  // namespace game
