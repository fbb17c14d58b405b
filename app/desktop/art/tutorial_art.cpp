#include "app/desktop/art/tutorial_art.h"

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

const Colour kInk = Rgb(0x1B2233);

Canvas::Paint Flat(Colour colour) {
  return [colour](glm::vec2) { return colour; };
}

// A bright ring with a soft glow; its middle is only lightly tinted, so the
// control it circles shows through.
engine::Picture FocusRing() {
  Canvas canvas(128, 128);
  const glm::vec2 c{64.0F, 64.0F};
  canvas.Shadow(Circle(c, 52.0F), 8.0F, Rgb(0xFFE14D, 0.55F));
  canvas.Outline(Circle(c, 54.0F), 9.0F, Rgb(0xFFD21F));
  canvas.Outline(Circle(c, 52.0F), 3.0F, Rgb(0xFFF8C4));
  canvas.Outline(Circle(c, 55.0F), 1.5F, Rgb(0x8A5A00));
  return canvas.Finish();
}

// A gloved hand pointing up: the tip of the index finger, at the picture's
// top, is where it taps.
engine::Picture Finger() {
  Canvas canvas(80, 96);
  const Colour glove = Rgb(0xFFFFFF);
  const Colour rim = Rgb(0x37474F);
  canvas.Shadow(RoundedBox({18, 40}, {66, 92}, 14.0F), 4.0F, Rgb(0x000000, 0.35F));
  const Shape index = Capsule({34, 12}, {34, 52}, 9.0F);
  const Shape palm = RoundedBox({20, 42}, {64, 90}, 13.0F);
  const Shape thumb = Capsule({20, 62}, {10, 50}, 8.0F);
  canvas.Framed(thumb, Flat(glove), 2.5F, rim);
  canvas.Framed(palm, Vertical(42, glove, 90, Rgb(0xDDE3EA)), 2.5F, rim);
  canvas.Framed(index, Vertical(4, glove, 52, Rgb(0xE9EDF2)), 2.5F, rim);
  for (float x : {46.0F, 56.0F}) canvas.Fill(Capsule({x, 50}, {x, 58}, 1.3F), rim);
  canvas.Framed(RoundedBox({22, 82}, {62, 94}, 4.0F), Flat(Rgb(0xE53935)), 2.0F, Rgb(0x7F1010));
  return canvas.Finish();
}

// The guide: a cheerful pit mechanic in a red helmet and blue overalls,
// waving a spanner.
engine::Picture Character() {
  Canvas canvas(208, 272);
  const Colour skin = Rgb(0xFFCC99);
  const Colour suit = Rgb(0x1E6FD9);
  canvas.Shadow(RoundedBox({50, 150}, {160, 268}, 30.0F), 6.0F, Rgb(0x000000, 0.3F));
  // The body, arms and the raised spanner.
  canvas.Framed(RoundedBox({52, 148}, {156, 266}, 30.0F), Vertical(148, Shade(suit, 1.2F), 266, Shade(suit, 0.8F)),
                3.0F, kInk);
  canvas.Framed(Capsule({62, 176}, {30, 228}, 13.0F), Flat(suit), 3.0F, kInk);
  canvas.Framed(Capsule({148, 172}, {184, 120}, 13.0F), Flat(suit), 3.0F, kInk);
  canvas.Framed(Capsule({186, 116}, {196, 70}, 6.0F), Flat(Rgb(0xB0BEC5)), 2.0F, kInk);
  canvas.Framed(Circle({197, 66}, 11.0F), Flat(Rgb(0xB0BEC5)), 2.0F, kInk);
  canvas.Fill(Circle({199, 60}, 5.0F), Rgb(0x546E7A));
  canvas.Framed(Circle({186, 120}, 14.0F), Flat(skin), 2.5F, kInk);
  canvas.Framed(Circle({30, 230}, 14.0F), Flat(skin), 2.5F, kInk);
  // Overall straps and the chest badge.
  canvas.Fill(RoundedBox({74, 150}, {86, 206}, 4.0F), Shade(suit, 0.7F));
  canvas.Fill(RoundedBox({122, 150}, {134, 206}, 4.0F), Shade(suit, 0.7F));
  canvas.Framed(Circle({104, 206}, 15.0F), Flat(Rgb(0xFFD21F)), 2.0F, kInk);
  // The head: face, helmet with a stripe, visor pushed up, and a smile.
  canvas.Framed(Circle({104, 92}, 54.0F), Flat(skin), 3.0F, kInk);
  canvas.Framed(Polygon({{48, 88}, {56, 50}, {80, 30}, {104, 24}, {128, 30}, {152, 50}, {160, 88}, {150, 70},
                         {58, 70}}),
                Vertical(24, Rgb(0xFF5A4E), 88, Rgb(0xC62828)), 3.0F, kInk);
  canvas.Fill(RoundedBox({98, 26}, {110, 70}, 3.0F), Rgb(0xFFFFFF, 0.85F));
  canvas.Framed(RoundedBox({62, 62}, {146, 78}, 7.0F), Vertical(62, Rgb(0x80DEEA), 78, Rgb(0x00838F)), 2.5F, kInk);
  canvas.Fill(Circle({84, 100}, 6.5F), kInk);
  canvas.Fill(Circle({124, 100}, 6.5F), kInk);
  canvas.Fill(Circle({86, 98}, 2.0F), Rgb(0xFFFFFF));
  canvas.Fill(Circle({126, 98}, 2.0F), Rgb(0xFFFFFF));
  canvas.Fill(Circle({72, 116}, 8.0F), Rgb(0xFF8A80, 0.5F));
  canvas.Fill(Circle({136, 116}, 8.0F), Rgb(0xFF8A80, 0.5F));
  canvas.Fill(Polygon({{86, 118}, {122, 118}, {116, 130}, {104, 135}, {92, 130}}), Rgb(0x8E2A1E));
  canvas.Fill(Polygon({{90, 118}, {118, 118}, {114, 123}, {94, 123}}), Rgb(0xFFFFFF));
  return canvas.Finish();
}

// A white speech bubble whose tail points down and right, to the guide.
engine::Picture TalkBox() {
  Canvas canvas(250, 128);
  const Shape bubble = RoundedBox({4, 4}, {246, 104}, 22.0F);
  const Shape tail = Polygon({{170, 96}, {214, 96}, {226, 126}});
  canvas.Shadow(bubble, 4.0F, Rgb(0x000000, 0.3F));
  canvas.Fill(tail, Rgb(0xFFFFFF));
  canvas.Outline(tail, 3.0F, kInk);
  canvas.Framed(bubble, Vertical(4, Rgb(0xFFFFFF), 104, Rgb(0xEEF3F8)), 3.0F, kInk);
  canvas.Fill(Polygon({{173, 98}, {211, 98}, {220, 116}}), Rgb(0xEEF3F8));
  return canvas.Finish();
}

}  // namespace

void PaintTutorial(std::map<std::string, engine::Picture, std::less<>>& pictures) {
  pictures["tutorial_focus"] = FocusRing();
  pictures["tutorial_finger"] = Finger();
  pictures["tutorial_character"] = Character();
  pictures["tutorial_talk_box"] = TalkBox();
}

}  // namespace art
