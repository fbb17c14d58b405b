/*
 * Paints the interface's pictures from plain shapes and colours and files them by name in a map
 * the caller owns. Each picture function makes its own Canvas, lays shapes on it from back to
 * front and returns what Finish gives, so the order of the calls decides what covers what.
 * Coordinates are canvas units with y running downwards, mostly written for one fixed canvas size,
 * so a new size means new numbers. The small shape helpers only build outlines and hold no state.
 * Pictures made with a number passed to Finish carry a border of that width.
 */
#include "app/desktop/art/interface_art.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "app/desktop/art/canvas.h"
#include "app/desktop/art/item_icons.h"

namespace art {
namespace {

using Pictures = std::map<std::string, engine::Picture, std::less<>>;

// Half the size, so a 96 by 96 canvas gives (48, 48).
glm::vec2 Centre(const Canvas& canvas) { return 0.5F * canvas.Size(); }

// A chequered band of `columns` x `rows` squares from `origin`; the squares
// where column and row add up even are painted.
void Chequer(Canvas& canvas, glm::vec2 origin, glm::vec2 square, int columns, int rows, Colour colour) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Skipped squares are left as they were, so the caller paints the second colour first, as
      // TrackPlace does with its white cloth.
      if ((row + column) % 2 != 0) continue;
      // The product is taken per axis: with squares of 10 by 9 from (29, 18), column 2 of row 2
      // starts at (49, 36).
      const glm::vec2 at = origin + square * glm::vec2(static_cast<float>(column), static_cast<float>(row));
      canvas.Fill(RoundedBox(at, at + square, 0.5F), colour);
    }
  }
}

// A rounded plate with a lit top edge and a darker rim, for panels and buttons.
engine::Picture Plate(int size, int border, Colour top, Colour bottom, Colour rim, float radius) {
  // The border should hold a whole rounded corner, that is the radius plus the 4 units left free
  // at the bottom. The tightest call is ui_topbar, with 16 + 4 = 20. Twice the border must also
  // stay below the size, or no middle is left between the corners.
  Canvas canvas(size, size);
  const float s = static_cast<float>(size);
  // The bottom edge stops 4 units short to leave room for the shadow: at size 64 the plate ends at
  // y 60 and the shadow's box at 63.
  const Shape shape = RoundedBox({2.0F, 2.0F}, {s - 2.0F, s - 4.0F}, radius);
  canvas.Shadow(RoundedBox({3.0F, 5.0F}, {s - 3.0F, s - 1.0F}, radius), 3.0F, Rgb(0x000000, 0.35F));
  canvas.Fill(shape, Vertical(2.0F, top, s - 4.0F, bottom));
  // The sheen covers only the upper part, down to 0.42 of the size, or about 27 of 64. Being
  // narrower than the plate, it takes a smaller radius to follow the corners.
  canvas.Fill(RoundedBox({7.0F, 5.0F}, {s - 7.0F, 0.42F * s}, radius * 0.6F), Rgb(0xFFFFFF, 0.18F));
  canvas.Outline(shape, 3.0F, rim);
  return canvas.Finish(border);
}

// A coin seen face on, with a raised rim and an emblem.
void PaintCoin(Canvas& canvas, Colour face, Colour edge, const Shape& emblem) {
  // The emblem comes in canvas units, not relative to the coin, so the caller has to centre it. On
  // a 96 canvas the radius is 44.16 and the inner face reaches 35.3, which leaves room for
  // GoldCoin's star of 22. The radius comes from the width alone, so the canvas should be square.
  const glm::vec2 c = Centre(canvas);
  const float r = 0.46F * canvas.Size().x;
  // A darker copy 2 units lower shows as the coin's thickness. It ends at y 94.16, still inside a
  // canvas of 96.
  canvas.Fill(Circle(c + glm::vec2(0.0F, 2.0F), r), Shade(edge, 0.6F));
  canvas.Fill(Circle(c, r), edge);
  canvas.Fill(Circle(c, r * 0.8F), Vertical(c.y - r, Shade(face, 1.25F), c.y + r, Shade(face, 0.8F)));
  canvas.Fill(emblem, Shade(edge, 0.8F));
  canvas.Fill(Capsule(c + glm::vec2(-r * 0.45F, -r * 0.5F), c + glm::vec2(-r * 0.1F, -r * 0.7F), r * 0.08F),
              Rgb(0xFFFFFF, 0.7F));
}

Shape Star(glm::vec2 centre, float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Ten corners stand 36 degrees apart. Taking off half a turn's half, 90 degrees, puts corner 0
    // straight above the centre, since y runs downwards; odd corners take the inner radius.
    const float angle = glm::pi<float>() * (static_cast<float>(i) / 5.0F - 0.5F);
    const float radius = i % 2 == 0 ? outer : inner;
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(points);
}

engine::Picture GoldCoin() {
  Canvas canvas(96, 96);
  PaintCoin(canvas, Rgb(0xFFD54A), Rgb(0xE0A21B), Star(Centre(canvas), 22.0F, 10.0F));
  return canvas.Finish();
}

// The income per second: an arrow climbing out of a coin.
engine::Picture ProfitIcon() {
  Canvas canvas(96, 96);
  const glm::vec2 c = Centre(canvas);
  // The circle of radius 0 stands for no emblem. Its centre lies under the arrow's shaft, which
  // covers x 36 to 60, so nothing of it can show.
  PaintCoin(canvas, Rgb(0xFFD54A), Rgb(0xE0A21B), Circle(c, 0.0F));
  const Shape arrow = Polygon({{48, 14}, {76, 44}, {60, 44}, {60, 78}, {36, 78}, {36, 44}, {20, 44}});
  canvas.Framed(arrow, Vertical(14, Rgb(0x9CF29C), 78, Rgb(0x1E9E4A)), 3.0F, Rgb(0x0B5E26));
  return canvas.Finish();
}

// A car's or the player's level: a round medal, dark enough for white digits.
engine::Picture LevelBadge() {
  Canvas canvas(64, 64);
  const Shape disc = Circle({32, 32}, 28.0F);
  // The shadow's disc sits 3 units lower and ends at y 63, just inside the canvas of 64; a larger
  // disc or offset would be cut off.
  canvas.Shadow(Circle({32, 35}, 28.0F), 3.0F, Rgb(0x000000, 0.4F));
  canvas.Framed(disc, Vertical(4, Rgb(0x5A3FB0), 60, Rgb(0x2A1A6E)), 4.0F, Rgb(0xF2C14E));
  canvas.Fill(RoundedBox({16, 10}, {48, 24}, 7.0F), Rgb(0xFFFFFF, 0.12F));
  return canvas.Finish();
}

// The ribbon a panel's title stands on: a red band with folded ends.
engine::Picture TitleRibbon() {
  Canvas canvas(210, 38);
  // The tails go first because the band covers their inner ends: they reach in to x 24 and 186,
  // while the band spans 14 to 196. The corners at x 9 and 201 cut the notches, and the two tails
  // mirror each other about x 105.
  canvas.Fill(Polygon({{0, 10}, {24, 10}, {24, 36}, {0, 36}, {9, 23}}), Rgb(0x7A1A12));
  canvas.Fill(Polygon({{210, 10}, {186, 10}, {186, 36}, {210, 36}, {201, 23}}), Rgb(0x7A1A12));
  const Shape band = RoundedBox({14, 2}, {196, 32}, 6.0F);
  canvas.Shadow(RoundedBox({14, 5}, {196, 35}, 6.0F), 2.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(band, Vertical(2, Rgb(0xC0392B), 32, Rgb(0x8E1E14)), 2.0F, Rgb(0xF2C14E));
  return canvas.Finish();
}

engine::Picture Gem() {
  Canvas canvas(96, 96);
  const Shape outline = Polygon({{20, 34}, {34, 16}, {62, 16}, {76, 34}, {48, 82}});
  canvas.Shadow(Inset(outline, -2.0F), 4.0F, Rgb(0x000000, 0.3F));
  canvas.Fill(outline, Vertical(16, Rgb(0x8FE9FF), 82, Rgb(0x1565C0)));
  // The facets are see-through layers over the gradient: blue darkens all below y 34 and white
  // lights the middle of the top, while the top's two side corners keep the plain gradient. The
  // outline comes last to cover the facets' edges.
  canvas.Fill(Polygon({{20, 34}, {76, 34}, {48, 82}}), Rgb(0x1E88E5, 0.55F));
  canvas.Fill(Polygon({{34, 16}, {48, 34}, {62, 16}}), Rgb(0xFFFFFF, 0.45F));
  canvas.Outline(outline, 2.5F, Rgb(0x0D3C78));
  return canvas.Finish();
}

engine::Picture Lock() {
  Canvas canvas(96, 96);
  // The shackle is a closed ring down to y 60. The body, painted afterwards from y 42, hides its
  // lower part, so only a hoop remains.
  canvas.Outline(RoundedBox({28, 14}, {68, 60}, 18.0F), 8.0F, Rgb(0x9AA3AD));
  const Shape body = RoundedBox({18, 42}, {78, 86}, 9.0F);
  canvas.Framed(body, Vertical(42, Rgb(0xFFC857), 86, Rgb(0xC7861A)), 2.5F, Rgb(0x7A4E0B));
  canvas.Fill(Circle({48, 60}, 7.0F), Rgb(0x5A3A08));
  canvas.Fill(Capsule({48, 62}, {48, 74}, 3.0F), Rgb(0x5A3A08));
  return canvas.Finish();
}

engine::Picture FreeVideo() {
  Canvas canvas(96, 96);
  const Shape screen = RoundedBox({10, 20}, {86, 76}, 12.0F);
  canvas.Framed(screen, Vertical(20, Rgb(0xFF7A59), 76, Rgb(0xD63B2F)), 3.0F, Rgb(0x8E1F17));
  // The triangle's corners average x 47.3, close to the screen's middle at 48. Centring its
  // bounding box instead would make it look pushed to the left.
  canvas.Fill(Polygon({{40, 34}, {62, 48}, {40, 62}}), Rgb(0xFFFFFF));
  return canvas.Finish();
}

engine::Picture TrackPlace() {
  Canvas canvas(96, 96);
  canvas.Fill(Capsule({26, 16}, {26, 84}, 3.5F), Rgb(0x5D4037));
  // The cloth starts at x 29, just inside the pole's right edge at 29.5, so no gap shows. Its 50
  // by 36 units are exactly the 5 by 4 squares of 10 by 9 painted next; change them together.
  canvas.Fill(RoundedBox({29, 18}, {79, 54}, 0.5F), Rgb(0xFAFAFA));
  Chequer(canvas, {29, 18}, {10, 9}, 5, 4, Rgb(0x212121));
  canvas.Outline(RoundedBox({29, 18}, {79, 54}, 1.0F), 1.5F, Rgb(0x424242));
  return canvas.Finish();
}

engine::Picture ParkingSign() {
  Canvas canvas(96, 96);
  const Shape sign = RoundedBox({12, 12}, {84, 84}, 14.0F);
  canvas.Framed(sign, Vertical(12, Rgb(0x42A5F5), 84, Rgb(0x1565C0)), 4.0F, Rgb(0xFFFFFF));
  canvas.Fill(Capsule({38, 28}, {38, 70}, 5.0F), Rgb(0xFFFFFF));
  // The bowl of the P is outlined, not filled, so that the blue shows through its hole.
  canvas.Outline(Capsule({44, 40}, {50, 40}, 9.0F), 8.0F, Rgb(0xFFFFFF));
  return canvas.Finish();
}

// A wrapped gift box with a ribbon; the two kinds differ by wrapping.
engine::Picture Box(Colour wrap, Colour ribbon) {
  Canvas canvas(128, 128);
  canvas.Shadow(RoundedBox({18, 104}, {110, 120}, 8.0F), 6.0F, Rgb(0x000000, 0.35F));
  // Body and lid overlap from y 52 to 56, so no gap can open between them. All shades of the
  // wrapping are derived from one colour, and a new kind of box needs only a wrap and a ribbon.
  const Shape body = RoundedBox({22, 52}, {106, 112}, 6.0F);
  const Shape lid = RoundedBox({16, 36}, {112, 56}, 6.0F);
  canvas.Fill(body, Vertical(52, wrap, 112, Shade(wrap, 0.7F)));
  canvas.Fill(lid, Vertical(36, Shade(wrap, 1.2F), 56, wrap));
  // The ribbon is painted after body and lid so that it crosses both, and before their outlines so
  // that the edge lines run over it.
  canvas.Fill(RoundedBox({56, 36}, {72, 112}, 2.0F), ribbon);
  canvas.Fill(Circle({50, 28}, 12.0F), ribbon);
  canvas.Fill(Circle({78, 28}, 12.0F), ribbon);
  canvas.Fill(Circle({50, 28}, 5.0F), Shade(ribbon, 0.7F));
  canvas.Fill(Circle({78, 28}, 5.0F), Shade(ribbon, 0.7F));
  canvas.Outline(body, 2.0F, Shade(wrap, 0.45F));
  canvas.Outline(lid, 2.0F, Shade(wrap, 0.45F));
  return canvas.Finish();
}

// A parking bay seen from above: asphalt with painted lines.
engine::Picture Bay() {
  Canvas canvas(150, 110);
  const Shape bay = RoundedBox({3, 3}, {147, 107}, 10.0F);
  canvas.Fill(bay, Vertical(3, Rgb(0x5B6470), 107, Rgb(0x48505B)));
  canvas.Fill(RoundedBox({8, 8}, {13, 102}, 2.0F), Rgb(0xF5F5F5, 0.85F));
  canvas.Fill(RoundedBox({137, 8}, {142, 102}, 2.0F), Rgb(0xF5F5F5, 0.85F));
  // The yellow line comes after the white ones and covers their lower ends, as all three reach y
  // 102. The top side has no line and stays open.
  canvas.Fill(RoundedBox({8, 97}, {142, 102}, 2.0F), Rgb(0xFFD54F, 0.9F));
  canvas.Outline(bay, 2.0F, Rgb(0x2E333A));
  return canvas.Finish();
}

// The start zone: a chequered strip with arrows towards the track.
engine::Picture StartZone() {
  Canvas canvas(440, 100);
  const Shape zone = RoundedBox({2, 2}, {438, 98}, 18.0F);
  canvas.Fill(zone, Vertical(2, Rgb(0x43A047, 0.85F), 98, Rgb(0x2E7D32, 0.85F)));
  // The band runs from x 10 to 428 and y 8 to 26, which keeps it clear of the arrow tips at y 40.
  Chequer(canvas, {10, 8}, {19, 9}, 22, 2, Rgb(0xFFFFFF, 0.9F));
  for (int arrow = 0; arrow < 3; ++arrow) {
    // The arrows stand at x 120, 220 and 320, the middle one at the centre of the 440 wide strip.
    // The last corner, at y 70, notches the base.
    const float x = 120.0F + 100.0F * static_cast<float>(arrow);
    canvas.Fill(Polygon({{x - 22, 82}, {x, 40}, {x + 22, 82}, {x, 70}}), Rgb(0xFFFFFF, 0.95F));
  }
  canvas.Outline(zone, 3.0F, Rgb(0xFFFFFF, 0.9F));
  return canvas.Finish();
}

engine::Picture TrashCan() {
  Canvas canvas(110, 110);
  canvas.Shadow(RoundedBox({26, 96}, {84, 106}, 5.0F), 5.0F, Rgb(0x000000, 0.35F));
  // The bin narrows by 6 units on each side towards its foot; the outer ribs at x 42 and 68 stay
  // well inside that slope.
  const Shape bin = Polygon({{28, 34}, {82, 34}, {76, 100}, {34, 100}});
  canvas.Fill(bin, Vertical(34, Rgb(0x90A4AE), 100, Rgb(0x546E7A)));
  for (const float x : {42.0F, 55.0F, 68.0F}) canvas.Fill(Capsule({x, 44}, {x, 90}, 2.5F), Rgb(0x37474F));
  canvas.Outline(bin, 2.0F, Rgb(0x263238));
  // The lid follows the bin because its lower edge lies on the bin's top at y 34, and its frame
  // should cover that seam.
  const Shape lid = RoundedBox({20, 22}, {90, 34}, 4.0F);
  canvas.Framed(lid, Vertical(22, Rgb(0xB0BEC5), 34, Rgb(0x78909C)), 2.0F, Rgb(0x263238));
  canvas.Fill(RoundedBox({45, 14}, {65, 24}, 3.0F), Rgb(0x607D8B));
  return canvas.Finish();
}

// A bar that a fill amount cuts from the left.
engine::Picture Bar(Colour top, Colour bottom) {
  Canvas canvas(64, 24);
  const Shape bar = RoundedBox({1, 1}, {63, 23}, 10.0F);
  canvas.Fill(bar, Vertical(1, top, 23, bottom));
  canvas.Fill(RoundedBox({5, 3}, {59, 9}, 3.0F), Rgb(0xFFFFFF, 0.35F));
  // The border of 11 is the corner radius of 10 plus the margin of 1, so the round ends lie inside
  // it. Two borders take 22 of the 24 units of height.
  return canvas.Finish(11);
}

// Sparkles: four-pointed stars scattered by a fixed pattern.
engine::Picture Sparkle(int pixels, Colour colour, int count) {
  // All lengths are shares of the canvas size, so the same pattern fits 128 and 256. A count of 0
  // would leave only the halo, which is painted first to lie behind the stars.
  Canvas canvas(pixels, pixels);
  const auto size = static_cast<float>(pixels);
  const glm::vec2 c = Centre(canvas);
  canvas.Shadow(Circle(c, 0.3F * size), 0.2F * size, Mix(colour, Rgb(0xFFFFFF, 0.0F), 0.5F));
  for (int i = 0; i < count; ++i) {
    const float angle = 2.399963F * static_cast<float>(i);  // the golden angle spreads them evenly
    // The square root gives each star an equal share of the disc's area; without it they would
    // crowd at the centre. With 14 stars on 128 units the radius grows from about 9.2 to 47.8.
    const float radius = 0.38F * size * std::sqrt((static_cast<float>(i) + 0.5F) / static_cast<float>(count));
    const glm::vec2 at = c + radius * glm::vec2(std::cos(angle), std::sin(angle));
    // Stars shrink outwards to little more than half size: for 14 stars on 128 units the arm goes
    // from 7.68 down to about 4.1, so the outermost tip stays about 52 units from the centre,
    // inside the 64.
    const float arm = 0.06F * size * (1.0F - 0.5F * static_cast<float>(i) / static_cast<float>(count));
    canvas.Fill(Polygon({{at.x, at.y - arm}, {at.x + arm * 0.25F, at.y - arm * 0.25F}, {at.x + arm, at.y},
                         {at.x + arm * 0.25F, at.y + arm * 0.25F}, {at.x, at.y + arm},
                         {at.x - arm * 0.25F, at.y + arm * 0.25F}, {at.x - arm, at.y},
                         {at.x - arm * 0.25F, at.y - arm * 0.25F}}),
                Mix(colour, Rgb(0xFFFFFF), 0.4F));
  }
  return canvas.Finish();
}

engine::Picture Puffs() {
  Canvas canvas(140, 140);
  for (int i = 0; i < 7; ++i) {
    // Seven steps of 0.9 radians make 6.3, almost exactly one full turn, so a different number of
    // puffs needs a different step.
    const float angle = 0.9F * static_cast<float>(i);
    const glm::vec2 at = glm::vec2(70.0F) + 34.0F * glm::vec2(std::cos(angle), std::sin(angle));
    canvas.Fill(Circle(at, 22.0F - static_cast<float>(i)), Rgb(0xECEFF1, 0.8F));
  }
  // The puffs leave a hole of 12 to 18 units round the centre, and this disc of 28 closes it.
  canvas.Fill(Circle({70, 70}, 28.0F), Rgb(0xFFFFFF, 0.85F));
  return canvas.Finish();
}

// A burst of `points` spikes round a disc: the look of a price sticker.
Shape Burst(glm::vec2 centre, float outer, float inner, int points) {
  std::vector<glm::vec2> corners;
  // Each spike takes two corners, one at each radius. Unlike Star, the first points to the right:
  // 14 spikes give 28 corners about 12.9 degrees apart.
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
    corners.push_back(centre + (i % 2 == 0 ? outer : inner) * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(corners);
}

// A red sticker under the white "N% off" of a store row.
engine::Picture DiscountBadge() {
  Canvas canvas(96, 96);
  const glm::vec2 c = Centre(canvas);
  // The shadow's burst sits 3 units lower and reaches y 95 at most, so the outer radius of 44 can
  // hardly grow on this canvas.
  canvas.Shadow(Burst(c + glm::vec2(0.0F, 3.0F), 44.0F, 36.0F, 14), 3.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(Burst(c, 44.0F, 36.0F, 14), Vertical(4, Rgb(0xFF5A4E), 92, Rgb(0xC62828)), 2.5F, Rgb(0x7F1212));
  return canvas.Finish();
}

// A glowing frame over the buy button of the free car; its middle stays
// clear, so the price under it still reads.
engine::Picture FreeNotice() {
  Canvas canvas(64, 64);
  const Shape frame = RoundedBox({4, 4}, {60, 60}, 14.0F);
  // Only outlines are painted, never a fill, which is what keeps the middle clear. The border of
  // 22 holds the frame's corners, which end 18 units in.
  canvas.Outline(Inset(frame, -2.0F), 6.0F, Rgb(0xB9F6CA, 0.45F));
  canvas.Outline(frame, 4.0F, Rgb(0x69F0AE));
  canvas.Outline(Inset(frame, 4.0F), 1.5F, Rgb(0xFFFFFF, 0.8F));
  return canvas.Finish(22);
}

// The store's button in the bottom bar: a shop front under a striped awning.
engine::Picture StoreFront() {
  Canvas canvas(96, 96);
  canvas.Shadow(RoundedBox({14, 82}, {82, 90}, 4.0F), 4.0F, Rgb(0x000000, 0.35F));
  const Shape front = RoundedBox({16, 40}, {80, 86}, 4.0F);
  canvas.Framed(front, Vertical(40, Rgb(0xFFF3E0), 86, Rgb(0xD7CCC8)), 2.0F, Rgb(0x5D4037));
  canvas.Framed(RoundedBox({26, 54}, {44, 86}, 2.0F), Vertical(54, Rgb(0x8D6E63), 86, Rgb(0x5D4037)), 1.5F,
                Rgb(0x3E2723));
  canvas.Framed(RoundedBox({52, 52}, {72, 70}, 2.0F), Vertical(52, Rgb(0xB3E5FC), 70, Rgb(0x4FC3F7)), 1.5F,
                Rgb(0x3E2723));
  for (int stripe = 0; stripe < 5; ++stripe) {
    // Five stripes of 15.2 units make 76, from x 10 to 86 at the hem and 3 further right at the
    // top, matching the outline drawn after the loop. An odd number of stripes keeps both ends
    // red.
    const float x = 10.0F + 15.2F * static_cast<float>(stripe);
    const Colour colour = stripe % 2 == 0 ? Rgb(0xE53935) : Rgb(0xFFFFFF);
    canvas.Fill(Polygon({{x + 3.0F, 16}, {x + 15.2F + 3.0F, 16}, {x + 15.2F, 36}, {x, 36}}), colour);
    // The radius is half a stripe, so neighbouring scallops just touch. They hang to y 44.6 and
    // hide the top of the shop front, which starts at 40.
    canvas.Fill(Circle({x + 7.6F, 37}, 7.6F), colour);
  }
  canvas.Outline(Polygon({{13, 16}, {89, 16}, {86, 38}, {10, 38}}), 2.0F, Rgb(0x7F1212));
  return canvas.Finish();
}

// The top-three mark beside a rank: a golden crown.
engine::Picture Crown() {
  Canvas canvas(96, 96);
  const Shape crown = Polygon({{14, 30}, {32, 50}, {48, 20}, {64, 50}, {82, 30}, {76, 74}, {20, 74}});
  canvas.Shadow(Inset(crown, -2.0F), 4.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(crown, Vertical(20, Rgb(0xFFE57F), 74, Rgb(0xF9A825)), 3.0F, Rgb(0x8D5B00));
  canvas.Framed(RoundedBox({20, 66}, {76, 80}, 3.0F), Vertical(66, Rgb(0xFFD54F), 80, Rgb(0xE09100)), 2.5F,
                Rgb(0x8D5B00));
  // Each ball sits 2 units above a tip of the crown's polygon, so moving a tip means moving its
  // ball as well.
  for (const glm::vec2 tip : {glm::vec2(14, 28), glm::vec2(48, 18), glm::vec2(82, 28)}) {
    canvas.Fill(Circle(tip, 6.0F), Rgb(0xFFF8E1));
    canvas.Outline(Circle(tip, 6.0F), 1.5F, Rgb(0x8D5B00));
  }
  canvas.Fill(Circle({48, 56}, 6.0F), Rgb(0xE53935));
  return canvas.Finish();
}

// Twelve dots that fade round the circle; the indicator turns the picture.
engine::Picture Spinner() {
  Canvas canvas(128, 128);
  const glm::vec2 c = Centre(canvas);
  constexpr int kDots = 12;
  for (int dot = 0; dot < kDots; ++dot) {
    const float angle = 2.0F * glm::pi<float>() * static_cast<float>(dot) / static_cast<float>(kDots);
    // Dividing by one less than the number of dots lets the last reach full white: dot 0 has 0.2
    // and dot 11 has 1.0. As y runs downwards the dots brighten clockwise, and their radius grows
    // with them from 5.8 to 9.
    const float fade = 0.2F + 0.8F * static_cast<float>(dot) / static_cast<float>(kDots - 1);
    const glm::vec2 at = c + 44.0F * glm::vec2(std::cos(angle), std::sin(angle));
    canvas.Fill(Circle(at, 5.0F + 4.0F * fade), Rgb(0xFFFFFF, fade));
  }
  return canvas.Finish();
}

// A box bursting open: a white cloud and confetti in the boxes' colours.
engine::Picture BoxPoof() {
  Canvas canvas(180, 180);
  const glm::vec2 c = Centre(canvas);
  for (int i = 0; i < 9; ++i) {
    const float angle = 2.0F * glm::pi<float>() * static_cast<float>(i) / 9.0F;
    canvas.Fill(Circle(c + 42.0F * glm::vec2(std::cos(angle), std::sin(angle)), 24.0F), Rgb(0xF5F5F5, 0.8F));
  }
  // The ring of puffs leaves 18 units open round the centre; this larger disc covers the gap and
  // joins them into one cloud.
  canvas.Fill(Circle(c, 40.0F), Rgb(0xFFFFFF, 0.9F));
  // The first three colours repeat the wrap and ribbon of box_car01 and the wrap of box_car02 in
  // PaintInterface; keep them in step.
  const Colour confetti[] = {Rgb(0x7E57C2), Rgb(0xFFD54F), Rgb(0xE53935), Rgb(0x29B6F6)};
  for (int i = 0; i < 16; ++i) {
    const float angle = 2.399963F * static_cast<float>(i);  // the golden angle spreads them evenly
    // The distance cycles through 56, 60, 64, 68 and 72 while the colour cycles through four, so
    // no two of the 16 pieces share both. The farthest ends stay within 79.5 units of the centre,
    // inside the 90 available.
    const glm::vec2 at = c + (56.0F + 4.0F * static_cast<float>(i % 5)) * glm::vec2(std::cos(angle), std::sin(angle));
    const glm::vec2 along = 5.0F * glm::vec2(std::cos(angle * 1.7F), std::sin(angle * 1.7F));
    canvas.Fill(Capsule(at - along, at + along, 2.5F), confetti[i % 4]);
  }
  return canvas.Finish();
}

engine::Picture Solid(Colour colour) {
  Canvas canvas(8, 8);
  // A shape gives a negative value for points inside it, so a constant -1 paints the whole canvas
  // right to its edges, with no rounded corners.
  canvas.Fill([](glm::vec2) { return -1.0F; }, colour);
  return canvas.Finish(3);
}

}  // namespace

// Entries are assigned by name, so an existing picture of the same name is replaced and others in
// the map are left alone.
void PaintInterface(Pictures& pictures) {
  pictures["popup_dim"] = Solid(Rgb(0x0B1020));
  // Panels are deep blue under a golden rim: the interface writes in white.
  pictures["popup_bg"] = Plate(96, 30, Rgb(0x3E5F8F), Rgb(0x243B61), Rgb(0xF2C14E), 24.0F);
  pictures["popup_plate"] = Plate(64, 20, Rgb(0x1B2A41), Rgb(0x14203A), Rgb(0x0B1426), 14.0F);
  pictures["button"] = Plate(64, 22, Rgb(0xFFC145), Rgb(0xF08A24), Rgb(0x9A4E0A), 16.0F);
  // Size, border and radius equal those of the enabled button, so swapping the two changes only
  // the colours. The idle tab below keeps to the same measures.
  pictures["button_disabled"] = Plate(64, 22, Rgb(0xC9CED6), Rgb(0x9AA1AB), Rgb(0x5F6670), 16.0F);
  pictures["ui_topbar"] = Plate(64, 20, Rgb(0x2B4162, 0.92F), Rgb(0x1B2A41, 0.92F), Rgb(0x0E1726), 16.0F);
  pictures["ui_exp_bar"] = Bar(Rgb(0x7CFC9A), Rgb(0x1FA855));
  pictures["ui_value_bar"] = Bar(Rgb(0x7FD3FF), Rgb(0x1E7FD0));
  pictures["ui_text_field"] = Plate(64, 20, Rgb(0xFFFFFF), Rgb(0xE8EEF5), Rgb(0x3D5A80), 12.0F);
  pictures["parking_bay"] = Bay();
  pictures["start_zone"] = StartZone();
  pictures["trash_can"] = TrashCan();

  // The gold coin goes in under three names, and the gem under two, each painted anew, so one use
  // can get its own drawing without touching the others.
  pictures["coin_gold"] = GoldCoin();
  pictures["icon_gold"] = GoldCoin();
  pictures["icon_profit"] = ProfitIcon();
  pictures["ui_level_badge"] = LevelBadge();
  pictures["ui_title_ribbon"] = TitleRibbon();
  // A store tab whose page is not shown: a quiet plate beside the bright one.
  pictures["ui_tab_idle"] = Plate(64, 22, Rgb(0xB4C3D8), Rgb(0x8598B3), Rgb(0x46546A), 16.0F);
  pictures["ingame_goldcoins"] = GoldCoin();
  pictures["coin_gem"] = Gem();
  pictures["ingame_gemcoins"] = Gem();
  pictures["coin_lock"] = Lock();
  pictures["coin_free_video"] = FreeVideo();
  pictures["ingame_trackplace"] = TrackPlace();
  pictures["ingame_parkingslot"] = ParkingSign();
  pictures["box_car01"] = Box(Rgb(0x7E57C2), Rgb(0xFFD54F));
  pictures["box_car02"] = Box(Rgb(0xE53935), Rgb(0xFFF59D));
  pictures["ui_store"] = StoreFront();
  pictures["ui_waiting"] = Spinner();
  pictures["ui_rank_top"] = Crown();
  // The store and the rank list: rows a shade lighter than their panel, so
  // that the panel's white text reads on both.
  pictures["store_bg"] = Plate(96, 30, Rgb(0x35598F), Rgb(0x1F3760), Rgb(0xF2C14E), 24.0F);
  pictures["store_row_bg"] = Plate(64, 20, Rgb(0x3B5C8E), Rgb(0x26426E), Rgb(0x9EC2F0), 14.0F);
  pictures["ui_rank_row"] = Plate(64, 20, Rgb(0x3B5C8E), Rgb(0x26426E), Rgb(0x9EC2F0), 12.0F);
  pictures["store_discount_badge"] = DiscountBadge();
  pictures["store_free_notice"] = FreeNotice();
  // This writes into the same map, so a name it shares with an entry above would replace that
  // entry.
  PaintItemIcons(pictures);

  // The four merge pictures differ only in size, colour and number of stars.
  pictures["ef_merge_sparkle"] = Sparkle(128, Rgb(0xFFF176), 14);
  pictures["ef_merge_start"] = Sparkle(256, Rgb(0x80DEEA), 24);
  pictures["ef_merge"] = Sparkle(256, Rgb(0xFFFFFF), 30);
  pictures["ef_merge_complete"] = Sparkle(256, Rgb(0xFFD54F), 36);
  pictures["ef_trashcan_puffs"] = Puffs();
  pictures["ef_buycar_spark"] = Sparkle(128, Rgb(0xFFE082), 18);
  pictures["ef_box_open_poof"] = BoxPoof();
}

}  // namespace art
