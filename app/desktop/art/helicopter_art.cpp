#include "app/desktop/art/helicopter_art.h"

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

constexpr int kSize = 128;
constexpr glm::vec2 kMast{64.0F, 64.0F};

// A bright yellow cabin (no other yellow on the board is as pure) with a blue canopy at the nose, a tail boom with its fin and
// a small tail rotor, and two skids at its sides.
engine::Picture Body() {
  Canvas canvas(kSize, kSize);
  for (float y : {42.0F, 86.0F}) {
    canvas.Fill(Capsule({48.0F, y}, {100.0F, y}, 3.5F), Rgb(0x37474F));
    canvas.Fill(Capsule({62.0F, y}, {62.0F, 64.0F}, 2.5F), Rgb(0x546E7A));
    canvas.Fill(Capsule({86.0F, y}, {86.0F, 64.0F}, 2.5F), Rgb(0x546E7A));
  }
  canvas.Framed(Capsule({16.0F, 64.0F}, {60.0F, 64.0F}, 5.0F), Vertical(59, Rgb(0xFFD54F), 69, Rgb(0xF57F17)), 1.5F,
                Rgb(0x6D4C00));
  canvas.Framed(RoundedBox({22.0F, 52.0F}, {32.0F, 76.0F}, 3.0F), Vertical(52, Rgb(0xFFCA28), 76, Rgb(0xE65100)), 1.5F,
                Rgb(0x6D4C00));
  canvas.Fill(Circle({18.0F, 64.0F}, 11.0F), Rgb(0xECEFF1, 0.35F));
  canvas.Fill(Capsule({18.0F, 54.0F}, {18.0F, 74.0F}, 1.8F), Rgb(0x263238));
  const Shape cabin = Capsule({54.0F, 64.0F}, {90.0F, 64.0F}, 19.0F);
  canvas.Shadow(cabin, 3.0F, Rgb(0x000000, 0.3F));
  canvas.Framed(cabin, Vertical(45, Rgb(0xFFEA00), 83, Rgb(0xFFC400)), 2.5F, Rgb(0x6D4C00));
  canvas.Fill(RoundedBox({56.0F, 50.0F}, {84.0F, 56.0F}, 3.0F), Rgb(0xFFFFFF, 0.45F));
  canvas.Framed(Capsule({90.0F, 64.0F}, {97.0F, 64.0F}, 12.0F), Vertical(52, Rgb(0xB3E5FC), 76, Rgb(0x0277BD)), 2.0F,
                Rgb(0x01579B));
  canvas.Fill(Capsule({90.0F, 57.0F}, {98.0F, 57.0F}, 2.5F), Rgb(0xFFFFFF, 0.7F));
  canvas.Fill(Circle(kMast, 7.0F), Rgb(0x455A64));
  return canvas.Finish();
}

// Two long blades through the hub over the faint disc they sweep.
engine::Picture Rotor() {
  Canvas canvas(kSize, kSize);
  canvas.Fill(Circle(kMast, 60.0F), Rgb(0xCFD8DC, 0.1F));
  canvas.Fill(Capsule({8.0F, 64.0F}, {120.0F, 64.0F}, 4.5F), Rgb(0x263238, 0.9F));
  canvas.Fill(Capsule({64.0F, 8.0F}, {64.0F, 120.0F}, 4.5F), Rgb(0x263238, 0.9F));
  canvas.Fill(Capsule({14.0F, 62.5F}, {114.0F, 62.5F}, 1.5F), Rgb(0x90A4AE, 0.8F));
  canvas.Fill(Circle(kMast, 8.0F), Rgb(0x37474F));
  canvas.Fill(Circle(kMast, 3.5F), Rgb(0xB0BEC5));
  return canvas.Finish();
}

// Round, so that it needs no turning with the body.
engine::Picture Shadow() {
  Canvas canvas(kSize, kSize);
  canvas.Shadow(Circle(kMast, 34.0F), 16.0F, Rgb(0x000000, 0.35F));
  return canvas.Finish();
}

}  // namespace

void PaintHelicopter(std::map<std::string, engine::Picture, std::less<>>& pictures) {
  pictures["ui_helicopter"] = Body();
  pictures["helicopter_rotor"] = Rotor();
  pictures["helicopter_shadow"] = Shadow();
}

}  // namespace art
