#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;
class Scene;
class TextInput;

enum class Key { Backspace, Enter, Escape };

// Keys and typed text. Text goes to the focused text field, which a touch on
// the field focuses and a touch anywhere else leaves; the composition an input
// method is still building shows after the field's text until it is committed.
class KeyboardInput {
 public:
  TextInput* GetFocused() const { return m_focused; }
  const std::string& GetComposition() const { return m_strComposition; }

  // After every press: the field under the pointer, or none.
  void FocusAt(Scene& scene, glm::vec2 pixel);
  void Type(const std::string& text);
  void Compose(const std::string& text) { m_strComposition = text; }
  // Escape closes the top panel (see CloseTopPanel); Backspace and Enter act
  // on the focused field.
  void PressKey(Scene& scene, Key key);
  void Forget(const GameObject& object);

  // The top panel is the one whose dimmed back covers the screen highest; its
  // close button is the first active one below it named "...Close", or else
  // its OK or No button. It is pressed and released as a tap would. False
  // when no panel is open or it has no such button.
  static bool CloseTopPanel(Scene& scene);

 private:
  TextInput* m_focused = nullptr;
  std::string m_strComposition;
};

}  // namespace engine
