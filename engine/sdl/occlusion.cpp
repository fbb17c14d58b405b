/*
 * Collects opaque rectangles with their drawing order and works out which screen parts an earlier
 * item still needs. One cover holding the whole area settles it at once; otherwise only the cover
 * with the largest overlap is cut out, so the answer may include pixels that smaller covers hide.
 */
#include "engine/sdl/occlusion.h"

namespace engine::sdl {
namespace {

long long Area(const SDL_Rect& rect) { return static_cast<long long>(rect.w) * rect.h; }

bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void Occlusion::Add(int nOrder, SDL_Rect opaque) {
  if (opaque.w > 0 && opaque.h > 0) m_covers.push_back({nOrder, opaque});
}

std::vector<SDL_Rect> Occlusion::Visible(int nOrder, const SDL_Rect& area) const {
  const Cover* largest = nullptr;
  long long largestOverlap = 0;
  for (const Cover& cover : m_covers) {
    // An item's own rectangle has an equal order and must not hide it.
    if (cover.nOrder <= nOrder) continue;
    if (Holds(cover.rect, area)) return {};
    SDL_Rect overlap;
    if (SDL_IntersectRect(&cover.rect, &area, &overlap) == SDL_TRUE && Area(overlap) > largestOverlap) {
      largest = &cover;
      largestOverlap = Area(overlap);
    }
  }
  if (largest == nullptr) return {m_screen};
  const SDL_Rect& c = largest->rect;
  const SDL_Rect& s = m_screen;
  const int top = c.y;
  const int bottom = c.y + c.h;
  // The bands do not overlap, so no pixel falls in two. With a 100x200 screen and a cover at (10,
  // 50) sized 80x100, they are 100x50 above and below, 10x100 left and right.
  const SDL_Rect bands[4] = {
      {s.x, s.y, s.w, top - s.y},                      // above
      {s.x, bottom, s.w, s.y + s.h - bottom},          // below
      {s.x, top, c.x - s.x, c.h},                      // left
      {c.x + c.w, top, s.x + s.w - (c.x + c.w), c.h},  // right
  };
  std::vector<SDL_Rect> visible;
  for (const SDL_Rect& band : bands) {
    if (band.w > 0 && band.h > 0 && SDL_HasIntersection(&band, &area) == SDL_TRUE) visible.push_back(band);
  }
  return visible;
}

}  // namespace engine::sdl
