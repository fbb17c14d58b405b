/*
 * Sends typed text and keys to one focused text field, and turns Escape into a tap on the top
 * panel's closing button. FocusAt picks the field from a freshly built DrawList; Type, Backspace
 * and Enter then act on the pointer it left. That pointer is not owned, so Forget has to run
 * before the field's object is gone.
 */
#include "engine/ui/keyboard_input.h"

#include <string_view>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text_input.h"
#include "engine/ui/touch_input.h"
#include "engine/ui/ui_camera.h"

namespace engine {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A panel's back: a full-width button that takes touches and sends nothing.
const Button* TopPanelBack(const DrawList& list) {
  const auto& items = list.Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const auto* button = dynamic_cast<const Button*>(it->widget);
    if (button == nullptr || button->IsButtonEnabled()) continue;
    // A disabled button narrower than the design width, say 300 units of 720, is an ordinary
    // greyed button and the search goes on below it.
    if (it->rect.max.x - it->rect.min.x >= UICamera::kDesignWidth) return button;
  }
  return nullptr;
}

// The first usable button below `object` whose name `accepts`, depth first.
Button* FindButton(const GameObject& object, bool (*accepts)(std::string_view)) {
  for (const auto& child : object.GetChildren()) {
    // Skipping a child here skips its whole subtree too, so a button inside a hidden group is not
    // found.
    if (!child->IsActiveSelf() || child->IsDestroyPending()) continue;
    auto* button = child->GetComponent<Button>();
    if (button != nullptr && button->IsActiveAndEnabled() && button->IsButtonEnabled() && accepts(child->GetName())) {
      return button;
    }
    if (Button* found = FindButton(*child, accepts)) return found;
  }
  return nullptr;
}

bool IsCloseName(std::string_view name) { return EndsWith(name, "Close"); }
// OK may stand anywhere in the name, while btn_No has to match as a whole.
bool IsAnswerName(std::string_view name) { return name.find("OK") != std::string_view::npos || name == "btn_No"; }

}  // namespace

void KeyboardInput::FocusAt(Scene& scene, glm::vec2 pixel) {
  glm::vec2 point;
  TextInput* field = ScreenToInterface(scene, pixel, point) ? DrawList::Build(scene).TopAt<TextInput>(point) : nullptr;
  // A half-built composition does not follow the focus to another field, but touching the same
  // field again keeps it.
  if (field != m_focused) m_strComposition.clear();
  m_focused = field;
}

void KeyboardInput::Type(const std::string& text) {
  m_strComposition.clear();
  if (m_focused != nullptr) m_focused->Insert(text);
}

void KeyboardInput::PressKey(Scene& scene, Key key) {
  switch (key) {
    case Key::Escape:
      CloseTopPanel(scene);
      return;
    case Key::Backspace:
      if (m_focused != nullptr) m_focused->EraseLast();
      return;
    case Key::Enter:
      if (m_focused != nullptr) m_focused->Submit();
      return;
  }
}

void KeyboardInput::Forget(const GameObject& object) {
  if (m_focused != nullptr && &m_focused->GetGameObject() == &object) {
    m_focused = nullptr;
    m_strComposition.clear();
  }
}

bool KeyboardInput::CloseTopPanel(Scene& scene) {
  // The list is gone after this line; the button stays valid because the scene owns it.
  const Button* back = TopPanelBack(DrawList::Build(scene));
  if (back == nullptr) return false;
  const GameObject* panel = back->GetGameObject().GetParent();
  if (panel == nullptr) return false;
  Button* close = FindButton(*panel, IsCloseName);
  // The whole panel is searched for a close button first, so one deep in the tree wins over an OK
  // near the top.
  if (close == nullptr) close = FindButton(*panel, IsAnswerName);
  if (close == nullptr) return false;
  close->Press();
  close->Release();
  return true;
}

}  // namespace engine
