// The picture buttons of the mode column.

#include "game/modes/mode_widgets.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr glm::vec2 kButtonSize{120.0F, 70.0F};
constexpr int kButtonDepth = 60;
constexpr int kCaptionFontSize = 24;

}  // namespace

PictureButton AddPictureButton(engine::GameObject& parent, const char* name, const char* picture, glm::vec3 position) {
  // The first three characters are cut off unchecked, whatever they are; a name shorter than that
  // makes substr throw std::out_of_range.
  const std::string stem = std::string(name).substr(3);  // "btnEvent" -> "Event"
  PictureButton parts;
  // The call fills parts.lb through its last argument, so the label can be adjusted only after it.
  parts.btn = &AddCaptionButton(parent, name, "lb" + stem, position, kButtonSize, kButtonDepth, parts.lb);
  parts.spr =
      &AddSprite(parts.btn->GetGameObject(), "spr" + stem, picture, {0.0F, 0.0F, 0.0F}, kButtonSize, kButtonDepth);
  // The picture shares the button's depth of 60; the caption goes to 62 to be drawn over it.
  parts.lb->SetDepth(kButtonDepth + 2);
  parts.lb->SetFontSize(kCaptionFontSize);
  return parts;
}

}  // namespace game
