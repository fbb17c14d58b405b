// The lot as laid out on the screen for every size it grows to: its bays
// keep clear of the course above, of each other, of the trash can and of the
// bottom bar's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/play/car_manager.h"
#include "game/play/goal_profit_manager.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// The outside of the course's kerb on the near straight, across its width.
constexpr float kCourseOutside = 16.0F;

// Bays of a row of three stand edge to edge; touching is not covering.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTouch = 0.5F;
  return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
         b.min.y + kTouch < a.max.y;
}

class LotLayout : public BoardScene {
 protected:
  // The lowest point of the course on the interface.
  float CourseBottom() {
    float lowest = 1e9F;
    for (float x = RaceCourseLayout::LEFT_X - kCourseOutside; x <= RaceCourseLayout::RIGHT_X + kCourseOutside; x += 4.0F) {
      const auto point = GoalProfitManager::InterfacePointOf(
          Scene(), {x, 0.0F, RaceCourseLayout::BOTTOM_Z - kCourseOutside});
      EXPECT_TRUE(point.has_value());
      if (point) lowest = std::min(lowest, point->y);
    }
    return lowest;
  }
  engine::Rect RectOf(const std::string& path) { return Widget<engine::Widget>(path).WorldRect(); }
};

TEST_F(LotLayout, BaysKeepClearOfTheCourseAndOfEachOther) {
  const float course = CourseBottom();
  const engine::Rect trash = RectOf("btn_TrashCan");
  const float bar = std::max({RectOf("btnStoreOpen").max.y, RectOf("btnQuickBuyCar").max.y,
                              RectOf("btnTurboBoost").max.y});
  for (int count = 4; count <= Contents::MAX_PARKZONE; ++count) {
    SCOPED_TRACE(std::to_string(count) + " slots");
    Board().SetParkZoneCount(count);
    Context().SaveGame();
    LoadPlayScene();
    ASSERT_EQ(Board().GetParkZoneCount(), count);
    Run(0.3F);
    std::vector<engine::Rect> bays;
    for (int slot = 0; slot < count; ++slot) {
      const engine::Rect bay = RectOf(Slot(slot));
      EXPECT_LT(bay.max.y, course) << "bay " << slot + 1 << " reaches onto the course";
      EXPECT_GT(bay.min.y, bar) << "bay " << slot + 1 << " reaches into the bottom bar";
      EXPECT_FALSE(Overlap(bay, trash)) << "bay " << slot + 1 << " under the trash can";
      for (std::size_t other = 0; other < bays.size(); ++other) {
        EXPECT_FALSE(Overlap(bay, bays[other])) << "bays " << other + 1 << " and " << slot + 1;
      }
      bays.push_back(bay);
    }
  }
}

}  // namespace
}  // namespace game
