#pragma once

#include <SDL.h>

#include <cstdint>
#include <array>
#include <glm/glm.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/asset_catalogue.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/textures.h"

namespace engine {
class Camera;
class EffectRenderer;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace engine::sdl {

// Draws the 3D view through the scene's active camera: a sky, the ground
// meshes in their own order, the scenery far to near, every moving mesh's
// triangles far to near with flat light, then the effects as billboards. A
// camera that sees cars pass behind the scenery has the scenery sorted with
// the moving meshes instead. Triangles are clipped at the near plane and at
// a band round the screen, so a ground that reaches behind or far beside a
// low camera still shows.
//
// The sky, the ground and the scenery fill the whole screen several times
// over; once the view holds still they are painted into a picture of their
// own and copied each frame until the camera, the screen or one of them
// moves. Drawn as a blend, the world is opaque: it is filled without blending.
// What goes to the screen goes through the frame painter, the moving meshes
// in one batch a part with the pixels of each, so that only the screen round
// the cars that moved is painted again.
class WorldRenderer {
 public:
  // How many times finer a still backdrop is painted before it is scaled down.
  static constexpr int kSmoothScale = 2;

  WorldRenderer(SDL_Renderer& renderer, FramePainter& painter, const AssetCatalogue& catalogue, Textures& textures)
      : m_renderer(&renderer), m_painter(&painter), m_catalogue(&catalogue), m_textures(&textures) {}
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // `size` is the viewport in pixels; `fTime` the engine's time, for
  // effects; `parts` the viewport's rectangles that show (the interface
  // hides the rest), each drawn from the one frame's triangles.
  void Draw(const Scene& scene, glm::ivec2 size, double fTime, const std::vector<SDL_Rect>& parts);

 private:
  struct Triangle {
    SDL_Vertex vertices[3];
    float depth = 0.0F;
    std::uint32_t nMesh = 0;  // which of the frame's meshes it belongs to
  };

  void DrawOpaque(const Scene& scene, glm::ivec2 size, double fTime, const std::vector<SDL_Rect>& parts);
  void DrawSky(glm::ivec2 size);
  void DrawSkyShape(glm::ivec2 size) const;
  void AddMesh(const MeshRenderer& renderer, const Mesh& mesh, const glm::mat4& viewProjection, glm::ivec2 size,
               std::uint32_t nMesh, std::vector<Triangle>& into);
  // Whether the mesh's box may reach into one of `parts` on the screen.
  [[nodiscard]] bool MayShow(const Mesh& mesh, const glm::mat4& transform, glm::ivec2 size,
                             const std::vector<SDL_Rect>& parts);
  void DrawEffect(const EffectRenderer& effect, const glm::mat4& viewProjection, glm::ivec2 size, double fTime);
  void Submit(const std::vector<Triangle>& triangles);
  void Submit(const std::vector<Triangle>& triangles, const SDL_Rect& part);
  // The ground's and the scenery's triangles at `painted` pixels.
  void Gather(const std::vector<const MeshRenderer*>& still, const glm::mat4& viewProjection, glm::ivec2 painted);
  // False where the renderer cannot paint into a picture.
  [[nodiscard]] bool PaintSmoothBackdrop(glm::ivec2 size);
  void DrawBackdrop(glm::ivec2 size, const SDL_Rect& part);
  SDL_Texture* CreatePicture(glm::ivec2 size);
  void SortFarToNear(std::vector<Triangle>& triangles);

  SDL_Renderer* m_renderer;
  FramePainter* m_painter;
  const AssetCatalogue* m_catalogue;
  Textures* m_textures;
  std::unordered_map<std::uint64_t, double> m_effectStarts;  // object id, when it became active
  std::vector<Triangle> m_ground;
  std::vector<Triangle> m_scenery;
  std::vector<Triangle> m_solid;
  std::vector<SDL_Vertex> m_batch;
  std::vector<glm::vec4> m_corners;                  // a mesh's corners in clip space
  std::vector<std::pair<float, std::uint32_t>> m_order;  // depth, place: what the sort moves
  std::vector<Triangle> m_sorted;
  std::unordered_map<const Mesh*, std::array<glm::vec3, 2>> m_boxes;  // each mesh's least and greatest corner
  std::vector<SDL_Rect> m_meshBounds;  // each mesh's pixels in the batch; empty where it has none
  SDL_Texture* m_backdrop = nullptr;
  glm::ivec2 m_backdropSize{0, 0};
  std::vector<float> m_backdropSignature;
  bool m_bBackdropHeld = false;  // the picture shows the view of the signature, painted finer
  Uint32 m_pictureFormat = SDL_PIXELFORMAT_UNKNOWN;
  SDL_Texture* m_sky = nullptr;
  glm::ivec2 m_skySize{0, 0};
};

}  // namespace engine::sdl
