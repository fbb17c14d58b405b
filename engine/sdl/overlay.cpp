#include "engine/sdl/overlay.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

int CardTextSize(SDL_Rect screen, float fTextScale) {
  // The card's lines are as tall as the game's small text at this width.
  const float base = static_cast<float>(screen.w) / 30.0F;
  return std::max(8, static_cast<int>(std::lround(base * fTextScale)));
}

std::vector<SDL_Rect> CardLineRects(SDL_Rect screen, std::size_t nLines, float fTextScale) {
  const int pixelSize = CardTextSize(screen, fTextScale);
  // Lines that would not fit at this size share the height left: the card
  // never spills off the screen.
  const int margin = screen.w / 20;
  const int wanted = pixelSize * 16 / 10;
  const int room = (screen.h - 2 * margin) / std::max<int>(1, static_cast<int>(nLines));
  const int lineHeight = std::max(1, std::min(wanted, room));
  const int height = lineHeight * static_cast<int>(nLines);
  const int top = (screen.h - height) / 2;
  std::vector<SDL_Rect> rects;
  for (std::size_t i = 0; i < nLines; ++i) {
    rects.push_back({margin, top + lineHeight * static_cast<int>(i), screen.w - 2 * margin, lineHeight});
  }
  return rects;
}

}  // namespace engine::sdl
