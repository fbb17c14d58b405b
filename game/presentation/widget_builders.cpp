/*
 * Builds the common pieces of the interface out of engine objects and components. The larger
 * builders rest on the smaller ones: nearly all of them place their object through AddChildAt,
 * captions come from AddLabel, and panels, ribbons and plates from AddSprite. The returned
 * references point at components that live in the scene tree, so callers may adjust them
 * afterwards. The remaining functions work on finished rows: they lay them out, look up their
 * labels or stop the program when a part is missing.
 */
#include "game/presentation/widget_builders.h"

#include <cstdio>
#include <cstdlib>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite.h"

namespace game {
namespace {

constexpr glm::vec2 kFullScreen{720.0F, 2000.0F};

engine::GameObject& AddChildAt(engine::GameObject& parent, const std::string& name, glm::vec3 position) {
  engine::GameObject& object = parent.AddChild(name);
  object.SetLocalPosition(position);
  return object;
}

}  // namespace

engine::Sprite& AddSprite(engine::GameObject& parent, const std::string& name, const std::string& picture,
                          glm::vec3 position, glm::vec2 size, int depth) {
  auto& sprite = AddChildAt(parent, name, position).AddComponent<engine::Sprite>();
  sprite.SetSpriteName(picture);
  sprite.SetSize(size);
  sprite.SetDepth(depth);
  return sprite;
}

engine::Label& AddLabel(engine::GameObject& parent, const std::string& name, glm::vec3 position, glm::vec2 size,
                        int fontSize, int depth) {
  auto& label = AddChildAt(parent, name, position).AddComponent<engine::Label>();
  label.SetSize(size);
  label.SetFontSize(fontSize);
  label.SetDepth(depth);
  return label;
}

engine::Label& AddButtonLabel(engine::GameObject& parent, const std::string& name, glm::vec3 position, glm::vec2 size,
                              int fontSize, int depth) {
  engine::Label& label = AddLabel(parent, name, position, size, fontSize, depth);
  label.SetColour(BUTTON_INK);
  return label;
}

engine::Button& AddCaptionButton(engine::GameObject& parent, const std::string& name, const std::string& captionName,
                                 glm::vec3 position, glm::vec2 size, int depth, engine::Label*& caption) {
  // The caption is a child of the button's own object, so it moves and hides with the button, and
  // its path from a row is the button's name, a slash and the caption's name.
  engine::GameObject& object = AddChildAt(parent, name, position);
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize(size);
  button.SetDepth(depth);
  // The label is 10 units smaller than the button each way, so a button of 116 x 64 gets a caption
  // box of 106 x 54. It sits one depth higher, so a button takes up two depths. The font size of
  // 32 is a start that the caller can change through `caption`.
  caption = &AddButtonLabel(object, captionName, {0.0F, 0.0F, 0.0F}, size - glm::vec2(10.0F), 32, depth + 1);
  return button;
}

engine::Button& AddCloseButton(engine::GameObject& panel, const std::string& name, const std::string& captionName,
                               glm::vec3 position, int depth, const std::string& captionText, engine::Label*& caption) {
  engine::Button& button = AddCaptionButton(panel, name, captionName, position, {240.0F, 90.0F}, depth, caption);
  // AddCaptionButton has always set the pointer by now, so it needs no test.
  caption->SetText(captionText);
  return button;
}

engine::GameObject& AddPanel(engine::GameObject& parent, const std::string& name, const std::string& backName,
                             int depth) {
  engine::GameObject& panel = parent.AddChild(name);
  engine::Sprite& dim = AddSprite(panel, backName, "popup_dim", {0.0F, 0.0F, 0.0F}, kFullScreen, depth);
  dim.SetAlpha(0.6F);
  // The button lies on the dimmed picture itself, with the same size and depth, so that it covers
  // what the picture covers. It gets no press handler and is disabled, as it is there to catch
  // touches and not to act on them. Content of the panel belongs at a greater depth than this one.
  auto& blocker = dim.GetGameObject().AddComponent<engine::Button>();
  blocker.SetSize(kFullScreen);
  blocker.SetDepth(depth);
  blocker.SetButtonEnabled(false);
  // Only the panel's root is switched off, so activating that one object brings back everything
  // added under it.
  panel.SetActive(false);
  return panel;
}

engine::Label& AddPanelTitle(engine::GameObject& panel, const std::string& name, const std::string& text, float fY,
                             int depth) {
  // The ribbon's name is derived from the title's, so the two siblings can be told apart by name.
  // The ribbon takes `depth` and the words the depth above it.
  AddSprite(panel, name + "Ribbon", "ui_title_ribbon", {0.0F, fY, 0.0F}, {420.0F, 76.0F}, depth);
  engine::Label& title = AddLabel(panel, name, {0.0F, fY + 2.0F, 0.0F}, {380.0F, 60.0F}, 38, depth + 1);
  title.SetText(text);
  return title;
}

engine::Sprite& AddPanelPlate(engine::GameObject& panel, const std::string& name, glm::vec3 position, glm::vec2 size,
                              int depth) {
  return AddSprite(panel, name, "popup_bg", position, size, depth);
}

engine::GameObject& AddScrollWindow(engine::GameObject& parent, const std::string& scrollName, glm::vec3 position,
                                    glm::vec2 size, int depth) {
  auto& list = AddChildAt(parent, scrollName, position).AddComponent<engine::ScrollList>();
  list.SetSize(size);
  list.SetDepth(depth);
  return list.GetContent();
}

engine::GameObject& AddScrollGrid(engine::GameObject& parent, const std::string& scrollName,
                                  const std::string& gridName, glm::vec3 position, glm::vec2 size, float rowHeight,
                                  int depth) {
  engine::GameObject& content = AddScrollWindow(parent, scrollName, position, size, depth);
  // Positions count from the window's centre, and so do a row's from its own. With a window 600
  // high and rows of 90 the grid stands at 255, and the first row reaches from 210 to 300, the
  // window's top edge.
  engine::GameObject& grid = AddChildAt(content, gridName, {0.0F, 0.5F * (size.y - rowHeight), 0.0F});
  auto& layout = grid.AddComponent<engine::Grid>();
  layout.cellSize = {size.x, rowHeight};
  layout.maxPerLine = 1;
  return grid;
}

// The rows are placed before the window is reset, so that the reset meets the final layout. The
// search climbs from the grid's parent and ends at the nearest ScrollList, so an outer list keeps
// its place. Without a Grid or a ScrollList that step is left out.
void LayOutList(engine::GameObject& grid) {
  if (auto* layout = grid.GetComponent<engine::Grid>()) layout->Reposition();
  for (engine::GameObject* up = grid.GetParent(); up != nullptr; up = up->GetParent()) {
    if (auto* list = up->GetComponent<engine::ScrollList>()) {
      list->ResetPosition();
      return;
    }
  }
}

// The message goes out before the abort, which ends the program without running destructors. As
// this never returns, RowPart can dereference its widget after the test.
void StopOnMissingPart(const engine::GameObject& row, const std::string& name) {
  std::fprintf(stderr, "quorvane: the row %s has no part %s\n", row.GetPath().c_str(), name.c_str());
  std::abort();
}

const engine::Label* FindRowName(const engine::Button& button) {
  // The button's direct parent is taken for the row, so a button nested deeper would not find the
  // name. The result is null when there is no parent or no such label.
  const engine::GameObject* row = button.GetGameObject().GetParent();
  return row != nullptr ? FindPart<engine::Label>(*row, "lbName") : nullptr;
}

std::string IndexedName(const std::string& base, std::size_t index) {
  char suffix[16];
  // Two digits are a minimum, not a limit: 0 gives "_00", 12 gives "_12" and 100 gives "_100".
  std::snprintf(suffix, sizeof suffix, "_%02zu", index);
  return base + suffix;
}

}  // namespace game
