// The screen's drawing, kept a frame: the renderers hand their drawing calls
// here, and where the window keeps its pixels between frames (the software
// renderer draws straight into them) only the areas where this frame's calls
// differ from the last frame's are painted again. Cars racing over a still
// course, under an interface that holds still, change a small part of the
// screen; painting only that part spares the blending of every picture over
// the rest. There, too, triangles of one colour are filled straight into the
// pixels, a row at a time.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/sdl/draw_frame.h"

namespace engine::sdl {

class FramePainter {
 public:
  // `pixels`: the surface the renderer draws into, where what is painted
  // stays until painted over; none where the renderer's frames do not keep.
  FramePainter(SDL_Renderer& renderer, std::function<SDL_Surface*()> pixels)
      : m_renderer(&renderer), m_pixels(std::move(pixels)) {}

  // As SDL's calls of the same kind, with the renderer's clip, draw colour
  // and blend mode and the texture's modulation as they are at the call.
  // A target of null is the whole viewport.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target);
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target);
  // Turned by `fAngle` degrees clockwise about the target's centre.
  void CopyTurned(SDL_Texture* texture, const SDL_Rect& target, double fAngle);
  void Fill(const SDL_Rect& rect);
  void Fill(const SDL_FRect& rect);
  void Outline(const SDL_Rect& rect);
  void Outline(const SDL_FRect& rect);
  // Triangles of three corners each, no texture; `pieces` the parts of the
  // screen that change when they do, rectangles of no size left out (none:
  // all the triangles cover).
  void Geometry(const SDL_Vertex* vertices, int nVertices, const std::vector<SDL_Rect>& pieces);

  // The next frame is painted whole: a picture that it copies was painted anew.
  void RepaintAll() { m_bRepaintAll = true; }
  // Paints the frame's calls into the renderer's `viewport` and keeps them.
  void Paint(SDL_Rect viewport);

 private:
  DrawCommand TextureCommand(DRAW kind, SDL_Texture* texture, const SDL_Rect* source) const;
  DrawCommand ColourCommand(DRAW kind) const;
  // A fill or outline; `bFloat` where the rectangle was given in fractions of pixels.
  void RecordShape(DRAW kind, const SDL_FRect& rect, bool bFloat);
  void Record(DrawCommand command);
  // Whether the frame is painted whole; where not, `m_areas` holds where it changed.
  [[nodiscard]] bool IsWhole(SDL_Rect viewport);
  // One call, clipped to `area` as well as its own clip where `area` is given.
  void Replay(const DrawCommand& command, const SDL_Rect* area);
  // `clip` within the viewport; null: all of it.
  void Issue(const DrawCommand& command, const SDL_Rect* clip);
  // False, having drawn nothing, where the renderer must draw the triangles.
  [[nodiscard]] bool FillFlat(const DrawCommand& command, const SDL_Rect* clip);

  SDL_Renderer* m_renderer;
  std::function<SDL_Surface*()> m_pixels;
  SDL_Rect m_viewport{};
  bool m_bRepaintAll = true;
  SDL_Rect m_lastViewport{};
  SDL_Point m_lastOutput{};
  const void* m_lastPixels = nullptr;  // a window's pixels made anew keep nothing
  DrawFrame m_before;
  DrawFrame m_now;
  std::vector<SDL_Rect> m_areas;
};

}  // namespace engine::sdl
