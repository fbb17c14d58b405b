/*
 * Checks two pieces of widget arithmetic: keeping a fill between 0 and 1, and placing a grid's
 * children in rows. The fill test sends the same numbers to a Sprite and a ValueBar, which must
 * agree. The grid test builds a new scene for each line length and compares positions after
 * Reposition.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/grid.h"
#include "engine/ui/sprite.h"
#include "engine/ui/value_bar.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// A fill comes from sums like "time left / total", which can be out of range,
// infinite (a total of zero) or not a number (0 / 0).
TEST(WidgetFractions, SpriteFillAndValueBarStayBetweenZeroAndOne) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    float given;
    float kept;
  };
  // Not-a-number needs care of its own: every ordered comparison with it is false, so a plain
  // range check can let it through. Here it has to become 0.
  const Case cases[] = {
      {-0.5F, 0.0F}, {0.0F, 0.0F},      {0.25F, 0.25F},     {1.0F, 1.0F},
      {1.5F, 1.0F},  {kInfinity, 1.0F}, {-kInfinity, 0.0F}, {std::numeric_limits<float>::quiet_NaN(), 0.0F},
  };
  testsupport::EngineFixture fixture;
  GameObject& object = fixture.LoadEmptyScene().CreateObject("Bar");
  auto& sprite = object.AddComponent<Sprite>();
  auto& bar = object.AddComponent<ValueBar>();
  for (const Case& c : cases) {
    sprite.SetFillAmount(c.given);
    bar.SetValue(c.given);
    EXPECT_EQ(sprite.GetFillAmount(), c.kept) << c.given;
    EXPECT_EQ(bar.GetValue(), c.kept) << c.given;
  }
}

TEST(GridLayout, ActiveChildrenFillRowsFromTheTopLeft) {
  struct Case {
    int maxPerLine;
    std::vector<glm::vec2> placed;  // the active children, in child order
  };
  // The n-th active child goes to column n % maxPerLine and row n / maxPerLine, with rows going
  // down. With 3 per line and 100 by 50 cells, n = 4 gives column 1, row 1: (100, -50). Zero means
  // no limit, so it must not be used as a divisor.
  const Case cases[] = {
      {3, {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}, {200, -50}}},
      {4, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {0, -50}, {100, -50}}},
      {1, {{0, 0}, {0, -50}, {0, -100}, {0, -150}, {0, -200}, {0, -250}}},
      {0, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}}},  // one row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxPerLine);
    testsupport::EngineFixture fixture;
    GameObject& object = fixture.LoadEmptyScene().CreateObject("Grid");
    auto& grid = object.AddComponent<Grid>();
    grid.cellSize = {100.0F, 50.0F};
    grid.maxPerLine = c.maxPerLine;
    std::vector<GameObject*> active;
    for (int i = 0; i < 7; ++i) {
      GameObject& child = object.AddChild("Cell");
      // The hidden child sits in the middle, so the six others must close the gap. No cell of the
      // grid lies at (7, 7), which would reveal it if the child were moved.
      if (i == 2) {
        child.SetActive(false);
        child.SetLocalPosition({7.0F, 7.0F, 0.0F});
      } else {
        active.push_back(&child);
      }
    }
    grid.Reposition();
    // This stops the test on a mismatch because the loop below indexes both vectors with one
    // counter.
    ASSERT_EQ(active.size(), c.placed.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
      EXPECT_EQ(glm::vec2(active[i]->GetLocalPosition()), c.placed[i]) << "cell " << i;
    }
    EXPECT_EQ(object.GetChildren()[2]->GetLocalPosition(),
              glm::vec3(7.0F, 7.0F, 0.0F));  // hidden cells keep their place
  }
}

}  // namespace
}  // namespace engine
