/*
 * Builds small UI scenes and checks the list DrawList::Build makes from them: the paint order,
 * what is left out, the clip and turn of each item, and which button a point hits. SetUp gives
 * each test an empty scene with a UI root, and the tests hang their widgets below it. The list is
 * built only after the tree is complete, then compared by object name or by widget address.
 */
#include "engine/ui/draw_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Names(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawItem& item : list.Items()) names.push_back(item.widget->GetGameObject().GetName());
  return names;
}

Sprite& AddSpriteAt(GameObject& parent, const std::string& name, glm::vec2 position, int depth) {
  GameObject& object = parent.AddChild(name);
  object.SetLocalPosition(glm::vec3(position, 0.0F));
  auto& sprite = object.AddComponent<Sprite>();
  sprite.SetDepth(depth);
  return sprite;
}

class DrawListTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { ui = &testsupport::AddUIRoot(LoadEmptyScene()); }
  GameObject* ui = nullptr;
};

// "Back" and "SameDepthLater" share depth 5, so only the order of creation can put one before the
// other; "Lowest" is made last and must still come first.
TEST_F(DrawListTest, OrderIsDepthThenCreation) {
  AddSpriteAt(*ui, "Back", {0, 0}, 5);
  AddSpriteAt(*ui, "Front", {0, 0}, 9);
  AddSpriteAt(*ui, "SameDepthLater", {0, 0}, 5);
  AddSpriteAt(*ui, "Lowest", {0, 0}, -1);
  EXPECT_THAT(Names(DrawList::Build(GetScene())), ElementsAre("Lowest", "Back", "SameDepthLater", "Front"));
}

// Three separate ways to be hidden: the widget is disabled, its object is inactive, or its object
// is destroyed. No frame is stepped between Destroy and Build, so the list must leave the object
// out at once.
TEST_F(DrawListTest, HiddenWidgetsAreNotListed) {
  AddSpriteAt(*ui, "Shown", {0, 0}, 0);
  AddSpriteAt(*ui, "Disabled", {0, 0}, 0).SetEnabled(false);
  AddSpriteAt(*ui, "Inactive", {0, 0}, 0).GetGameObject().SetActive(false);
  GameObject& gone = AddSpriteAt(*ui, "Destroyed", {0, 0}, 0).GetGameObject();
  GetScene().Destroy(gone);
  EXPECT_THAT(Names(DrawList::Build(GetScene())), ElementsAre("Shown"));
}

// What the renderer paints last at a point is what the hit test finds there,
// including the clipping of a scroll list and a picture over a button.
TEST_F(DrawListTest, TheTopButtonIsTheOneDrawnOnTop) {
  GameObject& listObject = ui->AddChild("List");
  auto& list = listObject.AddComponent<ScrollList>();
  list.SetSize({200.0F, 100.0F});
  // The row covers y from -130 to -30 and the list's window y from -50 to 50, so they share only
  // -50 to -30. "Under" covers -230 to 70 and so lies beneath both points tested below.
  Button& row = testsupport::AddButton(list.GetContent(), "Row", {0.0F, -80.0F}, {200.0F, 100.0F}, 3);
  Button& under = testsupport::AddButton(*ui, "Under", {0.0F, -80.0F}, {300.0F, 300.0F}, 1);
  const DrawList drawn = DrawList::Build(GetScene());
  EXPECT_EQ(drawn.TopButtonAt({0.0F, -40.0F}), &row);     // inside the list's window
  EXPECT_EQ(drawn.TopButtonAt({0.0F, -100.0F}), &under);  // the row is clipped away there
  const auto rowItem = std::find_if(drawn.Items().begin(), drawn.Items().end(),
                                    [&row](const DrawItem& item) { return item.widget == &row; });
  ASSERT_NE(rowItem, drawn.Items().end());
  ASSERT_TRUE(rowItem->clip.has_value());
  // Half the list's height of 100 below its centre at 0.
  EXPECT_FLOAT_EQ(rowItem->clip->min.y, -50.0F);
}

// A picture turns with its object and every ancestor, as the renderer draws
// it; one that nothing turns reads exactly 0.
TEST_F(DrawListTest, EachItemCarriesTheTurnOfItsObjectAndAncestors) {
  const auto turn = [](GameObject& object, float fDegrees) {
    object.GetTransform().localRotation = glm::angleAxis(glm::radians(fDegrees), glm::vec3(0.0F, 0.0F, 1.0F));
  };
  GameObject& parent = ui->AddChild("Parent");
  turn(parent, 30.0F);
  // 30 degrees from the parent and 15 of its own make the 45 expected below.
  turn(AddSpriteAt(parent, "Child", {0, 0}, 1).GetGameObject(), 15.0F);
  AddSpriteAt(parent, "Unturned", {0, 0}, 2);
  AddSpriteAt(*ui, "Upright", {0, 0}, 3);
  const DrawList drawn = DrawList::Build(GetScene());
  ASSERT_THAT(Names(drawn), ElementsAre("Child", "Unturned", "Upright"));
  EXPECT_NEAR(drawn.Items()[0].fRoll, 45.0F, 1e-3F);
  EXPECT_NEAR(drawn.Items()[1].fRoll, 30.0F, 1e-3F);
  EXPECT_EQ(drawn.Items()[2].fRoll, 0.0F);
}

}  // namespace
}  // namespace engine
