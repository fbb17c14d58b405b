/*
 * Checks how touches, the wheel and the keyboard reach a scroll list, a text field and stacked
 * panels. Touches go through the fixture's helpers in interface units, while wheel, text and key
 * events are posted to the engine and take effect in the Step that follows. Each fixture builds a
 * fresh scene in SetUp, and the handlers write to the fixture's `log`, from which the tests read
 * what was heard and in which order.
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

// A list 300 units tall at the centre with one row button at its top.
class ScrollTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    GameObject& ui = testsupport::AddUIRoot(LoadEmptyScene());
    list = &ui.AddChild("List").AddComponent<ScrollList>();
    list->SetSize({400.0F, 300.0F});
    // The row covers y 60 to 140, inside the list's window of -150 to 150, so touches at 60 and
    // 100 both land on it.
    Button& row = testsupport::AddButton(list->GetContent(), "Row", {0.0F, 100.0F}, {400.0F, 80.0F});
    row.SetOnPress([this] { log.push_back("Row.press"); });
    row.SetOnRelease([this] { log.push_back("Row.release"); });
  }
  ScrollList* list = nullptr;
};

TEST_F(ScrollTest, ATapOnARowPressesItWhenTheFingerLifts) {
  PressAt({0.0F, 100.0F});
  EXPECT_THAT(log, IsEmpty());  // it might yet become a scroll
  // A move of exactly the slop is still a tap; scrolling needs more than that. The press is
  // therefore sent only at Release, directly before the release.
  MoveTo({5.0F, 100.0F + TouchInput::kScrollSlop});
  Release();
  EXPECT_THAT(log, ElementsAre("Row.press", "Row.release"));
  EXPECT_FLOAT_EQ(list->GetScroll(), 0.0F);
}

TEST_F(ScrollTest, ADragScrollsTheListAndTheRowHearsNothing) {
  PressAt({0.0F, 60.0F});
  MoveTo({0.0F, 90.0F});
  // The finger has gone from 60 to 140, and the scroll ends at the full 80 units: the distance
  // spent on passing the slop is not lost. Once scrolling starts, the held-back press is dropped
  // for good.
  MoveTo({0.0F, 140.0F});
  EXPECT_TRUE(GetEngine().GetInput().IsScrolling());
  Release();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FLOAT_EQ(list->GetScroll(), 80.0F);
}

TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointerAndStopsAtTheTop) {
  // Wheel events carry screen pixels, unlike PressAt, so the list's centre has to be converted
  // through the camera first.
  const glm::vec2 pixel = GetEngine().GetScenes().GetActiveScene()->Find("UI Root")->GetComponent<UICamera>()->WorldToScreen(
      {0.0F, 0.0F, 0.0F});
  GetEngine().PostWheel(pixel, 2.0F);
  Step();
  EXPECT_FLOAT_EQ(list->GetScroll(), 2.0F * TouchInput::kWheelStep);
  // Two steps up and five down would end at minus three steps; the scroll is held at 0 instead.
  GetEngine().PostWheel(pixel, -5.0F);
  Step();
  EXPECT_FLOAT_EQ(list->GetScroll(), 0.0F);
}

class KeyboardTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    ui = &testsupport::AddUIRoot(LoadEmptyScene());
    GameObject& fieldObject = ui->AddChild("Name");
    // The field covers y 270 to 330, so a tap at 300 focuses it and one at -300 misses it.
    fieldObject.SetLocalPosition({0.0F, 300.0F, 0.0F});
    field = &fieldObject.AddComponent<TextInput>();
    field->SetSize({300.0F, 60.0F});
    field->SetOnSubmit([this](const std::string& text) { log.push_back("submit " + text); });
  }
  void Type(const std::string& text) {
    GetEngine().PostText(text);
    Step();
  }
  // The type is qualified because this method has the same name. `Key::Enter` in the tests still
  // finds the type, since lookup before `::` ignores functions.
  void Key(engine::Key key) {
    GetEngine().PostKey(key);
    Step();
  }
  GameObject* ui = nullptr;
  TextInput* field = nullptr;
};

TEST_F(KeyboardTest, TextGoesToTheFieldATouchFocused) {
  // Nothing has the focus yet, so the text is dropped rather than kept for the field focused
  // later.
  Type("lost");
  EXPECT_EQ(field->GetText(), "");
  TapAt({0.0F, 300.0F});
  EXPECT_EQ(GetEngine().GetKeyboard().GetFocused(), field);
  Type("한글");
  Type("ab");
  // Backspace removes a whole code point, not a byte: the text goes from "한글ab" to "한글a", then
  // "한글", then "한", although each Hangul syllable takes three bytes in UTF-8.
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
  // Committed text ends the composition: the unfinished letter is replaced by the syllable, not
  // joined to it.
  Type("하");
  EXPECT_EQ(GetEngine().GetKeyboard().GetComposition(), "");
  EXPECT_EQ(field->GetText(), "하");
  GetScene().Destroy(field->GetGameObject());
  // The focus must let go of a destroyed field, or the next key would go to an object that no
  // longer exists.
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
  blocker.SetButtonEnabled(false);
  // One depth above the blocker, which would otherwise compete with the button for the same touch.
  Button& button = testsupport::AddButton(panel, buttonName, {0.0F, -200.0F}, {200.0F, 80.0F}, depth + 1);
  // `name` is captured by value because the handler outlives this call; `log` is held by reference
  // and belongs to the fixture.
  button.SetOnPress([&log, name] { log.push_back(name + " closed"); });
  return panel;
}

TEST_F(KeyboardTest, EscapeClosesTheTopPanelOnly) {
  AddPanel(*ui, "Lower", 100, "btnLowerClose", log);
  // The whole upper panel, at depths 200 and 201, lies above the lower one's button at 101.
  GameObject& upper = AddPanel(*ui, "Upper", 200, "btnUpperClose", log);
  Key(Key::Escape);
  EXPECT_THAT(log, ElementsAre("Upper closed"));
  // The handler only logs, so the test hides the panel itself; the next Escape then finds "Lower"
  // on top.
  upper.SetActive(false);
  log.clear();
  Key(Key::Escape);
  EXPECT_THAT(log, ElementsAre("Lower closed"));
}

TEST_F(KeyboardTest, EscapeWithoutAPanelOrACloseButtonDoesNothing) {
  EXPECT_FALSE(KeyboardInput::CloseTopPanel(GetScene()));
  // This panel is on top and has a button that works, but not one for closing, so Escape must not
  // press it.
  AddPanel(*ui, "Stuck", 100, "btnBuy", log);
  EXPECT_FALSE(KeyboardInput::CloseTopPanel(GetScene()));
  EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace engine
