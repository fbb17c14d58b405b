/*
 * Converts between pixels and interface units with one scale for both axes, asking the device for
 * the screen size on each call, so a resize needs no notice.
 */
#include "engine/ui/ui_camera.h"

#include "engine/engine.h"

namespace engine {

ScreenSize UICamera::Screen() const { return GetEngine().GetDevice().GetScreenSize(); }

float UICamera::UnitsPerPixel() const {
  const ScreenSize screen = Screen();
  // A screen 1080 pixels wide gives 720 / 1080, about 0.667 units; a width of 0 gives 1, which
  // keeps WorldToScreen from dividing by zero.
  return screen.width > 0 ? kDesignWidth / static_cast<float>(screen.width) : 1.0F;
}

glm::vec3 UICamera::ScreenToWorld(glm::vec2 pixel) const {
  const ScreenSize screen = Screen();
  const float scale = UnitsPerPixel();
  // On 1080 by 1920 pixels the corner (0, 0) becomes (-360, 640).
  return {(pixel.x - 0.5F * static_cast<float>(screen.width)) * scale,
          (0.5F * static_cast<float>(screen.height) - pixel.y) * scale, 0.0F};
}

glm::vec2 UICamera::WorldToScreen(glm::vec3 world) const {
  const ScreenSize screen = Screen();
  const float scale = UnitsPerPixel();
  return {world.x / scale + 0.5F * static_cast<float>(screen.width),
          0.5F * static_cast<float>(screen.height) - world.y / scale};
}

float UICamera::HalfHeight() const { return 0.5F * static_cast<float>(Screen().height) * UnitsPerPixel(); }

}  // namespace engine
