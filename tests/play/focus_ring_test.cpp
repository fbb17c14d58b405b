/*
 * Steers the board with a focus ring instead of a finger and judges each key by its effect on the
 * board. The ring steps through the buttons that can be reached at the moment, moves to
 * neighbours, taps, and carries cars from slot to slot. It keeps its focus and its carried car
 * between calls, so the order of calls within a test matters; each test begins with a new ring.
 */
#include "engine/ui/focus_ring.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// The board played by keyboard: every key stands for a touch, so what the
// keys do is judged by what the board does.
class FocusRingTest : public BoardScene {
 protected:
  std::vector<std::string> ReachableNames() {
    std::vector<std::string> names;
    for (const auto& target : engine::FocusRing::Reachable(Scene())) {
      names.push_back(target.button->GetGameObject().GetName());
    }
    return names;
  }
  bool IsReachable(const std::string& name) {
    const auto names = ReachableNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  std::string Focused() {
    const auto target = ring.GetFocused(Scene());
    return target ? target->button->GetGameObject().GetName() : "";
  }
  // Tab until the ring stands on `name`.
  void FocusOn(const std::string& name) {
    // One round of steps is enough from wherever the ring stands, because stepping wraps at the
    // end.
    for (std::size_t i = 0; i < ReachableNames().size() && Focused() != name; ++i) ring.Step(Scene(), 1);
    ASSERT_EQ(Focused(), name);
  }

  engine::FocusRing ring;
};

TEST_F(FocusRingTest, TabVisitsEveryReachableButtonOnceAndWraps) {
  const auto names = ReachableNames();
  ASSERT_TRUE(IsReachable("btnQuickBuyCar"));
  ASSERT_TRUE(IsReachable("btnStoreOpen"));
  ASSERT_TRUE(IsReachable(Slot(0)));
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ring.Step(Scene(), 1);
    visited.push_back(Focused());
  }
  // A new ring has no focus, so the first step lands on the first button and as many steps as
  // there are buttons end on the last.
  EXPECT_EQ(visited, names);
  ring.Step(Scene(), 1);
  EXPECT_EQ(Focused(), names.front());
  ring.Step(Scene(), -1);
  EXPECT_EQ(Focused(), names.back());
}

TEST_F(FocusRingTest, ArrowsMoveToTheNeighbourThatWay) {
  FocusOn(Slot(0));
  ring.Move(Engine(), {1.0F, 0.0F});
  EXPECT_EQ(Focused(), Slot(1));
  ring.Move(Engine(), {-1.0F, 0.0F});
  EXPECT_EQ(Focused(), Slot(0));
}

TEST_F(FocusRingTest, ShortcutsTapTheirButtonAndAnOpenPanelHidesWhatIsBehind) {
  Run(0.5F);
  ASSERT_TRUE(ring.Tap(Engine(), "btnQuickBuyCar"));
  Run(0.5F);
  EXPECT_NE(Zone(0).GetID(), 0) << "the quick buy parked a car";
  ASSERT_TRUE(ring.Tap(Engine(), "btnStoreOpen"));
  Run(0.5F);
  ASSERT_TRUE(Context().GetPanels().IsOpen(PANEL::e_STORE));
  EXPECT_FALSE(IsReachable("btnQuickBuyCar"));
  // The shortcut reaches no further than a finger would: with the panel over its button it does
  // nothing and reports false.
  EXPECT_FALSE(ring.Tap(Engine(), "btnQuickBuyCar"));
  EXPECT_TRUE(IsReachable("btnStoreClose"));
  FocusOn("btnStoreClose");
  ring.PressFocused(Engine());
  Run(0.5F);
  EXPECT_FALSE(Context().GetPanels().IsOpen(PANEL::e_STORE));
}

TEST_F(FocusRingTest, TheCarryKeyMergesTwoEqualCarsAndEscPutsACarBack) {
  Park({{0, 1001}, {1, 1001}, {3, 1002}});
  FocusOn(Slot(3));
  ring.PickUpOrPutDown(Engine());
  Frame();
  ring.Move(Engine(), {1.0F, 0.0F});
  Frame();
  // Cancelling after the move must bring the car back to slot 3 and end the carry, so the second
  // cancel below has nothing to do and reports false.
  ASSERT_TRUE(ring.CancelCarry(Engine()));
  Run(0.5F);
  EXPECT_EQ(Zone(3).GetID(), 1002);
  EXPECT_FALSE(ring.CancelCarry(Engine()));

  FocusOn(Slot(0));
  ring.PickUpOrPutDown(Engine());
  Frame();
  ring.Move(Engine(), {1.0F, 0.0F});
  Frame();
  EXPECT_TRUE(ring.IsCarrying());
  // The same key lets go when a car is carried. The two 1001 cars become one 1002 in the slot
  // under the ring, which is slot 1.
  ring.PickUpOrPutDown(Engine());
  Run(1.0F);
  EXPECT_FALSE(ring.IsCarrying());
  EXPECT_NE(std::find(events.begin(), events.end(), PlayEvent::e_Merged), events.end());
  EXPECT_EQ(Zone(1).GetID(), 1002);
}

}  // namespace
}  // namespace game
