#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "engine/sdl/triangle_fill.h"

namespace engine::sdl {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

struct Case {
  const char* what;
  SDL_Rect viewport;  // where the renderer draws in the surface
  SDL_Rect clip;      // within the viewport; of no size: none
  float fReach;       // corners as far as this beyond the viewport
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// Random triangles of one colour each, some thin, some past the edges, filled
// by the software renderer and by our own fill: the same pixels, each.
class TriangleFillTest : public ::testing::TestWithParam<Case> {};

TEST_P(TriangleFillTest, FillsThePixelsTheSoftwareRendererFills) {
  const Case& c = GetParam();
  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* filled = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(expected, nullptr, 0x00102030U);
  SDL_FillRect(filled, nullptr, 0x00102030U);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
  SDL_RenderSetViewport(renderer, &c.viewport);
  const bool clipped = c.clip.w > 0;
  if (clipped) SDL_RenderSetClipRect(renderer, &c.clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-c.fReach, static_cast<float>(c.viewport.w) + c.fReach);
  std::uniform_real_distribution<float> y(-c.fReach, static_cast<float>(c.viewport.h) + c.fReach);
  std::uniform_int_distribution<int> channel(0, 255);
  std::vector<SDL_Vertex> vertices;
  for (int t = 0; t < 400; ++t) {
    const SDL_Color colour{static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                           static_cast<Uint8>(channel(random)), 255};
    const SDL_FPoint a{x(random), y(random)};
    // Every fourth a sliver along a row or a column, where the edge rules show.
    const bool sliver = t % 4 == 0;
    const SDL_FPoint b = sliver ? SDL_FPoint{x(random), a.y} : SDL_FPoint{x(random), y(random)};
    const SDL_FPoint d = sliver ? SDL_FPoint{a.x + 1.0F, y(random)} : SDL_FPoint{x(random), y(random)};
    for (const SDL_FPoint& p : {a, b, d}) vertices.push_back({p, colour, {0.0F, 0.0F}});
  }
  // One at a time: the renderer reads two triangles that make a rectangle as a fill of it.
  for (std::size_t i = 0; i < vertices.size(); i += 3) SDL_RenderGeometry(renderer, nullptr, &vertices[i], 3, nullptr, 0);
  SDL_RenderFlush(renderer);

  ASSERT_TRUE(IsFlat(vertices.data(), static_cast<int>(vertices.size())));
  const SDL_Rect inViewport{0, 0, c.viewport.w, c.viewport.h};
  SDL_Rect clip = clipped ? c.clip : inViewport;
  SDL_IntersectRect(&clip, &inViewport, &clip);
  clip.x += c.viewport.x;
  clip.y += c.viewport.y;
  FillFlatTriangles({filled, {c.viewport.x, c.viewport.y}, clip}, vertices.data(), static_cast<int>(vertices.size()));

  int differing = 0;
  for (int row = 0; row < kHeight; ++row) {
    const auto* e = static_cast<const Uint32*>(expected->pixels) + row * expected->pitch / 4;
    const auto* f = static_cast<const Uint32*>(filled->pixels) + row * filled->pitch / 4;
    for (int column = 0; column < kWidth; ++column) differing += e[column] != f[column] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << c.what;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(filled);
  SDL_FreeSurface(expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleFillTest,
    ::testing::Values(Case{"inside", {0, 0, kWidth, kHeight}, {}, 0.0F},
                      Case{"past the edges", {0, 0, kWidth, kHeight}, {}, 60.0F},
                      Case{"clipped", {0, 0, kWidth, kHeight}, {20, 10, 50, 40}, 30.0F},
                      Case{"in a viewport", {15, 8, 80, 70}, {}, 30.0F},
                      Case{"clipped in a viewport", {15, 8, 80, 70}, {5, 5, 100, 30}, 30.0F}));

TEST(FlatTrianglesTest, AreThoseOfOneColourAtEveryCorner) {
  const SDL_Vertex corners[3] = {{{0.0F, 0.0F}, {255, 0, 0, 255}, {0.0F, 0.0F}},
                                 {{9.0F, 0.0F}, {255, 0, 0, 255}, {0.0F, 0.0F}},
                                 {{0.0F, 9.0F}, {250, 0, 0, 255}, {0.0F, 0.0F}}};
  EXPECT_FALSE(IsFlat(corners, 3));
  EXPECT_TRUE(IsFlat(corners, 2));  // no whole triangle
}

}  // namespace
}  // namespace engine::sdl
