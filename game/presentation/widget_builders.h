#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/game_object.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace game {

// Small builders with which the scenes lay out their interface: each makes a
// named child at a local position and returns its widget.

engine::Sprite& AddSprite(engine::GameObject& parent, const std::string& name, const std::string& picture,
                          glm::vec3 position, glm::vec2 size, int depth);
engine::Label& AddLabel(engine::GameObject& parent, const std::string& name, glm::vec3 position, glm::vec2 size,
                        int fontSize, int depth);
// The ink of every word on a button: dark on the bright plates, where white
// would not stand out.
inline constexpr glm::vec3 BUTTON_INK{0.22F, 0.12F, 0.0F};
// A label in the buttons' ink, for words on a button.
engine::Label& AddButtonLabel(engine::GameObject& parent, const std::string& name, glm::vec3 position, glm::vec2 size,
                              int fontSize, int depth);
// A button with its caption, in the buttons' ink, as a child label named `captionName`.
engine::Button& AddCaptionButton(engine::GameObject& parent, const std::string& name, const std::string& captionName,
                                 glm::vec3 position, glm::vec2 size, int depth, engine::Label*& caption);
// The close button of a full-screen panel, captioned with `captionText`.
engine::Button& AddCloseButton(engine::GameObject& panel, const std::string& name, const std::string& captionName,
                               glm::vec3 position, int depth, const std::string& captionText, engine::Label*& caption);
// A hidden full-screen panel whose dimmed back takes every touch below it.
engine::GameObject& AddPanel(engine::GameObject& parent, const std::string& name, const std::string& backName,
                             int depth);

// A panel's title on a ribbon across its top, at height fY.
engine::Label& AddPanelTitle(engine::GameObject& panel, const std::string& name, const std::string& text, float fY,
                             int depth);
// A panel's backdrop: the plate its content stands on.
engine::Sprite& AddPanelPlate(engine::GameObject& panel, const std::string& name, glm::vec3 position, glm::vec2 size,
                              int depth);

// A clipped window of `size` whose content scrolls; returns the content.
engine::GameObject& AddScrollWindow(engine::GameObject& parent, const std::string& scrollName, glm::vec3 position,
                                    glm::vec2 size, int depth);

// A scrolling list: a clipped window of `size` whose content holds a grid of
// one column, rows `rowHeight` apart with the first row at the window's top.
// Returns the grid, under which the rows go.
engine::GameObject& AddScrollGrid(engine::GameObject& parent, const std::string& scrollName,
                                  const std::string& gridName, glm::vec3 position, glm::vec2 size, float rowHeight,
                                  int depth);
// Lays a list's rows out on its grid and scrolls its window back to the start.
void LayOutList(engine::GameObject& grid);

// The widget of kind T on the part `name` of a list row, or null.
template <class T>
T* FindPart(const engine::GameObject& row, const std::string& name) {
  engine::GameObject* part = row.Find(name);
  return part != nullptr ? part->GetComponent<T>() : nullptr;
}
[[noreturn]] void StopOnMissingPart(const engine::GameObject& row, const std::string& name);
// The same for a row built from one of the game's own resources, which
// always has its parts: a part missing there is a fault of the build, not a
// state to play on.
template <class T>
T& RowPart(const engine::GameObject& row, const std::string& name) {
  T* widget = FindPart<T>(row, name);
  if (widget == nullptr) StopOnMissingPart(row, name);
  return *widget;
}
// The name label of the row that holds a row's button: what its purchase
// looks up the row's car or item by.
const engine::Label* FindRowName(const engine::Button& button);

// The name of entry `index` of an array of objects: "sprMergeCar_00".
std::string IndexedName(const std::string& base, std::size_t index);

}  // namespace game
