#include "app/desktop/art/quest_art.h"

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

// A row plate in the store's blue with a teal rim, stretching by its middle.
engine::Picture RowPlate() {
  Canvas canvas(64, 64);
  const Shape shape = RoundedBox({2.0F, 2.0F}, {62.0F, 60.0F}, 12.0F);
  canvas.Shadow(RoundedBox({3.0F, 5.0F}, {61.0F, 63.0F}, 12.0F), 3.0F, Rgb(0x000000, 0.3F));
  canvas.Fill(shape, Vertical(2.0F, Rgb(0x46699E), 60.0F, Rgb(0x2B4876)));
  canvas.Outline(shape, 3.0F, Rgb(0x7FD8C9));
  return canvas.Finish(18);
}

// A golden glow round the claim button: it fades in and out while a reward
// waits, so its middle stays clear for the button's caption.
engine::Picture ClaimGlow() {
  Canvas canvas(132, 80);
  const Shape ring = RoundedBox({6.0F, 6.0F}, {126.0F, 74.0F}, 18.0F);
  canvas.Shadow(ring, 5.0F, Rgb(0xFFE082, 0.7F));
  canvas.Outline(ring, 5.0F, Rgb(0xFFF59D));
  canvas.Outline(Inset(ring, 1.5F), 2.0F, Rgb(0xFFFFFF, 0.9F));
  return canvas.Finish();
}

// A green seal with a white tick.
engine::Picture Claimed() {
  Canvas canvas(64, 64);
  canvas.Shadow(Circle({32.0F, 34.0F}, 27.0F), 3.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(Circle({32.0F, 32.0F}, 27.0F), Vertical(5.0F, Rgb(0x66BB6A), 59.0F, Rgb(0x2E7D32)), 3.0F,
                Rgb(0x1B5E20));
  canvas.Fill(Capsule({19.0F, 33.0F}, {28.0F, 42.0F}, 4.0F), Rgb(0xFFFFFF));
  canvas.Fill(Capsule({28.0F, 42.0F}, {45.0F, 22.0F}, 4.0F), Rgb(0xFFFFFF));
  return canvas.Finish();
}

// A red badge with an exclamation mark.
engine::Picture Badge() {
  Canvas canvas(48, 48);
  canvas.Shadow(Circle({24.0F, 26.0F}, 20.0F), 2.5F, Rgb(0x000000, 0.4F));
  canvas.Framed(Circle({24.0F, 24.0F}, 20.0F), Vertical(4.0F, Rgb(0xFF5252), 44.0F, Rgb(0xC62828)), 2.5F,
                Rgb(0xFFFFFF));
  canvas.Fill(Capsule({24.0F, 13.0F}, {24.0F, 27.0F}, 3.2F), Rgb(0xFFFFFF));
  canvas.Fill(Circle({24.0F, 35.0F}, 3.4F), Rgb(0xFFFFFF));
  return canvas.Finish();
}

}  // namespace

void PaintQuests(std::map<std::string, engine::Picture, std::less<>>& pictures) {
  pictures["quest_row_bg"] = RowPlate();
  pictures["quest_claim_notice"] = ClaimGlow();
  pictures["quest_claimed"] = Claimed();
  pictures["quest_notify"] = Badge();
}

}  // namespace art
