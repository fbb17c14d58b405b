/*
 * Paints the five turbo pictures and stores them by name, replacing an entry that already has that
 * name. Each painter has a canvas of its own and shares no state with the others, so their order
 * in PaintTurbo is free. Within a painter the order matters, as later shapes cover earlier ones.
 * The badge and the burst draw the same bolt at different sizes.
 */
#include "app/desktop/art/turbo_art.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

// The points lie in a unit square, so origin is the square's top left corner and scale its side.
// The icon's bolt, from y 12 with scale 74, ends at 86, the span its gradient is given.
Shape Bolt(glm::vec2 origin, float scale) {
  std::vector<glm::vec2> points{{0.58F, 0.0F}, {0.18F, 0.56F}, {0.46F, 0.56F},
                                {0.34F, 1.0F}, {0.82F, 0.38F}, {0.54F, 0.38F}};
  for (glm::vec2& point : points) point = origin + scale * point;
  return Polygon(points);
}

// A lightning bolt on a hot round badge.
engine::Picture TurboIcon() {
  Canvas canvas(96, 96);
  canvas.Shadow(Circle({48, 51}, 42.0F), 3.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(Circle({48, 48}, 42.0F), Vertical(6, Rgb(0xFF8A3D), 90, Rgb(0xD8341B)), 3.0F, Rgb(0x7A1A0C));
  canvas.Fill(Bolt({10.0F, 12.0F}, 74.0F), Vertical(12, Rgb(0xFFFDE7), 86, Rgb(0xFFD54F)));
  canvas.Outline(Bolt({10.0F, 12.0F}, 74.0F), 2.0F, Rgb(0x8D3A00));
  return canvas.Finish();
}

// The gauge's groove and its fill, which a fill amount cuts from the left.
engine::Picture GaugeBack() {
  Canvas canvas(64, 24);
  canvas.Framed(RoundedBox({1, 1}, {63, 23}, 10.0F), Vertical(1, Rgb(0x101A2C), 23, Rgb(0x22324F)), 2.0F,
                Rgb(0x0A1120));
  return canvas.Finish(11);
}

engine::Picture Gauge() {
  Canvas canvas(64, 24);
  // Lies 2 inside the groove's box on each side, so the groove's rim still shows round a full
  // gauge. Both pictures have the same size and the same Finish argument; change them together.
  canvas.Fill(RoundedBox({3, 3}, {61, 21}, 8.0F), Vertical(3, Rgb(0xFFE066), 21, Rgb(0xFF6A13)));
  canvas.Fill(RoundedBox({7, 5}, {57, 10}, 3.0F), Rgb(0xFFFFFF, 0.4F));
  return canvas.Finish(11);
}

// A blast of light: a glow, long rays and a white-hot core.
engine::Picture TurboBall() {
  Canvas canvas(256, 256);
  const glm::vec2 c{128.0F, 128.0F};
  canvas.Shadow(Circle(c, 70.0F), 40.0F, Rgb(0xFF9100, 0.6F));
  std::vector<glm::vec2> rays;
  constexpr int kRays = 12;
  // The points alternate between radius 120 and 52, one every 15 degrees, which gives twelve
  // spikes. The tips stay within the 128 from centre to edge.
  for (int i = 0; i < 2 * kRays; ++i) {
    const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(kRays);
    const float radius = i % 2 == 0 ? 120.0F : 52.0F;
    rays.push_back(c + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  canvas.Fill(Polygon(rays), Rgb(0xFFC107, 0.8F));
  // Radius 56 covers the notches at 52, so the rays seem to grow out of a round glow.
  canvas.Fill(Circle(c, 56.0F), Rgb(0xFFE082));
  canvas.Fill(Circle(c, 34.0F), Rgb(0xFFFDE7));
  canvas.Fill(Bolt(c - glm::vec2(30.0F, 32.0F), 64.0F), Rgb(0xFF6F00));
  return canvas.Finish();
}

// A race car seen from above, nose up, riding a jet of flame.
engine::Picture TurboCar() {
  Canvas canvas(128, 192);
  // The flames start at y 140 while the body, painted later, reaches down to 150, so their roots
  // are hidden beneath the tail.
  canvas.Fill(Polygon({{42, 140}, {86, 140}, {64, 190}}), Rgb(0xFF6F00, 0.6F));
  canvas.Fill(Polygon({{50, 140}, {78, 140}, {64, 176}}), Rgb(0xFFB300, 0.9F));
  canvas.Fill(Polygon({{57, 140}, {71, 140}, {64, 160}}), Rgb(0xFFF8E1));
  for (float y : {38.0F, 112.0F}) {
    canvas.Fill(RoundedBox({26, y}, {40, y + 26}, 4.0F), Rgb(0x212121));
    canvas.Fill(RoundedBox({88, y}, {102, y + 26}, 4.0F), Rgb(0x212121));
  }
  const Shape body = Polygon({{64, 8}, {86, 30}, {90, 140}, {80, 150}, {48, 150}, {38, 140}, {42, 30}});
  canvas.Shadow(body, 4.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(body, Vertical(8, Rgb(0xFF5252), 150, Rgb(0xB71C1C)), 2.5F, Rgb(0x5D0A0A));
  canvas.Fill(RoundedBox({50, 62}, {78, 96}, 8.0F), Vertical(62, Rgb(0xB3E5FC), 96, Rgb(0x0277BD)));
  // Painted after the cockpit glass, the stripe runs across it; the spoiler comes last and covers
  // the stripe's lower end.
  canvas.Fill(RoundedBox({60, 14}, {68, 140}, 3.0F), Rgb(0xFFFFFF, 0.8F));
  canvas.Fill(RoundedBox({34, 136}, {94, 146}, 3.0F), Rgb(0x37474F));
  return canvas.Finish();
}

}  // namespace

void PaintTurbo(std::map<std::string, engine::Picture, std::less<>>& pictures) {
  pictures["ui_turbo"] = TurboIcon();
  pictures["turbo_gauge_back"] = GaugeBack();
  pictures["turbo_gauge"] = Gauge();
  pictures["ef_turbo_ball"] = TurboBall();
  pictures["ef_turbo_car"] = TurboCar();
}

}  // namespace art
