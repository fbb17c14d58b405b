/*
 * Compares two recorded frames command by command and gathers the rectangles where their pictures
 * may differ. FindChangedAreas walks both lists in step; a command without a partner passes its
 * bounds, or its pieces, through clipping to AddArea, which merges close rectangles. Bounds err on
 * the large side, since too large an area only costs painting while too small a one would leave
 * old pixels standing.
 */
#include "engine/sdl/draw_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine::sdl {
namespace {

// How far ahead in the last frame a command is looked for once the two part:
// far enough to step over the ten cars that move, near enough to stay cheap.
constexpr std::size_t kLookAhead = 64;
// Areas this close are painted as one: a clip costs each command a call.
constexpr int kJoinGap = 8;

// Compares bits, not values, so 0.0 and -0.0 count as different; that can only add an area, never
// lose one.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Rounds outwards and adds a pixel on each side: left 10.2 and right 20.5 give x 9 and width 13,
// covering pixels 9 to 21.
SDL_Rect Around(float left, float top, float right, float bottom) {
  const int x = static_cast<int>(std::floor(left)) - 1;
  const int y = static_cast<int>(std::floor(top)) - 1;
  return {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
}

SDL_Rect HullBounds(const SDL_Vertex* corners, int nCorners) {
  // Must come before the first corner is read; the empty rectangle adds no area later.
  if (nCorners <= 0) return {};
  float left = corners[0].position.x;
  float right = left;
  float top = corners[0].position.y;
  float bottom = top;
  for (int i = 1; i < nCorners; ++i) {
    left = std::min(left, corners[i].position.x);
    right = std::max(right, corners[i].position.x);
    top = std::min(top, corners[i].position.y);
    bottom = std::max(bottom, corners[i].position.y);
  }
  return Around(left, top, right, bottom);
}

SDL_Rect TargetBounds(const DrawCommand& command) {
  const SDL_FRect& t = command.target;
  if (command.kind != DRAW::e_COPY_TURNED) return Around(t.x, t.y, t.x + t.w, t.y + t.h);
  // Turned about its centre, the target stays within the circle through its corners.
  const float radius = 0.5F * std::sqrt(t.w * t.w + t.h * t.h) + 1.0F;
  // The circle holds for any angle, so fAngle is not needed: a 6 by 8 target has a diagonal of 10
  // and a radius of 5, plus 1 to spare.
  const float x = t.x + 0.5F * t.w;
  const float y = t.y + 0.5F * t.h;
  return Around(x - radius, y - radius, x + radius, y + radius);
}

void AddShown(SDL_Rect area, const DrawCommand& command, SDL_Rect screen, std::vector<SDL_Rect>& areas) {
  if (command.bClip && SDL_IntersectRect(&area, &command.clip, &area) != SDL_TRUE) return;
  if (SDL_IntersectRect(&area, &screen, &area) == SDL_TRUE) AddArea(areas, area);
}

// With pieces, the whole bounds are left out, so the gaps between a batch's meshes are not
// repainted.
void AddBounds(const DrawFrame& frame, const DrawCommand& command, SDL_Rect screen, std::vector<SDL_Rect>& areas) {
  if (command.nPieces == 0) {
    AddShown(command.bounds, command, screen, areas);
    return;
  }
  for (int k = 0; k < command.nPieces; ++k) {
    AddShown(frame.pieces[static_cast<std::size_t>(command.nFirstPiece + k)], command, screen, areas);
  }
}

bool IsNear(const SDL_Rect& a, const SDL_Rect& b) {
  // Grows only one of the two, so rectangles side by side join when the gap is under 8 pixels: one
  // ending at 10 reaches one starting at 17, but not one starting at 18.
  const SDL_Rect grown{a.x - kJoinGap, a.y - kJoinGap, a.w + 2 * kJoinGap, a.h + 2 * kJoinGap};
  return SDL_HasIntersection(&grown, &b) == SDL_TRUE;
}

}  // namespace

bool IsSame(const DrawFrame& a, const DrawCommand& x, const DrawFrame& b, const DrawCommand& y) {
  if (x.kind != y.kind || x.bFloat != y.bFloat || x.bSource != y.bSource || x.bClip != y.bClip ||
      x.blend != y.blend || x.texture != y.texture || x.nVertices != y.nVertices || x.fAngle != y.fAngle ||
      !SameBytes(x.colour, y.colour) || !SameBytes(x.target, y.target)) {
    return false;
  }
  if (x.bSource && !SameBytes(x.source, y.source)) return false;
  if (x.bClip && !SameBytes(x.clip, y.clip)) return false;
  // Each command's first vertex indexes its own frame's array, so equal corners match even at
  // different offsets. The counts are already known to be equal here.
  return x.nVertices == 0 || std::memcmp(&a.vertices[static_cast<std::size_t>(x.nFirstVertex)],
                                         &b.vertices[static_cast<std::size_t>(y.nFirstVertex)],
                                         sizeof(SDL_Vertex) * static_cast<std::size_t>(x.nVertices)) == 0;
}

SDL_Rect CommandBounds(const DrawCommand& command, const std::vector<SDL_Vertex>& vertices) {
  SDL_Rect bounds = command.kind == DRAW::e_GEOMETRY
                        ? HullBounds(vertices.data() + command.nFirstVertex, command.nVertices)
                        : TargetBounds(command);
  if (command.bClip && SDL_IntersectRect(&bounds, &command.clip, &bounds) != SDL_TRUE) return {};
  return bounds;
}

void FindChangedAreas(const DrawFrame& before, const DrawFrame& now, SDL_Rect screen, std::vector<SDL_Rect>& areas) {
  areas.clear();
  const std::vector<DrawCommand>& old = before.commands;
  const std::vector<DrawCommand>& fresh = now.commands;
  std::size_t i = 0;
  std::size_t j = 0;
  // Every pass moves j on by one. With old A B C and new A D C, D is not found and adds its
  // bounds; C is then found past B, so B's bounds are added too. A moved command thus repaints
  // both its old and its new place.
  while (i < old.size() && j < fresh.size()) {
    if (IsSame(before, old[i], now, fresh[j])) {
      ++i;
      ++j;
      continue;
    }
    // The two part here: either commands of the last frame are gone (the
    // new one is found further on) or the new one is new.
    std::size_t found = i + 1;
    const std::size_t end = std::min(old.size(), i + kLookAhead);
    while (found < end && !IsSame(before, old[found], now, fresh[j])) ++found;
    if (found < end) {
      for (; i < found; ++i) AddBounds(before, old[i], screen, areas);
      // Steps past the match itself, which is drawn in both frames and adds nothing.
      ++i;
    } else {
      AddBounds(now, fresh[j], screen, areas);
    }
    ++j;
  }
  // At most one of these two loops has work: leftovers of the old frame have vanished, those of
  // the new one were appended.
  for (; i < old.size(); ++i) AddBounds(before, old[i], screen, areas);
  for (; j < fresh.size(); ++j) AddBounds(now, fresh[j], screen, areas);
}

void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area) {
  if (area.w <= 0 || area.h <= 0) return;
  for (std::size_t k = 0; k < areas.size();) {
    if (!IsNear(areas[k], area)) {
      ++k;
      continue;
    }
    SDL_UnionRect(&areas[k], &area, &area);
    // The last entry fills the hole, so the order of the areas is not kept. Each join shortens the
    // list by one, which is why starting over still ends.
    areas[k] = areas.back();
    areas.pop_back();
    k = 0;  // the larger area may now reach others
  }
  areas.push_back(area);
}

}  // namespace engine::sdl
