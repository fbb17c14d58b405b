// A frame's drawing kept as a list of commands, and what changed between two
// such frames: the screen's areas where they may paint other pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

enum class DRAW : std::uint8_t { e_COPY, e_COPY_TURNED, e_FILL, e_OUTLINE, e_GEOMETRY };

// One drawing call with every state it depends on: the texture's colour and
// alpha modulation (or the draw colour), the blend mode and the clip.
struct DrawCommand {
  DRAW kind = DRAW::e_COPY;
  bool bFloat = false;  // the target was given in fractions of pixels
  bool bSource = false;
  bool bClip = false;
  bool bFlat = false;  // triangles of one colour each
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_Color colour{255, 255, 255, 255};
  SDL_Texture* texture = nullptr;
  SDL_Rect source{};
  SDL_FRect target{};
  double fAngle = 0.0;
  SDL_Rect clip{};
  int nFirstVertex = 0;
  int nVertices = 0;
  // The parts of the bounds that change when the command does (the meshes
  // of one batch of triangles); none: the whole bounds.
  int nFirstPiece = 0;
  int nPieces = 0;
  SDL_Rect bounds{};  // every pixel the command may change
};

struct DrawFrame {
  std::vector<DrawCommand> commands;
  std::vector<SDL_Vertex> vertices;  // the geometry commands' corners
  std::vector<SDL_Rect> pieces;

  void Clear() {
    commands.clear();
    vertices.clear();
    pieces.clear();
  }
};

// Whether two commands paint the same pixels over the same picture.
[[nodiscard]] bool IsSame(const DrawFrame& a, const DrawCommand& x, const DrawFrame& b, const DrawCommand& y);

// The pixels a command may change: its target (turned, or the corners' hull)
// widened by a pixel for the rounding of fractions, within its clip.
[[nodiscard]] SDL_Rect CommandBounds(const DrawCommand& command, const std::vector<SDL_Vertex>& vertices);

// Where `now` may differ from `before` within `screen`: the bounds of every
// command that the other frame does not draw in the same order, joined into
// few rectangles. Where every command that covers a pixel is drawn in both,
// alike and in the same order, the pixel comes out the same.
void FindChangedAreas(const DrawFrame& before, const DrawFrame& now, SDL_Rect screen, std::vector<SDL_Rect>& areas);

// Adds `area` to `areas`, joined with those it overlaps or nearly touches, so
// that the areas never overlap and stay few.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area);

}  // namespace engine::sdl
