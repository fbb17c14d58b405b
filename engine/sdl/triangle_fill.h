// Triangles of one colour filled straight into the pixels the software
// renderer draws into, a run of pixels a row: the same pixels it fills for
// the same corners, without its test of every pixel of each triangle's
// bounds, which a course seen close up makes the larger part of a frame.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// A surface of four bytes a pixel, where the renderer's viewport starts in
// it and the pixels that may be filled (in the surface's own pixels).
struct FillTarget {
  SDL_Surface* surface = nullptr;
  SDL_Point offset{};
  SDL_Rect clip{};
};

// Whether each triangle (three corners each) has one colour at its corners.
[[nodiscard]] bool IsFlat(const SDL_Vertex* vertices, int nVertices);

// Fills triangles of one colour each as the software renderer does: corners
// cut to whole pixels, a pixel filled where its centre lies inside or on a
// top or left edge, so that triangles that share an edge meet without a gap
// or an overlap.
void FillFlatTriangles(const FillTarget& target, const SDL_Vertex* vertices, int nVertices);

}  // namespace engine::sdl
