// Playing by keyboard: a focus ring over the buttons a player could touch
// now, moved by Tab or the arrows, and the touches a key stands for (a tap
// on the focused button, a car carried from one slot to another, a tap on a
// named button). Each is posted as the touch a finger would make, so the
// game cannot tell a key from a finger and no rule is written twice.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Button;
class Engine;
class Scene;

// A button the ring can stop at: the topmost one at the centre of its shown
// part, enabled, so that a tap there reaches it.
struct FocusTarget {
  const Button* button = nullptr;
  Rect rect;            // interface world units, its shown part
  glm::vec2 pixel{0.0F};  // its centre in screen pixels
  glm::vec2 pixelMin{0.0F};  // its shown part in screen pixels, top left
  glm::vec2 pixelMax{0.0F};  // and bottom right
};

class FocusRing {
 public:
  // The buttons a tap could reach now, in reading order (rows top to bottom,
  // left to right in a row).
  static std::vector<FocusTarget> Reachable(const Scene& scene);

  // The focused button, while it is still reachable.
  std::optional<FocusTarget> GetFocused(const Scene& scene) const;
  bool IsCarrying() const { return m_bCarrying; }

  // Tab (+1) and Shift+Tab (-1): the next button in reading order; from no
  // focus, the first (or last).
  void Step(const Scene& scene, int nStep);
  // An arrow: the nearest button that way, favouring the straight line.
  void Move(Engine& engine, glm::vec2 direction);
  // Enter: a tap on the focused button.
  void PressFocused(Engine& engine);
  // The carry key: the first press takes hold of the focused slot, as a
  // finger does; the ring then moves with it, and the second press lets go
  // over the button then focused.
  void PickUpOrPutDown(Engine& engine);
  // Esc while carrying: the car goes back where it was taken from. False
  // when nothing was carried, so that Esc keeps its other meaning.
  [[nodiscard]] bool CancelCarry(Engine& engine);
  // A shortcut: a tap on the reachable button of that object name, which
  // takes the focus; false when none is reachable.
  [[nodiscard]] bool Tap(Engine& engine, const std::string& buttonName);

 private:
  void Focus(const FocusTarget& target, Engine* carrying);

  const Button* m_focused = nullptr;  // compared with live buttons, never read through
  bool m_bCarrying = false;
  glm::vec2 m_carriedFrom{0.0F};
};

}  // namespace engine
