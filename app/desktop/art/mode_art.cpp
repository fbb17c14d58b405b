#include "app/desktop/art/mode_art.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

// A six-armed flake: arms with a pair of twigs each.
void PaintFlake(Canvas& canvas, glm::vec2 centre, float radius, float width, Colour colour) {
  for (int i = 0; i < 6; ++i) {
    const float angle = glm::pi<float>() * static_cast<float>(i) / 3.0F;
    const glm::vec2 arm{std::cos(angle), std::sin(angle)};
    canvas.Fill(Capsule(centre, centre + radius * arm, width), colour);
    const glm::vec2 twigRoot = centre + 0.55F * radius * arm;
    for (float side : {-1.0F, 1.0F}) {
      const float twigAngle = angle + side * 0.8F;
      const glm::vec2 twig{std::cos(twigAngle), std::sin(twigAngle)};
      canvas.Fill(Capsule(twigRoot, twigRoot + 0.35F * radius * twig, width * 0.8F), colour);
    }
  }
}

// A fir of three tiers with a star on top.
void PaintTree(Canvas& canvas, glm::vec2 base, float height) {
  const float w = height * 0.42F;
  canvas.Fill(RoundedBox(base + glm::vec2(-0.08F * w, -0.12F * height), base + glm::vec2(0.08F * w, 0.0F), 1.0F),
              Rgb(0x6D4C41));
  for (int tier = 0; tier < 3; ++tier) {
    const float bottom = -0.1F * height - 0.26F * height * static_cast<float>(tier);
    const float half = w * (1.0F - 0.22F * static_cast<float>(tier));
    canvas.Fill(Polygon({base + glm::vec2(-half, bottom), base + glm::vec2(half, bottom),
                         base + glm::vec2(0.0F, bottom - 0.42F * height)}),
                Vertical(base.y + bottom - 0.42F * height, Rgb(0x43A047), base.y + bottom, Rgb(0x1B5E20)));
  }
  canvas.Fill(Circle(base + glm::vec2(0.0F, -0.93F * height), 0.07F * height), Rgb(0xFFD54F));
}

// A button plate of 120 x 70 in two colours, its motif drawn faintly behind
// the caption.
Canvas ButtonPlate(Colour top, Colour bottom, Colour rim) {
  Canvas canvas(120, 70);
  const Shape shape = RoundedBox({2, 2}, {118, 66}, 16.0F);
  canvas.Shadow(RoundedBox({3, 5}, {117, 69}, 16.0F), 3.0F, Rgb(0x000000, 0.35F));
  canvas.Fill(shape, Vertical(2, top, 66, bottom));
  canvas.Fill(RoundedBox({8, 5}, {112, 28}, 10.0F), Rgb(0xFFFFFF, 0.16F));
  canvas.Outline(shape, 3.0F, rim);
  return canvas;
}

engine::Picture SnowButton() {
  Canvas canvas = ButtonPlate(Rgb(0xB3E5FC), Rgb(0x4FA3D9), Rgb(0x1C5A8A));
  PaintFlake(canvas, {22, 35}, 15.0F, 2.0F, Rgb(0xFFFFFF, 0.85F));
  PaintFlake(canvas, {100, 22}, 8.0F, 1.3F, Rgb(0xFFFFFF, 0.6F));
  return canvas.Finish();
}

// Asphalt grey with a chequered strip: the ordinary course.
engine::Picture NormalButton() {
  Canvas canvas = ButtonPlate(Rgb(0x8BC34A), Rgb(0x3E7D24), Rgb(0x1F4712));
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 4; ++row) {
      if ((column + row) % 2 != 0) continue;
      const glm::vec2 min{10.0F + 7.0F * static_cast<float>(column), 17.0F + 9.0F * static_cast<float>(row)};
      canvas.Fill(RoundedBox(min, min + glm::vec2(7.0F, 9.0F), 0.5F), Rgb(0xFFFFFF, 0.7F));
    }
  }
  return canvas.Finish();
}

engine::Picture EventButton(bool bChristmas) {
  Canvas canvas = ButtonPlate(Rgb(0xEF5350), Rgb(0xA31515), Rgb(0x5A0A0A));
  if (bChristmas) {
    PaintTree(canvas, {20, 62}, 50.0F);
    for (int i = 0; i < 6; ++i) {
      const float x = 40.0F + 13.0F * static_cast<float>(i);
      canvas.Fill(Circle({x, 62.0F - 3.0F * static_cast<float>(i % 2)}, 3.0F),
                  i % 3 == 0 ? Rgb(0xFFEB3B) : (i % 3 == 1 ? Rgb(0x69F0AE) : Rgb(0x40C4FF)));
    }
  } else {
    canvas.Fill(Circle({20, 35}, 12.0F), Rgb(0xFFD54F, 0.8F));
  }
  return canvas.Finish();
}

engine::Picture RewardButton() {
  Canvas canvas = ButtonPlate(Rgb(0xBA68C8), Rgb(0x6A1B9A), Rgb(0x38004F));
  canvas.Fill(Polygon({{12, 30}, {20, 20}, {32, 20}, {40, 30}, {26, 50}}), Rgb(0x80DEEA, 0.85F));
  return canvas.Finish();
}

// The card of the event panels: deep green with a gold rim, a garland of
// lights along the top and flakes in the corners. Painted at half the
// panel's size and shown at twice that, so the bulbs stay round.
engine::Picture EventCard() {
  Canvas canvas(310, 280);
  const Shape card = RoundedBox({3, 3}, {307, 275}, 26.0F);
  canvas.Shadow(RoundedBox({4, 7}, {306, 279}, 26.0F), 4.0F, Rgb(0x000000, 0.4F));
  canvas.Fill(card, Vertical(3, Rgb(0x2E7D32), 275, Rgb(0x123D17)));
  canvas.Outline(card, 5.0F, Rgb(0xF2C14E));
  for (int i = 0; i < 13; ++i) {
    const float x = 23.0F + 22.0F * static_cast<float>(i);
    const float y = 18.0F + 6.0F * std::sin(static_cast<float>(i) * 1.3F);
    const Colour bulb = i % 3 == 0 ? Rgb(0xFF5252) : (i % 3 == 1 ? Rgb(0xFFEB3B) : Rgb(0x40C4FF));
    canvas.Shadow(Circle({x, y}, 3.5F), 5.0F, Shade(bulb, 1.1F));
    canvas.Fill(Circle({x, y}, 4.0F), bulb);
  }
  PaintFlake(canvas, {26, 250}, 13.0F, 1.8F, Rgb(0xFFFFFF, 0.45F));
  PaintFlake(canvas, {284, 250}, 13.0F, 1.8F, Rgb(0xFFFFFF, 0.45F));
  return canvas.Finish();
}

// A tile of falling snow that the snowy modes scroll down over the course:
// flakes of three sizes, more small ones than large.
engine::Picture Snowfall() {
  Canvas canvas(256, 256);
  std::uint32_t seed = 12345U;
  const auto next = [&seed] {
    seed = seed * 1664525U + 1013904223U;
    return static_cast<float>(seed >> 8) / static_cast<float>(1U << 24);
  };
  for (int i = 0; i < 70; ++i) {
    const glm::vec2 at{8.0F + 240.0F * next(), 8.0F + 240.0F * next()};
    const float size = i % 7 == 0 ? 3.6F : (i % 3 == 0 ? 2.4F : 1.5F);
    canvas.Shadow(Circle(at, size), 1.5F, Rgb(0xFFFFFF, 0.5F));
    canvas.Fill(Circle(at, size), Rgb(0xFFFFFF, 0.95F));
  }
  return canvas.Finish();
}

}  // namespace

void PaintModes(std::map<std::string, engine::Picture, std::less<>>& pictures) {
  pictures["ingame_button_snow"] = SnowButton();
  pictures["ingame_button_normal"] = NormalButton();
  pictures["ingame_button_event"] = EventButton(false);
  pictures["ingame_button_event_xmas"] = EventButton(true);
  pictures["ingame_button_event_reward"] = RewardButton();
  pictures["popup_event"] = EventCard();
  pictures["ef_snowfall"] = Snowfall();
}

}  // namespace art
