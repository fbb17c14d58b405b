#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/sdl/draw_frame.h"
#include "engine/sdl/frame_painter.h"

namespace engine::sdl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

MATCHER_P4(IsRect, x, y, w, h, "") { return arg.x == x && arg.y == y && arg.w == w && arg.h == h; }

constexpr SDL_Rect kScreen{0, 0, 200, 100};

DrawCommand Fill(SDL_Rect rect) {
  DrawCommand command;
  command.kind = DRAW::e_FILL;
  command.target = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                    static_cast<float>(rect.h)};
  command.bounds = CommandBounds(command, {});
  return command;
}

DrawFrame FrameOf(std::vector<DrawCommand> commands) {
  DrawFrame frame;
  frame.commands = std::move(commands);
  return frame;
}

std::vector<SDL_Rect> Changed(const DrawFrame& before, const DrawFrame& now) {
  std::vector<SDL_Rect> areas;
  FindChangedAreas(before, now, kScreen, areas);
  return areas;
}

// A fill's bounds are its rectangle a pixel wider all round.
TEST(ChangedAreasTest, AreWhereCommandsDifferOrChangePlace) {
  const DrawCommand sky = Fill({0, 0, 200, 100});
  const DrawCommand left = Fill({10, 10, 20, 20});
  const DrawCommand right = Fill({150, 10, 20, 20});
  const DrawCommand moved = Fill({160, 10, 20, 20});
  EXPECT_THAT(Changed(FrameOf({sky, left, right}), FrameOf({sky, left, right})), IsEmpty());
  // Moved: where it was and where it is, joined as they overlap.
  EXPECT_THAT(Changed(FrameOf({sky, left, right}), FrameOf({sky, left, moved})), ElementsAre(IsRect(149, 9, 32, 22)));
  // Gone, and new, each change the pixels under them.
  EXPECT_THAT(Changed(FrameOf({sky, left, right}), FrameOf({sky, right})), ElementsAre(IsRect(9, 9, 22, 22)));
  EXPECT_THAT(Changed(FrameOf({sky, right}), FrameOf({sky, left, right})), ElementsAre(IsRect(9, 9, 22, 22)));
  // Drawn in the other order, the one that was over is now under.
  EXPECT_THAT(Changed(FrameOf({sky, left, right}), FrameOf({sky, right, left})), ElementsAre(IsRect(9, 9, 22, 22)));
  // A colour of its own is another command.
  DrawCommand red = left;
  red.colour = {255, 0, 0, 255};
  EXPECT_THAT(Changed(FrameOf({sky, left}), FrameOf({sky, red})), ElementsAre(IsRect(9, 9, 22, 22)));
  // Only what lies on the screen.
  EXPECT_THAT(Changed(FrameOf({sky}), FrameOf({sky, Fill({190, 90, 40, 40})})), ElementsAre(IsRect(189, 89, 11, 11)));
}

// Cars in one batch of triangles: only the pieces round them change, not the
// whole stretch of screen between them.
TEST(ChangedAreasTest, OfABatchOfTrianglesAreItsPieces) {
  const auto batch = [](float x) {
    DrawFrame frame;
    for (const float left : {10.0F, x}) {
      for (const SDL_FPoint corner : {SDL_FPoint{left, 10.0F}, SDL_FPoint{left + 10.0F, 10.0F}, SDL_FPoint{left, 20.0F}}) {
        frame.vertices.push_back({corner, {255, 255, 255, 255}, {0.0F, 0.0F}});
      }
      frame.pieces.push_back({static_cast<int>(left), 10, 10, 10});
    }
    DrawCommand command;
    command.kind = DRAW::e_GEOMETRY;
    command.nVertices = 6;
    command.nPieces = 2;
    command.bounds = CommandBounds(command, frame.vertices);
    frame.commands.push_back(command);
    return frame;
  };
  EXPECT_THAT(batch(150.0F).commands.front().bounds, IsRect(9, 9, 152, 12));
  EXPECT_THAT(Changed(batch(150.0F), batch(150.0F)), IsEmpty());
  EXPECT_THAT(Changed(batch(150.0F), batch(170.0F)),
              UnorderedElementsAre(IsRect(10, 10, 10, 10), IsRect(150, 10, 10, 10), IsRect(170, 10, 10, 10)));
}

TEST(ChangedAreasTest, AreasJoinWhereTheyOverlapOrNearlyTouch) {
  std::vector<SDL_Rect> areas;
  AddArea(areas, {0, 0, 10, 10});
  AddArea(areas, {100, 0, 10, 10});
  AddArea(areas, {0, 0, 0, 10});  // no size: nothing
  EXPECT_THAT(areas, UnorderedElementsAre(IsRect(0, 0, 10, 10), IsRect(100, 0, 10, 10)));
  AddArea(areas, {14, 0, 10, 10});  // four pixels off the first
  EXPECT_THAT(areas, UnorderedElementsAre(IsRect(0, 0, 24, 10), IsRect(100, 0, 10, 10)));
  // One that reaches both joins all three, and the result reaches no other.
  AddArea(areas, {20, 5, 85, 2});
  EXPECT_THAT(areas, ElementsAre(IsRect(0, 0, 110, 10)));
}

// Two software renderers over pictures of their own, the one painting only
// what changed, the other every frame whole: each frame must come out alike.
class FramePainterTest : public ::testing::Test {
 protected:
  struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* badge = nullptr;  // a square with a clear corner and a half-clear band
    std::unique_ptr<FramePainter> painter;

    explicit Canvas(bool bKeepsPixels) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kScreen.w, kScreen.h, 32, SDL_PIXELFORMAT_RGB888);
      renderer = SDL_CreateSoftwareRenderer(surface);
      std::vector<Uint32> picture(16 * 16, 0xFF2080E0U);
      for (int i = 0; i < 16; ++i) {
        picture[static_cast<std::size_t>(i)] = 0x80FFFFFFU;
        picture[static_cast<std::size_t>(i * 16 + 15)] = 0x00000000U;
      }
      badge = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
      SDL_UpdateTexture(badge, nullptr, picture.data(), 16 * 4);
      SDL_SetTextureBlendMode(badge, SDL_BLENDMODE_BLEND);
      std::function<SDL_Surface*()> pixels;
      if (bKeepsPixels) pixels = [this] { return surface; };
      painter = std::make_unique<FramePainter>(*renderer, std::move(pixels));
    }
    ~Canvas() {
      painter.reset();
      SDL_DestroyTexture(badge);
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
  };

  // One frame, drawn by `draw` on both and painted.
  void Frame(const std::function<void(Canvas&)>& draw) {
    for (Canvas* canvas : {&kept, &whole}) {
      SDL_SetRenderDrawBlendMode(canvas->renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(canvas->renderer, 30, 90, 40, 255);
      canvas->painter->Fill(kScreen);
      SDL_SetRenderDrawBlendMode(canvas->renderer, SDL_BLENDMODE_BLEND);
      draw(*canvas);
      canvas->painter->Paint(kScreen);
      SDL_RenderFlush(canvas->renderer);
    }
  }

  bool IsAlike() const {
    const auto bytes = static_cast<std::size_t>(kept.surface->pitch * kept.surface->h);
    return std::memcmp(kept.surface->pixels, whole.surface->pixels, bytes) == 0;
  }

  static void Car(Canvas& canvas, float x) {
    const SDL_Vertex corners[3] = {
        {{x, 40.0F}, {200, 20, 20, 255}, {0, 0}}, {{x + 20.0F, 45.0F}, {200, 20, 20, 255}, {0, 0}},
        {{x + 5.0F, 60.0F}, {90, 10, 10, 255}, {0, 0}}};
    const SDL_Rect around{static_cast<int>(x) - 1, 39, 23, 23};
    SDL_SetRenderDrawBlendMode(canvas.renderer, SDL_BLENDMODE_NONE);
    canvas.painter->Geometry(corners, 3, {around});
    SDL_SetRenderDrawBlendMode(canvas.renderer, SDL_BLENDMODE_BLEND);
  }

  static void Badge(Canvas& canvas, int x, Uint8 alpha) {
    SDL_SetTextureAlphaMod(canvas.badge, alpha);
    const SDL_Rect at{x, 44, 16, 16};
    canvas.painter->Copy(canvas.badge, nullptr, &at);
  }

  Canvas kept{true};
  Canvas whole{false};
};

TEST_F(FramePainterTest, PaintsEachFrameAsAWholeRepaintWould) {
  const std::vector<std::function<void(Canvas&)>> frames = {
      [](Canvas& c) { Car(c, 10.0F), Badge(c, 30, 255); },
      [](Canvas& c) { Car(c, 10.0F), Badge(c, 30, 255); },   // held still
      [](Canvas& c) { Car(c, 25.0F), Badge(c, 30, 255); },   // the car passes under the badge
      [](Canvas& c) { Badge(c, 30, 255), Car(c, 25.0F); },   // and now over it
      [](Canvas& c) { Badge(c, 30, 128), Car(c, 90.0F); },   // fainter, the car far on
      [](Canvas& c) {
        SDL_Rect clip{0, 0, 35, 100};
        SDL_RenderSetClipRect(c.renderer, &clip);
        Badge(c, 30, 128);
        SDL_RenderSetClipRect(c.renderer, nullptr);
        c.painter->CopyTurned(c.badge, {120, 20, 16, 16}, 30.0);
      },
      [](Canvas& c) { c.painter->CopyTurned(c.badge, {120, 20, 16, 16}, 45.0); },
      [](Canvas& c) {
        SDL_SetRenderDrawColor(c.renderer, 255, 255, 255, 160);
        c.painter->Outline(SDL_FRect{60.5F, 10.5F, 30.0F, 20.0F});
        c.painter->Fill(SDL_FRect{150.25F, 70.5F, 12.5F, 8.0F});
      },
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Frame(frames[i]);
    EXPECT_TRUE(IsAlike()) << "frame " << i;
  }
}

// The texture's owner sets only what it changes; painting leaves the
// texture's state as the owner last set it.
TEST_F(FramePainterTest, LeavesTheTexturesStateAsItsOwnerSetIt) {
  Frame([](Canvas& c) {
    Badge(c, 30, 100);
    SDL_SetTextureColorMod(c.badge, 10, 20, 30);
    SDL_SetTextureAlphaMod(c.badge, 200);
    SDL_SetTextureBlendMode(c.badge, SDL_BLENDMODE_NONE);
  });
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  Uint8 a = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(kept.badge, &r, &g, &b);
  SDL_GetTextureAlphaMod(kept.badge, &a);
  SDL_GetTextureBlendMode(kept.badge, &blend);
  EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({10, 20, 30, 200}));
  EXPECT_EQ(blend, SDL_BLENDMODE_NONE);
}

// A picture that a frame copies may be painted anew under the same texture:
// the frame after is painted whole.
TEST_F(FramePainterTest, RepaintsWholeAfterAPictureIsPaintedAnew) {
  Frame([](Canvas& c) { Badge(c, 30, 255); });
  for (Canvas* canvas : {&kept, &whole}) {
    std::vector<Uint32> pixels(16 * 16, 0xFFFFD000U);
    SDL_UpdateTexture(canvas->badge, nullptr, pixels.data(), 16 * 4);
  }
  kept.painter->RepaintAll();
  Frame([](Canvas& c) { Badge(c, 30, 255); });
  EXPECT_TRUE(IsAlike());
}

}  // namespace
}  // namespace engine::sdl
