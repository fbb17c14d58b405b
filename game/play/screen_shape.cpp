/*
 * Turns a screen's pixel size into a shape class, then looks that class up in a small table and
 * applies the row found to the two interface bars and the camera.
 */
#include "game/play/screen_shape.h"

#include <array>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"

namespace game {

SCREEN ClassifyScreen(int nWidth, int nHeight) {
  // Single precision, as the thresholds were tuned with it.
  const float unit = static_cast<float>(nWidth) / 9.0F;
  const auto height = static_cast<float>(nHeight);
  SCREEN type = SCREEN::TYPE_169;
  // Each test overwrites the one before, so the thresholds must rise. 1080 by 2340 gives a unit of
  // 120 and a height of 19.5 units, which passes all four: TYPE_209. Exactly 16 units stays
  // TYPE_169.
  if (height > 16.0F * unit) type = SCREEN::TYPE_179;
  if (height > 17.0F * unit) type = SCREEN::TYPE_189;
  if (height > 18.0F * unit) type = SCREEN::TYPE_199;
  if (height > 19.0F * unit) type = SCREEN::TYPE_209;
  return type;
}

std::optional<ScreenLayout> LayoutFor(SCREEN eType) {
  static constexpr std::array<ScreenLayout, 4> kTaller{{
      {20.0F, -10.0F, 62.0F},
      {40.0F, -40.0F, 64.0F},
      {50.0F, -50.0F, 67.0F},
      {60.0F, -60.0F, 69.0F},
  }};
  // The rows follow the enum from TYPE_179 on; TYPE_169 gives -1 and e_MAX gives 4, and neither
  // has a row.
  const int index = static_cast<int>(eType) - static_cast<int>(SCREEN::TYPE_179);
  if (index < 0 || index >= static_cast<int>(kTaller.size())) return std::nullopt;
  return kTaller[static_cast<std::size_t>(index)];
}

SCREEN ApplyScreenShape(int nWidth, int nHeight, engine::GameObject& topUI, engine::GameObject& bottomUI,
                        engine::Camera& mainCamera) {
  const SCREEN type = ClassifyScreen(nWidth, nHeight);
  if (const auto layout = LayoutFor(type)) {
    topUI.SetLocalPosition({0.0F, layout->top, 0.0F});
    bottomUI.SetLocalPosition({0.0F, layout->bottom, 0.0F});
    mainCamera.SetFieldOfView(layout->fieldOfView);
  }
  return type;
}

}  // namespace game
