/*
 * Holds back a frame's drawing calls as commands and issues them in Paint, over the whole viewport
 * or only where the frame changed. The public calls read the state of the renderer and the texture
 * at that moment and pass a command to Record, which adds the clip and the bounds. Paint asks
 * IsWhole, which compares m_now with m_before, then sends commands through Replay and Issue, with
 * FillFlat writing triangles straight into the pixels where it can. Commands keep texture
 * pointers, so a texture must outlive the Paint that replays it.
 */
#include "engine/sdl/frame_painter.h"

#include "engine/sdl/triangle_fill.h"

namespace engine::sdl {
namespace {

// More areas than this, or more than this share of the screen, and the frame
// is painted whole: each area costs every command that meets it a call.
constexpr std::size_t kMostAreas = 24;
// On a viewport of 1000 by 1000, changed areas of 600000 pixels in total are still painted area by
// area; one pixel more and the frame is painted whole.
constexpr long kMostPercent = 60;

SDL_FRect ToFloat(const SDL_Rect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w), static_cast<float>(rect.h)};
}

// Cuts fractions off. Targets that came in as whole rectangles went through ToFloat and come back
// unchanged; for those given in fractions Issue uses the float target instead.
SDL_Rect ToWhole(const SDL_FRect& rect) {
  return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
}

long Size(const SDL_Rect& rect) { return static_cast<long>(rect.w) * rect.h; }

}  // namespace

// Copies the source rectangle and the texture's state by value, since the caller may change both
// before Paint runs. One texture can thus be recorded twice in a frame with different tints.
DrawCommand FramePainter::TextureCommand(DRAW kind, SDL_Texture* texture, const SDL_Rect* source) const {
  DrawCommand command;
  command.kind = kind;
  command.texture = texture;
  command.bSource = source != nullptr;
  if (source != nullptr) command.source = *source;
  SDL_GetTextureColorMod(texture, &command.colour.r, &command.colour.g, &command.colour.b);
  SDL_GetTextureAlphaMod(texture, &command.colour.a);
  SDL_GetTextureBlendMode(texture, &command.blend);
  return command;
}

DrawCommand FramePainter::ColourCommand(DRAW kind) const {
  DrawCommand command;
  command.kind = kind;
  SDL_GetRenderDrawColor(m_renderer, &command.colour.r, &command.colour.g, &command.colour.b, &command.colour.a);
  SDL_GetRenderDrawBlendMode(m_renderer, &command.blend);
  return command;
}

void FramePainter::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target) {
  DrawCommand command = TextureCommand(DRAW::e_COPY, texture, source);
  SDL_Rect whole;
  // Drawing coordinates count from the viewport's corner, so the whole viewport is its size at the
  // origin, not its place in the window.
  if (target == nullptr) {
    SDL_RenderGetViewport(m_renderer, &whole);
    whole.x = 0;
    whole.y = 0;
    target = &whole;
  }
  command.target = ToFloat(*target);
  Record(command);
}

void FramePainter::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) {
  DrawCommand command = TextureCommand(DRAW::e_COPY, texture, source);
  command.bFloat = true;
  command.target = target;
  Record(command);
}

void FramePainter::CopyTurned(SDL_Texture* texture, const SDL_Rect& target, double fAngle) {
  DrawCommand command = TextureCommand(DRAW::e_COPY_TURNED, texture, nullptr);
  command.target = ToFloat(target);
  command.fAngle = fAngle;
  Record(command);
}

void FramePainter::Fill(const SDL_Rect& rect) { RecordShape(DRAW::e_FILL, ToFloat(rect), false); }

void FramePainter::Fill(const SDL_FRect& rect) { RecordShape(DRAW::e_FILL, rect, true); }

void FramePainter::Outline(const SDL_Rect& rect) { RecordShape(DRAW::e_OUTLINE, ToFloat(rect), false); }

void FramePainter::Outline(const SDL_FRect& rect) { RecordShape(DRAW::e_OUTLINE, rect, true); }

void FramePainter::RecordShape(DRAW kind, const SDL_FRect& rect, bool bFloat) {
  DrawCommand command = ColourCommand(kind);
  command.bFloat = bFloat;
  command.target = rect;
  Record(command);
}

void FramePainter::Geometry(const SDL_Vertex* vertices, int nVertices, const std::vector<SDL_Rect>& pieces) {
  if (nVertices < 3) return;
  DrawCommand command = ColourCommand(DRAW::e_GEOMETRY);
  // An index, not a pointer: later calls append to the same vector, which may move its storage.
  command.nFirstVertex = static_cast<int>(m_now.vertices.size());
  command.nVertices = nVertices;
  m_now.vertices.insert(m_now.vertices.end(), vertices, vertices + nVertices);
  command.bFlat = IsFlat(vertices, nVertices);
  command.nFirstPiece = static_cast<int>(m_now.pieces.size());
  for (const SDL_Rect& piece : pieces) {
    if (piece.w > 0 && piece.h > 0) m_now.pieces.push_back(piece);
  }
  // Counted after the empty rectangles were passed over. With 10 pieces already stored and three
  // given, one of them empty, the first piece is 10 and the count 2.
  command.nPieces = static_cast<int>(m_now.pieces.size()) - command.nFirstPiece;
  Record(command);
}

void FramePainter::Record(DrawCommand command) {
  // A blend at no alpha leaves every pixel as it was, yet costs the software
  // renderer a blend of each: a curtain faded out over the whole screen. (The
  // triangles take their colours from their corners.)
  if (command.kind != DRAW::e_GEOMETRY && command.blend == SDL_BLENDMODE_BLEND && command.colour.a == 0) return;
  command.bClip = SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE;
  if (command.bClip) SDL_RenderGetClipRect(m_renderer, &command.clip);
  command.bounds = CommandBounds(command, m_now.vertices);
  // A command that shows nothing is dropped, and so are the corners and pieces Geometry has just
  // appended for it. They are still the tail of their vectors, so cutting back to the first index
  // removes exactly them; this needs Record to run straight after the appending.
  if (command.bounds.w <= 0 || command.bounds.h <= 0) {
    if (command.nVertices > 0) m_now.vertices.resize(static_cast<std::size_t>(command.nFirstVertex));
    if (command.nPieces > 0) m_now.pieces.resize(static_cast<std::size_t>(command.nFirstPiece));
    return;
  }
  m_now.commands.push_back(command);
}

bool FramePainter::IsWhole(SDL_Rect viewport) {
  SDL_Point output{};
  SDL_GetRendererOutputSize(m_renderer, &output.x, &output.y);
  SDL_Surface* surface = m_pixels ? m_pixels() : nullptr;
  const void* pixels = surface != nullptr ? surface->pixels : nullptr;
  const bool moved = SDL_RectEquals(&viewport, &m_lastViewport) != SDL_TRUE || output.x != m_lastOutput.x ||
                     output.y != m_lastOutput.y || pixels != m_lastPixels;
  // Stored before any return, so the next frame is compared with this one even when this one is
  // painted whole.
  m_lastViewport = viewport;
  m_lastOutput = output;
  m_lastPixels = pixels;
  if (!m_pixels || m_bRepaintAll || moved) return true;
  // Commands are recorded relative to the viewport, so the changed areas are sought in a rectangle
  // at the origin too.
  const SDL_Rect screen{0, 0, viewport.w, viewport.h};
  FindChangedAreas(m_before, m_now, screen, m_areas);
  long changed = 0;
  for (const SDL_Rect& area : m_areas) changed += Size(area);
  return m_areas.size() > kMostAreas || changed * 100 > Size(screen) * kMostPercent;
}

// Replaying changes the renderer's draw colour and blend mode, so both are saved here and put back
// at the end. The clip is switched off afterwards, not restored.
void FramePainter::Paint(SDL_Rect viewport) {
  SDL_Color colour;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawColor(m_renderer, &colour.r, &colour.g, &colour.b, &colour.a);
  SDL_GetRenderDrawBlendMode(m_renderer, &blend);
  // Set before any replay: FillFlat needs the viewport's place to find its pixels in the surface.
  m_viewport = viewport;
  if (IsWhole(viewport)) {
    for (const DrawCommand& command : m_now.commands) Replay(command, nullptr);
  } else {
    // Within an area the commands run in recorded order, so what lies on top stays on top. A
    // command that meets two areas is issued twice, clipped to each.
    for (const SDL_Rect& area : m_areas) {
      for (const DrawCommand& command : m_now.commands) Replay(command, &area);
    }
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_SetRenderDrawBlendMode(m_renderer, blend);
  // This frame becomes the one the next is compared with, and the older one is emptied for new
  // recording. A RepaintAll request is used up by this one Paint.
  std::swap(m_before, m_now);
  m_now.Clear();
  m_bRepaintAll = false;
}

void FramePainter::Replay(const DrawCommand& command, const SDL_Rect* area) {
  SDL_Rect clip;
  const SDL_Rect* shown = command.bClip ? &command.clip : nullptr;
  if (area != nullptr) {
    if (SDL_HasIntersection(&command.bounds, area) != SDL_TRUE) return;
    // The command's own clip still holds inside an area, so the two are intersected; where they do
    // not meet there is nothing to draw.
    if (command.bClip && SDL_IntersectRect(&command.clip, area, &clip) != SDL_TRUE) return;
    if (!command.bClip) clip = *area;
    shown = &clip;
  }
  // Set for every command, null included, since the command before may have left a clip of its
  // own.
  SDL_RenderSetClipRect(m_renderer, shown);
  if (command.texture == nullptr) {
    SDL_SetRenderDrawColor(m_renderer, command.colour.r, command.colour.g, command.colour.b, command.colour.a);
    SDL_SetRenderDrawBlendMode(m_renderer, command.blend);
    Issue(command, shown);
    return;
  }
  // The texture's own state goes back as it was: its owner sets only what it changes.
  SDL_Color was;
  SDL_BlendMode wasBlend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(command.texture, &was.r, &was.g, &was.b);
  SDL_GetTextureAlphaMod(command.texture, &was.a);
  SDL_GetTextureBlendMode(command.texture, &wasBlend);
  SDL_SetTextureColorMod(command.texture, command.colour.r, command.colour.g, command.colour.b);
  SDL_SetTextureAlphaMod(command.texture, command.colour.a);
  SDL_SetTextureBlendMode(command.texture, command.blend);
  Issue(command, shown);
  SDL_SetTextureColorMod(command.texture, was.r, was.g, was.b);
  SDL_SetTextureAlphaMod(command.texture, was.a);
  SDL_SetTextureBlendMode(command.texture, wasBlend);
}

void FramePainter::Issue(const DrawCommand& command, const SDL_Rect* clip) {
  const SDL_Rect* source = command.bSource ? &command.source : nullptr;
  const SDL_Rect whole = ToWhole(command.target);
  switch (command.kind) {
    case DRAW::e_COPY:
      if (command.bFloat) {
        SDL_RenderCopyF(m_renderer, command.texture, source, &command.target);
      } else {
        SDL_RenderCopy(m_renderer, command.texture, source, &whole);
      }
      break;
    case DRAW::e_COPY_TURNED:
      SDL_RenderCopyEx(m_renderer, command.texture, source, &whole, command.fAngle, nullptr, SDL_FLIP_NONE);
      break;
    case DRAW::e_FILL:
      if (command.bFloat) {
        SDL_RenderFillRectF(m_renderer, &command.target);
      } else {
        SDL_RenderFillRect(m_renderer, &whole);
      }
      break;
    case DRAW::e_OUTLINE:
      if (command.bFloat) {
        SDL_RenderDrawRectF(m_renderer, &command.target);
      } else {
        SDL_RenderDrawRect(m_renderer, &whole);
      }
      break;
    case DRAW::e_GEOMETRY:
      // FillFlat answers false only before it has drawn anything, so the triangles are never drawn
      // by both.
      if (!FillFlat(command, clip)) {
        SDL_RenderGeometry(m_renderer, nullptr, m_now.vertices.data() + command.nFirstVertex, command.nVertices, nullptr,
                           0);
      }
      break;
  }
}

bool FramePainter::FillFlat(const DrawCommand& command, const SDL_Rect* clip) {
  const SDL_Vertex* corners = m_now.vertices.data() + command.nFirstVertex;
  // The fill overwrites pixels, so it is kept to triangles of one colour that do not blend, and to
  // surfaces of four bytes a pixel that need no lock.
  if (!m_pixels || command.blend != SDL_BLENDMODE_NONE || !command.bFlat) return false;
  SDL_Surface* surface = m_pixels();
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
  // What the renderer holds queued lies under the triangles.
  SDL_RenderFlush(m_renderer);
  const SDL_Rect viewport{0, 0, m_viewport.w, m_viewport.h};
  SDL_Rect area = viewport;
  // True although nothing is drawn: a clip outside the viewport leaves nothing for the renderer to
  // do either.
  if (clip != nullptr && SDL_IntersectRect(clip, &viewport, &area) != SDL_TRUE) return true;
  // From viewport to surface coordinates: with the viewport at x 100, a clip starting at 20 starts
  // at 120 in the surface. The corners stay relative to the viewport, so its origin is passed
  // along with them.
  area.x += m_viewport.x;
  area.y += m_viewport.y;
  FillFlatTriangles({surface, {m_viewport.x, m_viewport.y}, area}, corners, command.nVertices);
  return true;
}

}  // namespace engine::sdl
