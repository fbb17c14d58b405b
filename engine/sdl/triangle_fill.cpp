#include "engine/sdl/triangle_fill.h"

#include <algorithm>
#include <cstdint>

namespace engine::sdl {
namespace {

// Corners in halves of a pixel, so that a pixel's centre is a whole number.
constexpr int kHalves = 1;

struct Corner {
  std::int64_t x;
  std::int64_t y;
};

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// (b - a) x (c - a): positive when a, b, c turn clockwise on the screen.
std::int64_t Cross(const Corner& a, const Corner& b, std::int64_t cx, std::int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(const Corner& a, const Corner& b, bool bClockwise) {
  if (bClockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One edge: its value at the first pixel of a row, its step a pixel along
// the row and a row down, and the bias that keeps the edge's own pixels to
// one of the two triangles that share it.
struct Edge {
  std::int64_t row;
  std::int64_t stepX;
  std::int64_t stepY;
  std::int64_t bias;
};

Edge MakeEdge(const Corner& a, const Corner& b, std::int64_t px, std::int64_t py, bool bClockwise) {
  const std::int64_t sign = bClockwise ? 1 : -1;
  return {sign * Cross(a, b, px, py), sign * ((a.y - b.y) << kHalves), sign * ((b.x - a.x) << kHalves),
          IsTopLeft(a, b, bClockwise) ? 0 : -1};
}

// Narrows [first, last] to the pixels of the row where the edge holds them.
void Narrow(const Edge& edge, std::int64_t& first, std::int64_t& last) {
  const std::int64_t at = edge.row + edge.bias;  // inside where at + x * stepX >= 0
  if (edge.stepX == 0) {
    if (at < 0) last = first - 1;
  } else if (edge.stepX > 0) {
    if (at < 0) first = std::max(first, (-at + edge.stepX - 1) / edge.stepX);
  } else if (at < 0) {
    last = first - 1;
  } else {
    last = std::min(last, at / -edge.stepX);
  }
}

void FillTriangle(const FillTarget& target, const SDL_Vertex* corners) {
  Corner d[3];
  for (int k = 0; k < 3; ++k) {
    d[k] = {static_cast<std::int64_t>(static_cast<int>(corners[k].position.x) + target.offset.x) << kHalves,
            static_cast<std::int64_t>(static_cast<int>(corners[k].position.y) + target.offset.y) << kHalves};
  }
  // Most triangles handed in for a small area lie outside it: they cost no more than this.
  const std::int64_t left = std::min({d[0].x, d[1].x, d[2].x});
  const std::int64_t top = std::min({d[0].y, d[1].y, d[2].y});
  const SDL_Rect& clip = target.clip;
  const std::int64_t x0 = std::max<std::int64_t>(left >> kHalves, clip.x);
  const std::int64_t y0 = std::max<std::int64_t>(top >> kHalves, clip.y);
  const std::int64_t x1 = std::min<std::int64_t>((left >> kHalves) + ((std::max({d[0].x, d[1].x, d[2].x}) - left) >> kHalves),
                                                 clip.x + clip.w);
  const std::int64_t y1 = std::min<std::int64_t>((top >> kHalves) + ((std::max({d[0].y, d[1].y, d[2].y}) - top) >> kHalves),
                                                 clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  const std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;
  const SDL_Rect bounds{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  const bool clockwise = area > 0;
  // From the centre of the first pixel.
  const std::int64_t px = (static_cast<std::int64_t>(bounds.x) << kHalves) + 1;
  const std::int64_t py = (static_cast<std::int64_t>(bounds.y) << kHalves) + 1;
  Edge edges[3] = {MakeEdge(d[1], d[2], px, py, clockwise), MakeEdge(d[2], d[0], px, py, clockwise),
                   MakeEdge(d[0], d[1], px, py, clockwise)};
  const SDL_Color& c = corners[0].color;
  const Uint32 colour = SDL_MapRGBA(target.surface->format, c.r, c.g, c.b, c.a);
  auto* row = static_cast<Uint8*>(target.surface->pixels) + static_cast<std::ptrdiff_t>(bounds.y) * target.surface->pitch;
  for (int y = 0; y < bounds.h; ++y, row += target.surface->pitch) {
    std::int64_t first = 0;
    std::int64_t last = bounds.w - 1;
    for (Edge& edge : edges) {
      Narrow(edge, first, last);
      edge.row += edge.stepY;
    }
    if (first > last) continue;
    Uint32* pixels = reinterpret_cast<Uint32*>(row) + bounds.x;
    std::fill(pixels + first, pixels + last + 1, colour);
  }
}

}  // namespace

bool IsFlat(const SDL_Vertex* vertices, int nVertices) {
  for (int i = 0; i + 2 < nVertices; i += 3) {
    if (!SameColour(vertices[i].color, vertices[i + 1].color) || !SameColour(vertices[i].color, vertices[i + 2].color)) {
      return false;
    }
  }
  return true;
}

void FillFlatTriangles(const FillTarget& target, const SDL_Vertex* vertices, int nVertices) {
  SDL_Rect clip = target.clip;
  const SDL_Rect whole{0, 0, target.surface->w, target.surface->h};
  if (SDL_IntersectRect(&clip, &whole, &clip) != SDL_TRUE) return;
  const FillTarget clipped{target.surface, target.offset, clip};
  for (int i = 0; i + 2 < nVertices; i += 3) FillTriangle(clipped, vertices + i);
}

}  // namespace engine::sdl
