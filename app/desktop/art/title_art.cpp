/*
 * Paints the title's one picture, a slanted red banner with a gold rim, and stores it as
 * "title_logo". The constants place the banner on the canvas; the gloss, the flag band and the
 * spark are measured from them and move with it, while the streaks keep mostly fixed places. Logo
 * works from back to front, so the order of its calls decides what covers what.
 */
#include "app/desktop/art/title_art.h"

#include <vector>

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 320;
// The banner leans forward like a car at speed.
constexpr float kLean = 36.0F;
constexpr float kTop = 70.0F;
constexpr float kBottom = 220.0F;
constexpr float kLeft = 70.0F;
constexpr float kRight = 590.0F;

// Each corner moves out by grow along both axes, so one outline with the same lean serves the
// shadow, the rim and the face. With grow 0 the top edge runs from x 106 to 590 and the bottom
// from 70 to 554.
Shape Banner(float grow) {
  return Polygon({{kLeft + kLean - grow, kTop - grow},
                  {kRight + grow, kTop - grow},
                  {kRight - kLean + grow, kBottom + grow},
                  {kLeft - grow, kBottom + grow}});
}

// A chequered band, as the flag at the finish, under the banner.
void Chequers(Canvas& canvas) {
  constexpr float kSquare = 16.0F;
  constexpr float kBandTop = kBottom + 10.0F;
  canvas.Fill(Polygon({{kLeft + 30.0F, kBandTop}, {kRight - 50.0F, kBandTop}, {kRight - 58.0F, kBandTop + 2 * kSquare},
                       {kLeft + 22.0F, kBandTop + 2 * kSquare}}),
              Rgb(0x111111));
  for (int row = 0; row < 2; ++row) {
    const float y = kBandTop + static_cast<float>(row) * kSquare;
    const float shift = -4.0F * static_cast<float>(row);
    // Row 1 starts one square further on, so the colours alternate, and 4 to the left, to follow
    // the slant: row 0 begins at x 100, row 1 at 112. A square that would pass the band's right
    // edge is left out.
    for (float x = kLeft + 30.0F + shift + static_cast<float>(row) * kSquare; x + kSquare <= kRight - 50.0F + shift;
         x += 2 * kSquare) {
      canvas.Fill(Polygon({{x, y}, {x + kSquare, y}, {x + kSquare - 4.0F, y + kSquare}, {x - 4.0F, y + kSquare}}),
                  Rgb(0xF5F5F5));
    }
  }
}

// Streaks trailing behind the banner, and a spark where it cuts the air.
void Speed(Canvas& canvas) {
  const std::vector<std::pair<float, float>> streaks{{96.0F, 52.0F}, {134.0F, 26.0F}, {172.0F, 40.0F}};
  for (const auto& [y, length] : streaks) {
    // 0.24 is the slope of the banner's left edge, 36 across in 150 down, so each streak's end
    // point lies 42 left of that edge.
    canvas.Fill(Capsule({8.0F + (60.0F - length), y}, {64.0F - 0.24F * (y - kTop), y}, 5.0F), Rgb(0xFFD54F, 0.85F));
  }
  const glm::vec2 c{kRight - 6.0F, kTop - 6.0F};
  canvas.Fill(Polygon({{c.x, c.y - 30.0F}, {c.x + 7.0F, c.y - 7.0F}, {c.x + 30.0F, c.y}, {c.x + 7.0F, c.y + 7.0F},
                       {c.x, c.y + 30.0F}, {c.x - 7.0F, c.y + 7.0F}, {c.x - 30.0F, c.y}, {c.x - 7.0F, c.y - 7.0F}}),
              Rgb(0xFFF8E1));
}

engine::Picture Logo() {
  Canvas canvas(kWidth, kHeight);
  canvas.Shadow(Banner(6.0F), 10.0F, Rgb(0x000000, 0.45F));
  // Reaches 8 beyond the red face painted next, which leaves a gold rim in sight.
  canvas.Fill(Banner(8.0F), Vertical(kTop, Rgb(0xFFE082), kBottom, Rgb(0xF57F17)));
  canvas.Framed(Banner(0.0F), Vertical(kTop, Rgb(0xE53935), kBottom, Rgb(0x7B1010)), 3.0F, Rgb(0x3E0808));
  // A gloss across the banner's upper half.
  canvas.Fill(Polygon({{kLeft + kLean + 10.0F, kTop + 8.0F},
                       {kRight - 10.0F, kTop + 8.0F},
                       {kRight - 10.0F - 0.3F * kLean, kTop + 50.0F},
                       {kLeft + kLean - 2.0F, kTop + 50.0F}}),
              Rgb(0xFFFFFF, 0.16F));
  Chequers(canvas);
  Speed(canvas);
  return canvas.Finish();
}

}  // namespace

void PaintTitle(std::map<std::string, engine::Picture, std::less<>>& pictures) { pictures["title_logo"] = Logo(); }

}  // namespace art
