#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// What of a frame is hidden: the opaque rectangles that the draw list paints,
// each with its place in the drawing order. A thing drawn before a rectangle
// that holds it is never seen, and the software renderer would pay for every
// pixel of it; behind an open panel that is most of the screen.
class Occlusion {
 public:
  explicit Occlusion(SDL_Rect screen) : m_screen(screen) {}

  // An opaque rectangle drawn at `nOrder`.
  void Add(int nOrder, SDL_Rect opaque);

  // Where a thing drawn at `nOrder` over `area` may show: the whole screen
  // when nothing drawn later overlaps the area; nothing when something drawn
  // later holds it; else those bands of the screen round the largest later
  // rectangle overlapping it that meet the area (whole bands of the screen,
  // as a label's text may pass its area a little).
  [[nodiscard]] std::vector<SDL_Rect> Visible(int nOrder, const SDL_Rect& area) const;
  const SDL_Rect& GetScreen() const { return m_screen; }

 private:
  struct Cover {
    int nOrder;
    SDL_Rect rect;
  };

  SDL_Rect m_screen;
  std::vector<Cover> m_covers;
};

}  // namespace engine::sdl
