/*
 * Follows single touches from press through move to release and checks which objects hear them and
 * in what order. Buttons log their press and release, and a DropTarget on the same object logs
 * drops, so one log shows the whole sequence. The tests cover which button wins a point, clipping
 * by a scroll list, and handlers that destroy or change objects while the touch is still being
 * handled. The last test works out a widget's rectangle from its pivot and its parent's scale.
 */
#include "engine/ui/touch_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/require.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EventLog;

// Hears drops only, so the log shows the touch and nothing of the frames.
class DropTarget : public Behaviour {
 public:
  // The log is borrowed, so it has to outlive the scene object that holds this component.
  DropTarget(GameObject& owner, EventLog& log) : Behaviour(owner), m_log(&log) {}
  std::function<void()> onDrop;

  void OnDrop(GameObject& dragged) override {
    m_log->push_back(GetGameObject().GetName() + ".OnDrop(" + dragged.GetName() + ")");
    // The drop is logged before the hook runs, so it stays on record whatever the hook then does
    // to the scene.
    if (onDrop) onDrop();
  }

 private:
  EventLog* m_log;
};

// A button that logs its press and release and hears drops.
Button& AddLoggedButton(GameObject& parent, EventLog& log, const std::string& name, glm::vec2 position,
                        glm::vec2 size = {100.0F, 100.0F}, int depth = 0) {
  Button& button = testsupport::AddButton(parent, name, position, size, depth);
  // The handlers outlive this call, so they copy `name`; the log is captured by reference and must
  // stay alive as long as the button.
  button.SetOnPress([&log, name] { log.push_back(name + ".press"); });
  button.SetOnRelease([&log, name] { log.push_back(name + ".release"); });
  button.GetGameObject().AddComponent<DropTarget>(log);
  return button;
}

// What one tap on `name` sends: a release over the pressed button is a drop
// onto itself, which the game tells apart from a real move.
std::vector<std::string> Tapped(const std::string& name) {
  return {name + ".press", name + ".release", name + ".OnDrop(" + name + ")"};
}

class TouchTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { ui = &testsupport::AddUIRoot(LoadEmptyScene()); }
  Button& Add(const std::string& name, glm::vec2 position, glm::vec2 size = {100.0F, 100.0F}, int depth = 0) {
    return AddLoggedButton(*ui, log, name, position, size, depth);
  }

  GameObject* ui = nullptr;
};

TEST_F(TouchTest, PressThenReleaseThenDropForOneTouch) {
  Button& a = Add("A", {-200.0F, 0.0F});
  Add("B", {200.0F, 0.0F});
  PressAt({-200.0F, 0.0F});
  EXPECT_TRUE(GetEngine().GetInput().IsHeld());
  EXPECT_EQ(GetEngine().GetInput().GetPressed(), &a.GetGameObject());
  // This point is inside B, which covers x 150 to 250 and y -50 to 50. A still gets the release
  // because it was pressed, while B gets the drop.
  MoveTo({210.0F, 20.0F});
  Release();
  EXPECT_THAT(log, ElementsAre("A.press", "A.release", "B.OnDrop(A)"));
  EXPECT_FALSE(GetEngine().GetInput().IsHeld());
  EXPECT_EQ(GetEngine().GetInput().GetPressed(), nullptr);
}

TEST(TouchHitTest, TopmostButtonTakesTheTouch) {
  // What is done to the second button, which lies over the first when the depths are equal.
  // Inactive and ComponentDisabled take it out of the hit test; ButtonDisabled leaves it there to
  // swallow the touch.
  enum class Second { Plain, Inactive, ComponentDisabled, ButtonDisabled };
  struct Case {
    const char* label;
    int firstDepth;
    int secondDepth;
    Second second;
    const char* winner;  // null: nothing is sent
  };
  const Case cases[] = {
      {"equal depth: the later one is on top", 0, 0, Second::Plain, "Second"},
      {"higher depth wins", 1, 0, Second::Plain, "First"},
      {"higher depth wins, created later", 0, 1, Second::Plain, "Second"},
      {"negative depths compare too", -1, -2, Second::Plain, "First"},
      {"an inactive button is not there", 0, 0, Second::Inactive, "First"},
      {"a disabled component is not there", 0, 0, Second::ComponentDisabled, "First"},
      {"a disabled button blocks and sends nothing", 0, 0, Second::ButtonDisabled, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case needs its own engine and scene; buttons left from an earlier case would compete
    // for the same touch.
    testsupport::EngineFixture fixture;
    EventLog& log = fixture.log;
    GameObject& ui = testsupport::AddUIRoot(fixture.LoadEmptyScene());
    AddLoggedButton(ui, log, "First", {0.0F, 0.0F}, {200.0F, 200.0F}, c.firstDepth);
    Button& second = AddLoggedButton(ui, log, "Second", {50.0F, 50.0F}, {200.0F, 200.0F}, c.secondDepth);
    if (c.second == Second::Inactive) second.GetGameObject().SetActive(false);
    if (c.second == Second::ComponentDisabled) second.SetEnabled(false);
    if (c.second == Second::ButtonDisabled) second.SetButtonEnabled(false);
    // The first button covers -100 to 100 and the second -50 to 150 on both axes, so (20, 20) is
    // inside both and only the ordering rules decide.
    fixture.TapAt({20.0F, 20.0F});
    EXPECT_EQ(log, c.winner == nullptr ? std::vector<std::string>{} : Tapped(c.winner));
  }
}

TEST_F(TouchTest, DisabledButtonNeitherSendsNorReceivesDrops) {
  Add("A", {-200.0F, 0.0F});
  Add("Off", {200.0F, 0.0F}).SetButtonEnabled(false);
  PressAt({-200.0F, 0.0F});
  // The finger ends over the disabled button: A still hears its release, but no drop is sent.
  MoveTo({200.0F, 0.0F});
  Release();
  EXPECT_THAT(log, ElementsAre("A.press", "A.release"));

  log.clear();
  // A touch that starts on the disabled button drags nothing, so lifting it over the working A
  // gives no drop either.
  PressAt({200.0F, 0.0F});
  MoveTo({-200.0F, 0.0F});
  Release();
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(TouchTest, PressOnNothingSendsNothing) {
  Add("A", {0.0F, 0.0F});
  PressAt({300.0F, 500.0F});
  EXPECT_EQ(GetEngine().GetInput().GetPressed(), nullptr);
  // What a touch presses is settled where it starts; sliding onto A later neither presses it nor
  // drops anything on it.
  MoveTo({0.0F, 0.0F});
  Release();
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(TouchTest, ReleaseAfterThePressedObjectWasDestroyed) {
  Button& a = Add("A", {-200.0F, 0.0F});
  Add("B", {200.0F, 0.0F});
  PressAt({-200.0F, 0.0F});
  GetScene().Destroy(a.GetGameObject());
  // After the destruction has gone through a frame, the input must no longer hold the object. The
  // release then has no receiver, and B gets no drop because nothing is left to drag.
  Step();
  EXPECT_EQ(GetEngine().GetInput().GetPressed(), nullptr);
  MoveTo({200.0F, 0.0F});
  Release();
  EXPECT_THAT(log, ElementsAre("A.press"));
}

TEST_F(TouchTest, PressHandlerThatDestroysItsOwnButton) {
  Button& a = Add("A", {0.0F, 0.0F});
  // This replaces the handler set by Add, so it has to log the press itself. The button goes away
  // inside its own callback, and neither the release nor the drop onto itself may follow.
  a.SetOnPress([this, &a] {
    log.push_back("A.press");
    GetScene().Destroy(a.GetGameObject());
  });
  TapAt({0.0F, 0.0F});
  EXPECT_THAT(log, ElementsAre("A.press"));
  EXPECT_EQ(GetScene().Find("A"), nullptr);
}

TEST_F(TouchTest, ReleaseHandlerThatDestroysTheTargetStopsTheDrop) {
  Button& a = Add("A", {-200.0F, 0.0F});
  Button& b = Add("B", {200.0F, 0.0F});
  // The release is sent before the drop, so its handler can remove the drop's target. The target
  // has to be checked again after the handler returns.
  a.SetOnRelease([this, &b] {
    log.push_back("A.release");
    GetScene().Destroy(b.GetGameObject());
  });
  PressAt({-200.0F, 0.0F});
  MoveTo({200.0F, 0.0F});
  Release();
  EXPECT_THAT(log, ElementsAre("A.press", "A.release"));
}

TEST_F(TouchTest, DropHandlerMayAddComponentsToItsObject) {
  GameObject& b = Add("B", {200.0F, 0.0F}).GetGameObject();
  // Only the first listener gets this hook. The second must still be reached after the component
  // list has grown, and each must hear the drop exactly once, hence two equal entries at the end.
  testsupport::Require<DropTarget>(b).onDrop = [&b] {
    // Enough to move the component list while the drop walks it.
    for (int i = 0; i < 16; ++i) b.AddComponent<Sprite>();
  };
  b.AddComponent<DropTarget>(log);  // a second listener after the first
  Add("C", {0.0F, 300.0F});
  PressAt({0.0F, 300.0F});
  MoveTo({200.0F, 0.0F});
  Release();
  EXPECT_THAT(log, ElementsAre("C.press", "C.release", "B.OnDrop(C)", "B.OnDrop(C)"));
}

TEST_F(TouchTest, ScrollListClipsItsContent) {
  GameObject& listObject = ui->AddChild("List");
  auto& list = listObject.AddComponent<ScrollList>();
  list.SetSize({200.0F, 200.0F});  // clips to -100..100 both ways
  GameObject& content = list.GetContent();
  AddLoggedButton(content, log, "Inside", {0.0F, 50.0F}, {80.0F, 80.0F});
  AddLoggedButton(content, log, "Below", {0.0F, -150.0F}, {80.0F, 80.0F});
  // It lies beneath the list and fills the interface, so a touch on a clipped row falls through to
  // it and the log shows where the touch went.
  Add("Backdrop", {0.0F, 0.0F}, {720.0F, 1280.0F}, -10);

  struct Case {
    float scroll;
    glm::vec2 touch;
    const char* expected;
  };
  // Scrolling by 100 moves the content up by 100. "Below" goes from -190..-110 to -90..-10 and
  // enters the window, while "Inside" goes from 10..90 to 110..190 and leaves it.
  const Case cases[] = {
      {0.0F, {0.0F, 50.0F}, "Inside"},
      {0.0F, {0.0F, -150.0F}, "Backdrop"},   // the part of the list outside its window
      {100.0F, {0.0F, -50.0F}, "Below"},     // scrolled into view
      {100.0F, {0.0F, 150.0F}, "Backdrop"},  // scrolled out of view
  };
  for (const Case& c : cases) {
    list.SetScroll(c.scroll);
    log.clear();
    TapAt(c.touch);
    EXPECT_EQ(log, Tapped(c.expected)) << "scroll " << c.scroll << " touch " << c.touch.y;
  }
}

TEST(WidgetRect, PivotAndParentScalePlaceTheArea) {
  testsupport::EngineFixture fixture;
  GameObject& parent = fixture.LoadEmptyScene().CreateObject("Parent");
  parent.SetLocalPosition({100.0F, 0.0F, 0.0F});
  parent.GetTransform().localScale = glm::vec3(2.0F);
  GameObject& object = parent.AddChild("Widget");
  object.SetLocalPosition({10.0F, 20.0F, 0.0F});
  auto& widget = object.AddComponent<Sprite>();
  widget.SetSize({100.0F, 50.0F});
  widget.SetPivot({0.0F, 1.0F});  // top left
  // The parent doubles the child's offset and size: the pivot lands at (100 + 2 * 10, 2 * 20) =
  // (120, 40) and the area is 200 by 100. With the pivot at the top left it reaches right to 320
  // and down to -60.
  const Rect rect = widget.WorldRect();
  EXPECT_FLOAT_EQ(rect.min.x, 120.0F);
  EXPECT_FLOAT_EQ(rect.min.y, -60.0F);
  EXPECT_FLOAT_EQ(rect.max.x, 320.0F);
  EXPECT_FLOAT_EQ(rect.max.y, 40.0F);
}

}  // namespace
}  // namespace engine
