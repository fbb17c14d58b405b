/*
 * Plays a queued drop box with reduced motion on and checks that its picture stays at x 0 until
 * the box opens by itself and leaves its car.
 */
#include <gtest/gtest.h>

#include "engine/ui/sprite.h"
#include "game/data/data_manager.h"
#include "game/economy/box_manager.h"
#include "game/economy/drop_boxes.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class ReducedMotionTest : public BoardScene {
 protected:
  engine::Sprite& BoxPicture(int nIndex) { return Widget<engine::Sprite>(Slot(nIndex) + "/sprBox"); }
};

// A landed box opens by itself at the same time, without shaking first.
TEST_F(ReducedMotionTest, ABoxOpensByItselfWithoutShaking) {
  Registry().SetReducedMotion(true);
  Manager().GetDropBoxes().QueueCar(1003, DropBoxes::kOrdinaryBox);
  Run(0.35F);
  ASSERT_TRUE(Zone(0).GetBox());
  // At most 100 frames of 0.1 s, ten seconds; the check after the loop tells an opened box from a
  // timeout.
  for (int i = 0; i < 100 && Zone(0).GetBox(); ++i) {
    Frame(0.1F);
    EXPECT_EQ(BoxPicture(0).GetGameObject().GetLocalPosition().x, 0.0F);
  }
  EXPECT_FALSE(Zone(0).GetBox());
  EXPECT_EQ(Zone(0).GetID(), 1003);
}

}  // namespace
}  // namespace game
