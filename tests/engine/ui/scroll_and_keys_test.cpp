/*
 * Sends touches, wheel turns, text and keys through the engine and checks how scroll lists, text
 * fields and panels answer. ScrollTest puts eight logging rows into one list; KeyboardTest puts
 * one text field below the UI root. Callbacks write to the fixture's shared log, so a test can
 * check both what was heard and in which order. Wheel, text and key events are posted first and
 * seen only after a Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/keyboard_input.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_input.h"
#include "engine/ui/touch_input.h"
#include "engine/ui/ui_camera.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A list 300 units tall at the centre over eight rows of 80, 90 apart, the
// first at its top: it scrolls from 0 to 420, where the last row's bottom
// meets the window's.
class ScrollTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  // The last row's centre is at 100 - 7 * 90 = -530 and its bottom at -570; the window's bottom is
  // at -150, and the difference is 420.
  static constexpr float kEnd = 420.0F;

  void SetUp() override {
    GameObject& ui = testsupport::AddUIRoot(LoadEmptyScene());
    list = &ui.AddChild("List").AddComponent<ScrollList>();
    list->SetSize({400.0F, 300.0F});
    for (int i = 0; i < 8; ++i) {
      Button& row = testsupport::AddButton(list->GetContent(), "Row" + std::to_string(i),
                                           {0.0F, 100.0F - 90.0F * static_cast<float>(i)}, {400.0F, 80.0F});
      row.SetOnPress([this, i] { log.push_back("Row" + std::to_string(i) + ".press"); });
      row.SetOnRelease([this, i] { log.push_back("Row" + std::to_string(i) + ".release"); });
    }
  }
  // A finger that drags up by `step` a frame, `moves` times, from `from`, and
  // lifts while still moving.
  void Flick(glm::vec2 from, float step, int moves) {
    PressAt(from);
    for (int i = 1; i <= moves; ++i) MoveTo(from + glm::vec2(0.0F, step * static_cast<float>(i)));
    Release();
  }
  // PostWheel takes a screen position, so the world origin, where the list is centred, goes
  // through the UI camera first. Positive notches turn the wheel away and lower the scroll value.
  void Wheel(float notches) {
    const glm::vec2 centre =
        GetEngine().GetScenes().GetActiveScene()->Find("UI Root")->GetComponent<UICamera>()->WorldToScreen({0.0F, 0.0F, 0.0F});
    GetEngine().PostWheel(centre, notches);
    Step();
  }
  ScrollList* list = nullptr;
};

TEST_F(ScrollTest, ATapOnARowPressesItWhenTheFingerLifts) {
  PressAt({0.0F, 100.0F});
  EXPECT_THAT(log, IsEmpty());  // it might yet become a scroll
  // Vertical travel of exactly the slop still counts as a tap, even with a little sideways
  // movement; this pins the limit as inclusive.
  MoveTo({5.0F, 100.0F + TouchInput::kScrollSlop});
  Release();
  EXPECT_THAT(log, ElementsAre("Row0.press", "Row0.release"));
  EXPECT_FLOAT_EQ(list->GetScroll(), 0.0F);
}

// On a row or in the gap between two, a drag moves the list with the finger.
TEST_F(ScrollTest, ADragAnywhereOnTheListScrollsItAndNoRowHearsIt) {
  // Row 0 ends at y 60 and row 1 begins at y 50, so 60 is the edge of a row and 55 the middle of
  // the gap.
  for (const float y : {60.0F, 55.0F}) {
    SCOPED_TRACE(y);
    // Both rounds use the same list, so the second must not start from the 80 the first left
    // behind.
    list->SetScroll(0.0F);
    PressAt({0.0F, y});
    MoveTo({0.0F, y + 30.0F});
    MoveTo({0.0F, y + 80.0F});
    EXPECT_TRUE(GetEngine().GetInput().IsScrolling());
    // The full 80 units from the press count; the slop is not taken off once the drag has become a
    // scroll.
    EXPECT_FLOAT_EQ(list->GetScroll(), 80.0F);
    Step(6);  // held still a tenth of a second before it lifts: no fling
    Release();
    EXPECT_FLOAT_EQ(list->GetScroll(), 80.0F);
    EXPECT_THAT(log, IsEmpty());
  }
}

TEST_F(ScrollTest, AFlingGoesOnAfterTheFingerLiftsAndSlowsToAStop) {
  // Four moves of 20 scroll the list by 80 while the finger is down; whatever lies beyond 80 comes
  // from the fling.
  Flick({0.0F, -100.0F}, 20.0F, 4);
  ASSERT_TRUE(GetEngine().GetInput().IsFlinging());
  const float lifted = list->GetScroll();
  EXPECT_GT(lifted, 80.0F) << "it went on in the frame the finger lifted";
  Step();
  const float first = list->GetScroll() - lifted;
  Step();
  const float second = list->GetScroll() - lifted - first;
  EXPECT_GT(first, 0.0F);
  EXPECT_LT(second, first) << "slowing";
  Step(180);
  EXPECT_FALSE(GetEngine().GetInput().IsFlinging());
  const float stopped = list->GetScroll();
  // Short of the end, so it was the slowing that stopped the fling and not the limit of the list.
  EXPECT_LT(stopped, kEnd);
  Step(10);
  EXPECT_FLOAT_EQ(list->GetScroll(), stopped);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(ScrollTest, AFingerDownStopsAFlingAndTheEndStopsAHardOne) {
  Flick({0.0F, -100.0F}, 20.0F, 4);
  PressAt({0.0F, 0.0F});
  EXPECT_FALSE(GetEngine().GetInput().IsFlinging());
  const float held = list->GetScroll();
  // The finger stays down without moving, so any change in these frames would be a fling that had
  // survived the press.
  Step(5);
  EXPECT_FLOAT_EQ(list->GetScroll(), held);
  Release();
  log.clear();

  list->SetScroll(0.0F);
  // The drag covers 4 * 60 = 240, from y -140 to 100 and so inside the window throughout. The
  // fling has to bring the other 180 and must then be held at exactly 420.
  Flick({0.0F, -140.0F}, 60.0F, 4);
  Step(120);
  EXPECT_FLOAT_EQ(list->GetScroll(), kEnd);
  EXPECT_FALSE(GetEngine().GetInput().IsFlinging());
}

// As on the desktop: the wheel turned away moves the list towards its start,
// turned back towards its end, and both ends hold.
TEST_F(ScrollTest, TheWheelMovesTheListTheWayTheDesktopDoes) {
  // Starting at 200 leaves room on both sides, so the first two turns are measured without
  // touching an end. The two turns of 20 notches are there to run past the ends.
  list->SetScroll(200.0F);
  Wheel(2.0F);
  EXPECT_FLOAT_EQ(list->GetScroll(), 200.0F - 2.0F * TouchInput::kWheelStep);
  Wheel(-1.0F);
  EXPECT_FLOAT_EQ(list->GetScroll(), 200.0F - TouchInput::kWheelStep);
  Wheel(-20.0F);
  EXPECT_FLOAT_EQ(list->GetScroll(), kEnd);
  Wheel(20.0F);
  EXPECT_FLOAT_EQ(list->GetScroll(), 0.0F);
}

class KeyboardTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    ui = &testsupport::AddUIRoot(LoadEmptyScene());
    GameObject& fieldObject = ui->AddChild("Name");
    // With a height of 60 the field covers y from 270 to 330: a tap at y 300 focuses it, and one
    // at y -300 misses it.
    fieldObject.SetLocalPosition({0.0F, 300.0F, 0.0F});
    field = &fieldObject.AddComponent<TextInput>();
    field->SetSize({300.0F, 60.0F});
    field->SetOnSubmit([this](const std::string& text) { log.push_back("submit " + text); });
  }
  void Type(const std::string& text) {
    GetEngine().PostText(text);
    Step();
  }
  // The parameter's type is qualified because inside this class plain Key names this method.
  // Key::Backspace in the tests still finds the enumeration, since a name before :: is looked up
  // without regard to functions.
  void Key(engine::Key key) {
    GetEngine().PostKey(key);
    Step();
  }
  GameObject* ui = nullptr;
  TextInput* field = nullptr;
};

TEST_F(KeyboardTest, TextGoesToTheFieldATouchFocused) {
  // Nothing has the focus yet, so this text is dropped and must not turn up once the field is
  // focused.
  Type("lost");
  EXPECT_EQ(field->GetText(), "");
  TapAt({0.0F, 300.0F});
  EXPECT_EQ(GetEngine().GetKeyboard().GetFocused(), field);
  Type("한글");
  Type("ab");
  // Backspace takes off a whole character, not a byte: the field goes from "한글ab" to "한글a", then
  // to "한글" and "한", although each Hangul syllable is three bytes in UTF-8.
  Key(Key::Backspace);
  EXPECT_EQ(field->GetText(), "한글a");
  Key(Key::Backspace);
  Key(Key::Backspace);
  EXPECT_EQ(field->GetText(), "한");
  Key(Key::Enter);
  EXPECT_THAT(log, ElementsAre("submit 한"));
  TapAt({0.0F, -300.0F});
  EXPECT_EQ(GetEngine().GetKeyboard().GetFocused(), nullptr);
}

TEST_F(KeyboardTest, ACompositionShowsUntilCommittedAndGoesWithTheFocus) {
  TapAt({0.0F, 300.0F});
  GetEngine().PostComposition("ㅎ");
  Step();
  EXPECT_EQ(GetEngine().GetKeyboard().GetComposition(), "ㅎ");
  // The committed syllable takes the place of the composition "ㅎ", which never becomes part of the
  // field's own text.
  Type("하");
  EXPECT_EQ(GetEngine().GetKeyboard().GetComposition(), "");
  EXPECT_EQ(field->GetText(), "하");
  // The field still has the focus here; after the next Step the keyboard must no longer point at
  // the destroyed widget.
  GetScene().Destroy(field->GetGameObject());
  Step();
  EXPECT_EQ(GetEngine().GetKeyboard().GetFocused(), nullptr);
}

// A panel as the game builds them: a dimmed back that blocks, and buttons.
GameObject& AddPanel(GameObject& ui, const std::string& name, int depth, const std::string& buttonName,
                     testsupport::EventLog& log) {
  GameObject& panel = ui.AddChild(name);
  GameObject& back = panel.AddChild("Back");
  back.AddComponent<Sprite>().SetDepth(depth);
  auto& blocker = back.AddComponent<Button>();
  blocker.SetSize({720.0F, 2000.0F});
  blocker.SetDepth(depth);
  // Disabled, so pressing the back does nothing, yet it keeps its size and depth to cover what
  // lies beneath. The panel's own button sits one depth higher to stay reachable.
  blocker.SetButtonEnabled(false);
  Button& button = testsupport::AddButton(panel, buttonName, {0.0F, -200.0F}, {200.0F, 80.0F}, depth + 1);
  // The name is captured by value because the parameter may be gone when the button is pressed;
  // the log is captured by reference and has to outlive the panel.
  button.SetOnPress([&log, name] { log.push_back(name + " closed"); });
  return panel;
}

TEST_F(KeyboardTest, EscapeClosesTheTopPanelOnly) {
  AddPanel(*ui, "Lower", 100, "btnLowerClose", log);
  GameObject& upper = AddPanel(*ui, "Upper", 200, "btnUpperClose", log);
  Key(Key::Escape);
  EXPECT_THAT(log, ElementsAre("Upper closed"));
  // With the upper panel inactive, the same key must reach the lower one, which shows that the
  // choice is made anew at each press.
  upper.SetActive(false);
  log.clear();
  Key(Key::Escape);
  EXPECT_THAT(log, ElementsAre("Lower closed"));
}

TEST_F(KeyboardTest, EscapeWithoutAPanelOrACloseButtonDoesNothing) {
  EXPECT_FALSE(KeyboardInput::CloseTopPanel(GetScene()));
  // This panel is built just like those in the test above, but its button is not named as a close
  // button, so Escape has nothing to press. Calling CloseTopPanel directly lets the test see the
  // result as well as the empty log.
  AddPanel(*ui, "Stuck", 100, "btnBuy", log);
  EXPECT_FALSE(KeyboardInput::CloseTopPanel(GetScene()));
  EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace engine
