/*
 * Draws the store's item icons in code and puts them into the caller's picture map. PaintItemIcons
 * splits a running index into a kind and a tier; ItemIcon paints a round badge in the tier's
 * metal, then hands the same canvas to one emblem function. Later fills cover earlier ones, so the
 * badge has to come before the emblem.
 */
#include "app/desktop/art/item_icons.h"

#include <array>
#include <cstdio>

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

constexpr int kItemIcons = 13;
constexpr int kKinds = 4;
constexpr glm::vec2 kCentre{48.0F, 48.0F};

void IncomeEmblem(Canvas& canvas) {
  for (int coin = 0; coin < 3; ++coin) {
    // Centres run 66, 57, 48: the step of 9 is less than the height of 12, so each coin overlaps
    // the one before.
    const float y = 66.0F - 9.0F * static_cast<float>(coin);
    canvas.Framed(RoundedBox({24, y - 6.0F}, {56, y + 6.0F}, 6.0F), Vertical(y - 6.0F, Rgb(0xFFE082), y + 6.0F, Rgb(0xF9A825)),
                  1.5F, Rgb(0x8D5B00));
  }
  const Shape arrow = Polygon({{60, 62}, {60, 42}, {52, 42}, {66, 24}, {80, 42}, {72, 42}, {72, 62}});
  canvas.Framed(arrow, Vertical(24, Rgb(0x9CFF9C), 62, Rgb(0x2E9E3F)), 2.0F, Rgb(0x145A1F));
}

void DiscountEmblem(Canvas& canvas) {
  const Shape tag = Polygon({{22, 44}, {44, 22}, {74, 22}, {74, 74}, {44, 74}});
  canvas.Framed(tag, Vertical(22, Rgb(0xFFFFFF), 74, Rgb(0xE0E0E0)), 2.0F, Rgb(0x424242));
  canvas.Fill(Circle({34, 48}, 4.0F), Rgb(0x424242));
  canvas.Outline(Circle({53, 36}, 6.0F), 3.0F, Rgb(0xD32F2F));
  canvas.Outline(Circle({65, 60}, 6.0F), 3.0F, Rgb(0xD32F2F));
  canvas.Fill(Capsule({66, 32}, {52, 64}, 2.5F), Rgb(0xD32F2F));
}

void OfflineEmblem(Canvas& canvas, Colour metal) {
  canvas.Fill(Circle({46, 48}, 24.0F), Rgb(0xFFF59D));
  // Its furthest point lies about 33 from the badge's centre, inside the flat face of radius 37,
  // so the cut leaves no seam.
  canvas.Fill(Circle({58, 40}, 20.0F), metal);  // the badge's own colour cuts the crescent
  canvas.Outline(Circle({46, 48}, 24.0F), 1.5F, Rgb(0x8D6E00, 0.6F));
  // x and y are the letter's centre, z its half size: the first spans 55 to 69 across.
  for (const glm::vec3 z : {glm::vec3(62, 58, 7), glm::vec3(72, 44, 5)}) {
    const float h = z.z;
    canvas.Fill(Capsule({z.x - h, z.y - h}, {z.x + h, z.y - h}, 1.8F), Rgb(0x1A237E));
    canvas.Fill(Capsule({z.x + h, z.y - h}, {z.x - h, z.y + h}, 1.8F), Rgb(0x1A237E));
    canvas.Fill(Capsule({z.x - h, z.y + h}, {z.x + h, z.y + h}, 1.8F), Rgb(0x1A237E));
  }
}

void ParkingEmblem(Canvas& canvas) {
  canvas.Framed(RoundedBox({20, 20}, {64, 64}, 8.0F), Vertical(20, Rgb(0x42A5F5), 64, Rgb(0x1565C0)), 3.0F,
                Rgb(0xFFFFFF));
  canvas.Fill(Capsule({36, 30}, {36, 54}, 3.5F), Rgb(0xFFFFFF));
  canvas.Outline(Capsule({40, 37}, {44, 37}, 6.5F), 5.0F, Rgb(0xFFFFFF));
  canvas.Fill(Circle({66, 66}, 13.0F), Rgb(0x43A047));
  canvas.Outline(Circle({66, 66}, 13.0F), 2.0F, Rgb(0xFFFFFF));
  canvas.Fill(Capsule({59, 66}, {73, 66}, 2.5F), Rgb(0xFFFFFF));
  canvas.Fill(Capsule({66, 59}, {66, 73}, 2.5F), Rgb(0xFFFFFF));
}

engine::Picture ItemIcon(int nKind, int nTier) {
  static const std::array<Colour, 4> metals = {Rgb(0xC58B52), Rgb(0xB8C4CE), Rgb(0xF2C14E), Rgb(0xB39DDB)};
  // A tier past the fourth starts again at the first metal.
  const Colour metal = metals[static_cast<std::size_t>(nTier) % metals.size()];
  Canvas canvas(96, 96);
  canvas.Shadow(Circle(kCentre + glm::vec2(0.0F, 3.0F), 44.0F), 3.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(Circle(kCentre, 44.0F), Vertical(4, Shade(metal, 1.2F), 92, Shade(metal, 0.75F)), 3.0F,
                Shade(metal, 0.45F));
  // Has to be the plain metal, not a gradient, because OfflineEmblem paints with the same colour
  // to hide part of its disc.
  canvas.Fill(Circle(kCentre, 37.0F), metal);
  switch (nKind) {
    case 0:
      IncomeEmblem(canvas);
      break;
    case 1:
      DiscountEmblem(canvas);
      break;
    case 2:
      OfflineEmblem(canvas, metal);
      break;
    default:
      ParkingEmblem(canvas);
      break;
  }
  return canvas.Finish();
}

}  // namespace

void PaintItemIcons(std::map<std::string, engine::Picture, std::less<>>& pictures) {
  for (int index = 0; index < kItemIcons; ++index) {
    char name[16];
    std::snprintf(name, sizeof name, "item_%02d", index + 1);
    // The last index, 12, gives kind 0 and tier 3, so item_13 is an income icon on the fourth
    // metal.
    pictures[name] = ItemIcon(index % kKinds, index / kKinds);
  }
}

}  // namespace art
