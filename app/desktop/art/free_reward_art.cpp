#include "app/desktop/art/free_reward_art.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "app/desktop/art/canvas.h"

namespace art {
namespace {

// The small red play badge that marks a reward paid by a video.
void VideoBadge(Canvas& canvas, glm::vec2 centre) {
  canvas.Framed(RoundedBox(centre - glm::vec2(15.0F, 11.0F), centre + glm::vec2(15.0F, 11.0F), 5.0F),
                Vertical(centre.y - 11.0F, Rgb(0xFF7A59), centre.y + 11.0F, Rgb(0xD63B2F)), 2.0F, Rgb(0xFFFFFF));
  canvas.Fill(Polygon({centre + glm::vec2(-5.0F, -6.0F), centre + glm::vec2(7.0F, 0.0F), centre + glm::vec2(-5.0F, 6.0F)}),
              Rgb(0xFFFFFF));
}

// One coin of a stack, seen from the side: an edge band under a lit face.
void StackCoin(Canvas& canvas, glm::vec2 centre, float radius) {
  const glm::vec2 half(radius, radius * 0.42F);
  canvas.Fill(RoundedBox(centre - half + glm::vec2(0.0F, 6.0F), centre + half + glm::vec2(0.0F, 6.0F), half.y),
              Rgb(0xA8600A));
  canvas.Framed(RoundedBox(centre - half, centre + half, half.y),
                Vertical(centre.y - half.y, Rgb(0xFFE066), centre.y + half.y, Rgb(0xE89A10)), 2.5F, Rgb(0x6B3E00));
}

// Free gold: a stack of coins with the video badge.
engine::Picture FreeGold() {
  Canvas canvas(96, 96);
  canvas.Shadow(RoundedBox({16, 78}, {80, 88}, 5.0F), 5.0F, Rgb(0x000000, 0.35F));
  for (int coin = 0; coin < 4; ++coin) StackCoin(canvas, {44.0F, 74.0F - 13.0F * static_cast<float>(coin)}, 28.0F);
  canvas.Fill(Capsule({30, 31}, {46, 29}, 2.5F), Rgb(0xFFFFFF, 0.7F));
  VideoBadge(canvas, {72.0F, 20.0F});
  return canvas.Finish();
}

// Free gems: two gems with the video badge.
engine::Picture FreeGem() {
  Canvas canvas(96, 96);
  const auto gem = [&canvas](glm::vec2 at, float scale) {
    std::vector<glm::vec2> points{{-28, -6}, {-14, -24}, {14, -24}, {28, -6}, {0, 34}};
    for (glm::vec2& point : points) point = at + scale * point;
    const Shape outline = Polygon(points);
    canvas.Shadow(Inset(outline, -2.0F), 4.0F, Rgb(0x000000, 0.3F));
    canvas.Fill(outline, Vertical(at.y - 24.0F * scale, Rgb(0x6FD6FF), at.y + 34.0F * scale, Rgb(0x0D47A1)));
    canvas.Fill(Polygon({at + scale * glm::vec2(-14, -24), at + scale * glm::vec2(0, -6), at + scale * glm::vec2(14, -24)}),
                Rgb(0xFFFFFF, 0.45F));
    canvas.Outline(outline, 2.5F, Rgb(0x0A2A5C));
  };
  gem({30.0F, 58.0F}, 0.7F);
  gem({52.0F, 50.0F}, 0.95F);
  VideoBadge(canvas, {74.0F, 18.0F});
  return canvas.Finish();
}

// The glow round a ready reward's button; its alpha blinks.
engine::Picture ReadyGlow() {
  Canvas canvas(140, 100);
  const Shape box = RoundedBox({10, 10}, {130, 90}, 20.0F);
  // Only the rim glows, so the button's picture stays clear inside it.
  const Shape rim = [box](glm::vec2 at) { return std::abs(box(at)) - 3.0F; };
  canvas.Shadow(rim, 8.0F, Rgb(0xFFE066, 0.8F));
  canvas.Outline(box, 5.0F, Rgb(0xFFF3B0));
  return canvas.Finish();
}

// The offline panel's badge: a crescent moon and stars over a night sky.
engine::Picture OfflineMoon() {
  Canvas canvas(128, 128);
  const Colour sky = Rgb(0x1A2A5A);
  canvas.Shadow(Circle({64, 68}, 58.0F), 4.0F, Rgb(0x000000, 0.35F));
  canvas.Framed(Circle({64, 64}, 58.0F), Vertical(6, Rgb(0x2E4A8F), 122, sky), 3.0F, Rgb(0xF2C14E));
  canvas.Fill(Circle({58, 66}, 34.0F), Vertical(32, Rgb(0xFFF6C8), 100, Rgb(0xFFD54A)));
  canvas.Fill(Circle({74, 54}, 30.0F), Mix(Rgb(0x2E4A8F), sky, 0.4F));
  for (const glm::vec2 star : {glm::vec2(92, 84), glm::vec2(88, 32), glm::vec2(36, 30), glm::vec2(100, 58)}) {
    canvas.Fill(Polygon({star + glm::vec2(0, -6), star + glm::vec2(1.5F, -1.5F), star + glm::vec2(6, 0),
                         star + glm::vec2(1.5F, 1.5F), star + glm::vec2(0, 6), star + glm::vec2(-1.5F, 1.5F),
                         star + glm::vec2(-6, 0), star + glm::vec2(-1.5F, -1.5F)}),
                Rgb(0xFFFDE7));
  }
  return canvas.Finish();
}

}  // namespace

void PaintFreeRewards(std::map<std::string, engine::Picture, std::less<>>& pictures) {
  pictures["ui_free_gold"] = FreeGold();
  pictures["ui_free_gem"] = FreeGem();
  pictures["ui_free_notice"] = ReadyGlow();
  pictures["ui_offline_moon"] = OfflineMoon();
}

}  // namespace art
