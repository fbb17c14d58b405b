#include "engine/sdl/world_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace engine::sdl {
namespace {

// Unit length, so that its dot product with a unit normal stays between -1 and 1.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.4F, 1.0F, -0.3F));

// A corner before the division by w, so that clipping can still interpolate position and colour in
// a straight line.
struct ClipVertex {
  glm::vec4 clip;
  glm::vec3 colour;
};

// Needs w above zero, which ClipNear ensures. Screen y runs downwards, so it is flipped: at 540 x
// 960 the centre (0, 0) lands on (270, 480) and y = 1 on row 0. Colours lit above 1 are clamped,
// as they would not fit in a byte.
SDL_Vertex ToScreen(const ClipVertex& vertex, glm::ivec2 size) {
  const glm::vec3 ndc = glm::vec3(vertex.clip) / vertex.clip.w;
  const glm::vec3 c = glm::clamp(vertex.colour, 0.0F, 1.0F) * 255.0F;
  return SDL_Vertex{{(ndc.x * 0.5F + 0.5F) * static_cast<float>(size.x), (0.5F - ndc.y * 0.5F) * static_cast<float>(size.y)},
                    {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255},
                    {0.0F, 0.0F}};
}

// The part of a triangle in view: in front of the near plane (w > near) and
// inside a band of three times the screen round it. The band keeps every
// corner handed to the renderer at a sane pixel, which a ground reaching far
// past a low camera's sides would not; the renderer clips the rest itself.
constexpr int kMaxClipped = 8;  // a triangle cut by all five planes

int ClipToView(const std::array<ClipVertex, 3>& in, std::array<ClipVertex, kMaxClipped>& out) {
  constexpr float kNearW = 0.05F;
  constexpr float kBand = 3.0F;
  using Plane = float (*)(const glm::vec4&);  // above 0 inside
  constexpr Plane planes[] = {
      [](const glm::vec4& c) { return c.w - kNearW; },   [](const glm::vec4& c) { return kBand * c.w + c.x; },
      [](const glm::vec4& c) { return kBand * c.w - c.x; }, [](const glm::vec4& c) { return kBand * c.w + c.y; },
      [](const glm::vec4& c) { return kBand * c.w - c.y; }};
  std::array<ClipVertex, kMaxClipped> from;  // written before it is read
  std::copy(in.begin(), in.end(), out.begin());
  int count = 3;
  for (const Plane inside : planes) {
    if (std::all_of(out.begin(), out.begin() + count, [inside](const ClipVertex& v) { return inside(v.clip) > 0.0F; })) {
      continue;
    }
    std::copy(out.begin(), out.begin() + count, from.begin());
    const int before = count;
    count = 0;
    for (int i = 0; i < before; ++i) {
      const ClipVertex& a = from[static_cast<std::size_t>(i)];
      const ClipVertex& b = from[static_cast<std::size_t>((i + 1) % before)];
      const float da = inside(a.clip);
      const float db = inside(b.clip);
      if (da > 0.0F) out[static_cast<std::size_t>(count++)] = a;
      if ((da > 0.0F) != (db > 0.0F)) {
        const float t = da / (da - db);
        out[static_cast<std::size_t>(count++)] = {glm::mix(a.clip, b.clip, t), glm::mix(a.colour, b.colour, t)};
      }
    }
    if (count < 3) return 0;
  }
  return count;
}

// Drawn among the moving meshes, far to near each frame: everything that
// moves, and the scenery where cars may pass behind it as the camera sees it.
bool IsSorted(MeshLayer layer, const Camera& camera) {
  return layer == MeshLayer::Moving || (layer == MeshLayer::Scenery && !camera.IsSceneryBehind());
}

// Objects already marked for destruction are left out even while still active.
bool IsDrawn(const Component& component) {
  return component.IsActiveAndEnabled() && !component.GetGameObject().IsDestroyPending();
}

// The sky's two triangles over the screen, from the top's blue to the horizon's.
std::array<SDL_Vertex, 6> SkyShape(glm::ivec2 size) {
  const auto w = static_cast<float>(size.x);
  const auto h = static_cast<float>(size.y);
  const SDL_Color top{92, 160, 230, 255};
  const SDL_Color horizon{200, 228, 250, 255};
  const SDL_Vertex topLeft{{0, 0}, top, {0, 0}};
  const SDL_Vertex bottomRight{{w, h}, horizon, {0, 0}};
  return {topLeft, {{w, 0}, top, {0, 0}}, bottomRight, topLeft, bottomRight, {{0, h}, horizon, {0, 0}}};
}

// The whole pixels round a triangle, a pixel wider for the rounding.
SDL_Rect PixelsAround(const SDL_FRect& bounds) {
  const int x = static_cast<int>(std::floor(bounds.x)) - 1;
  const int y = static_cast<int>(std::floor(bounds.y)) - 1;
  return {x, y, static_cast<int>(std::ceil(bounds.x + bounds.w)) + 1 - x,
          static_cast<int>(std::ceil(bounds.y + bounds.h)) + 1 - y};
}

}  // namespace

WorldRenderer::~WorldRenderer() {
  if (m_backdrop != nullptr) SDL_DestroyTexture(m_backdrop);
  if (m_sky != nullptr) SDL_DestroyTexture(m_sky);
}

void WorldRenderer::Draw(const Scene& scene, glm::ivec2 size, double fTime, const std::vector<SDL_Rect>& parts) {
  // Every triangle of the world is opaque. Drawn without blending, the
  // software renderer fills it straight into the picture; with blending it
  // fills a scratch picture of the triangle's bounds and blends that in.
  SDL_BlendMode blending = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(m_renderer, &blending);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  DrawOpaque(scene, size, fTime, parts);
  SDL_SetRenderDrawBlendMode(m_renderer, blending);
}

void WorldRenderer::DrawOpaque(const Scene& scene, glm::ivec2 size, double fTime, const std::vector<SDL_Rect>& parts) {
  const Camera* camera = FindActiveCamera(scene);
  if (camera == nullptr || size.x <= 0 || size.y <= 0) {
    DrawSky(size);
    return;
  }
  const glm::mat4 viewProjection =
      camera->ProjectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y)) * camera->ViewMatrix();
  // What the backdrop depends on: the screen, the view, whether the scenery
  // is in it, and every ground and scenery object's pose, tint and mesh.
  std::vector<float> signature{static_cast<float>(size.x), static_cast<float>(size.y),
                               camera->IsSceneryBehind() ? 1.0F : 0.0F};
  const auto addMatrix = [&signature](const glm::mat4& matrix) {
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) signature.push_back(matrix[column][row]);
    }
  };
  addMatrix(viewProjection);
  std::vector<const MeshRenderer*> still;
  m_solid.clear();
  std::uint32_t nMesh = 0;
  scene.ForEach<MeshRenderer>([&](MeshRenderer& mesh) {
    if (!IsDrawn(mesh)) return;
    auto found = m_catalogue->meshes.find(mesh.GetMeshName());
    if (found == m_catalogue->meshes.end()) return;
    if (IsSorted(found->second.layer, *camera)) {
      // A car wholly behind an open panel costs nothing.
      if (MayShow(found->second, viewProjection * mesh.GetGameObject().WorldMatrix(), size, parts)) {
        AddMesh(mesh, found->second, viewProjection, size, nMesh++, m_solid);
      }
      return;
    }
    still.push_back(&mesh);
    addMatrix(mesh.GetGameObject().WorldMatrix());
    signature.insert(signature.end(), {mesh.GetColour().r, mesh.GetColour().g, mesh.GetColour().b,
                                       static_cast<float>(std::hash<std::string>{}(mesh.GetMeshName()) % 1000003U)});
  });
  // A moving view is painted straight into the parts that show, each frame:
  // a picture of it would be thrown away at once. The first frame it holds
  // still, it is painted finer into its picture, scaled down so that the
  // edges of the course come out smooth, and copied from then on.
  if (signature != m_backdropSignature) {
    m_backdropSignature = std::move(signature);
    m_bBackdropHeld = false;
    Gather(still, viewProjection, size);
  } else if (!m_bBackdropHeld) {
    Gather(still, viewProjection, size * kSmoothScale);
    m_bBackdropHeld = PaintSmoothBackdrop(size);
    if (!m_bBackdropHeld) Gather(still, viewProjection, size);
  }
  SortFarToNear(m_solid);

  std::unordered_map<std::uint64_t, double> seen;
  scene.ForEach<EffectRenderer>([&](EffectRenderer& effect) {
    if (!IsDrawn(effect)) return;
    const std::uint64_t id = effect.GetGameObject().GetId();
    auto it = m_effectStarts.find(id);
    seen[id] = it == m_effectStarts.end() ? fTime : it->second;
  });
  // An effect starts again each time its object is switched on.
  m_effectStarts = std::move(seen);
  for (const SDL_Rect& part : parts) {
    SDL_RenderSetClipRect(m_renderer, &part);
    DrawBackdrop(size, part);
    Submit(m_solid, part);
    scene.ForEach<EffectRenderer>([&](EffectRenderer& effect) {
      if (IsDrawn(effect)) DrawEffect(effect, viewProjection, size, fTime);
    });
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

void WorldRenderer::Gather(const std::vector<const MeshRenderer*>& still, const glm::mat4& viewProjection,
                           glm::ivec2 painted) {
  m_ground.clear();
  m_scenery.clear();
  std::uint32_t nMesh = 0;
  // What a view close to the ground leaves behind it or beside it costs nothing.
  const std::vector<SDL_Rect> whole{{0, 0, painted.x, painted.y}};
  for (const MeshRenderer* mesh : still) {
    const Mesh& shape = m_catalogue->meshes.find(mesh->GetMeshName())->second;
    if (!MayShow(shape, viewProjection * mesh->GetGameObject().WorldMatrix(), painted, whole)) continue;
    AddMesh(*mesh, shape, viewProjection, painted, nMesh++, shape.layer == MeshLayer::Ground ? m_ground : m_scenery);
  }
  SortFarToNear(m_scenery);
}

// Painted at several times the screen's size and scaled down with filtering:
// every pixel of the backdrop becomes the mean of the finer ones it covers.
bool WorldRenderer::PaintSmoothBackdrop(glm::ivec2 size) {
  if (m_backdrop == nullptr || m_backdropSize != size) {
    if (m_backdrop != nullptr) SDL_DestroyTexture(m_backdrop);
    m_backdrop = CreatePicture(size);
    m_backdropSize = size;
    if (m_backdrop == nullptr) return false;  // a renderer without targets paints it every frame
  }
  const glm::ivec2 fine = size * kSmoothScale;
  SDL_Texture* large = CreatePicture(fine);
  if (large == nullptr) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
  SDL_Rect viewport;
  SDL_RenderGetViewport(m_renderer, &viewport);
  SDL_SetRenderTarget(m_renderer, large);
  DrawSkyShape(fine);
  Submit(m_ground);
  Submit(m_scenery);
  SDL_SetTextureScaleMode(large, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(m_renderer, m_backdrop);
  SDL_RenderCopy(m_renderer, large, nullptr, nullptr);
  SDL_SetRenderTarget(m_renderer, previous);
  SDL_RenderSetViewport(m_renderer, &viewport);
  SDL_DestroyTexture(large);
  m_painter->RepaintAll();
  return true;
}

// An opaque picture to paint into and copy out without blending, in the
// window's own pixel format where the renderer takes it: the copy is then a
// plain copy of memory, with no pixel converted.
SDL_Texture* WorldRenderer::CreatePicture(glm::ivec2 size) {
  if (m_pictureFormat == SDL_PIXELFORMAT_UNKNOWN) {
    m_pictureFormat = SDL_PIXELFORMAT_ARGB8888;
    const Uint32 window = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(m_renderer));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && SDL_BYTESPERPIXEL(window) == 4) {
      const auto* formats = std::begin(info.texture_formats);
      if (std::find(formats, formats + info.num_texture_formats, window) != formats + info.num_texture_formats) {
        m_pictureFormat = window;
      }
    }
  }
  SDL_Texture* picture = SDL_CreateTexture(m_renderer, m_pictureFormat, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  if (picture != nullptr) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  return picture;
}

void WorldRenderer::DrawBackdrop(glm::ivec2 size, const SDL_Rect& part) {
  if (m_bBackdropHeld) {
    m_painter->Copy(m_backdrop, nullptr, nullptr);
    return;
  }
  DrawSky(size);
  Submit(m_ground, part);
  Submit(m_scenery, part);
}

// Sorted by depth alone, the triangles themselves moved once: a triangle is
// many times the size of its depth and place. Equal depths keep their order.
void WorldRenderer::SortFarToNear(std::vector<Triangle>& triangles) {
  m_order.clear();
  for (std::size_t i = 0; i < triangles.size(); ++i) m_order.emplace_back(triangles[i].depth, static_cast<std::uint32_t>(i));
  std::stable_sort(m_order.begin(), m_order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  m_sorted.clear();
  for (const auto& [depth, place] : m_order) m_sorted.push_back(triangles[place]);
  triangles.swap(m_sorted);
}

// The sky's blend from top to horizon costs a colour per pixel to fill; kept
// in a picture of the screen's size, it is a plain copy.
void WorldRenderer::DrawSky(glm::ivec2 size) {
  if (m_sky == nullptr || m_skySize != size) {
    if (m_sky != nullptr) SDL_DestroyTexture(m_sky);
    m_sky = CreatePicture(size);
    m_skySize = size;
    if (m_sky == nullptr) {
      const std::array<SDL_Vertex, 6> sky = SkyShape(size);
      m_painter->Geometry(sky.data(), static_cast<int>(sky.size()), {});
      return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_SetRenderTarget(m_renderer, m_sky);
    DrawSkyShape(size);
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_RenderSetViewport(m_renderer, &viewport);
    m_painter->RepaintAll();
  }
  m_painter->Copy(m_sky, nullptr, nullptr);
}

void WorldRenderer::DrawSkyShape(glm::ivec2 size) const {
  const std::array<SDL_Vertex, 6> sky = SkyShape(size);
  SDL_RenderGeometry(m_renderer, nullptr, sky.data(), static_cast<int>(sky.size()), nullptr, 0);
}

void WorldRenderer::AddMesh(const MeshRenderer& renderer, const Mesh& mesh, const glm::mat4& viewProjection,
                            glm::ivec2 size, std::uint32_t nMesh, std::vector<Triangle>& into) {
  const glm::mat4 world = renderer.GetGameObject().WorldMatrix();
  const glm::mat4 transform = viewProjection * world;
  const glm::mat3 normalMatrix = glm::mat3(world);
  const glm::vec3 tint = renderer.GetColour();
  // Each corner once, not once for every triangle that shares it.
  m_corners.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) m_corners[i] = transform * glm::vec4(mesh.vertices[i].position, 1.0F);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                              &mesh.vertices[mesh.indices[i + 2]]};
    const glm::vec3 normal = normalMatrix * glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
    const float lengthOfNormal = glm::length(normal);
    // Two-sided light: meshes need not agree on a winding.
    const float light = lengthOfNormal > 0.0F ? 0.72F + 0.38F * std::abs(glm::dot(normal / lengthOfNormal, kLight)) : 1.0F;
    std::array<ClipVertex, 3> corners{};
    for (std::size_t k = 0; k < 3; ++k) {
      corners[k] = {m_corners[mesh.indices[i + k]], v[k]->colour * tint * light};
    }
    std::array<ClipVertex, kMaxClipped> clipped;  // written before it is read
    const int count = ClipToView(corners, clipped);
    for (int k = 1; k + 1 < count; ++k) {
      Triangle triangle;
      const std::size_t index[3] = {0, static_cast<std::size_t>(k), static_cast<std::size_t>(k + 1)};
      float depth = 0.0F;
      for (int j = 0; j < 3; ++j) {
        triangle.vertices[j] = ToScreen(clipped[index[j]], size);
        depth = std::max(depth, clipped[index[j]].clip.w);
      }
      triangle.depth = depth;
      triangle.nMesh = nMesh;
      into.push_back(triangle);
    }
  }
}

void WorldRenderer::Submit(const std::vector<Triangle>& triangles) {
  if (triangles.empty()) return;
  // Clearing keeps the capacity, so the buffer shared by both Submit methods seldom has to grow.
  // All triangles go out in one call, without indices, three vertices each.
  m_batch.clear();
  m_batch.reserve(triangles.size() * 3);
  for (const Triangle& triangle : triangles) m_batch.insert(m_batch.end(), triangle.vertices, triangle.vertices + 3);
  SDL_RenderGeometry(m_renderer, nullptr, m_batch.data(), static_cast<int>(m_batch.size()), nullptr, 0);
}

// Only the triangles that reach into `part`: the software renderer pays for
// every triangle it is handed, seen or not, and behind an open panel most of
// the cars are out of sight. Each mesh's pixels go with them, so that a car
// that moves changes only the screen round it and round where it was.
void WorldRenderer::Submit(const std::vector<Triangle>& triangles, const SDL_Rect& part) {
  m_batch.clear();
  m_meshBounds.clear();
  const SDL_FRect area{static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.w),
                       static_cast<float>(part.h)};
  for (const Triangle& triangle : triangles) {
    const SDL_FPoint& a = triangle.vertices[0].position;
    const SDL_FPoint& b = triangle.vertices[1].position;
    const SDL_FPoint& c = triangle.vertices[2].position;
    const float left = std::min({a.x, b.x, c.x});
    const float top = std::min({a.y, b.y, c.y});
    const SDL_FRect bounds{left, top, std::max({a.x, b.x, c.x}) - left, std::max({a.y, b.y, c.y}) - top};
    if (bounds.x <= area.x + area.w && bounds.x + bounds.w >= area.x && bounds.y <= area.y + area.h &&
        bounds.y + bounds.h >= area.y) {
      m_batch.insert(m_batch.end(), triangle.vertices, triangle.vertices + 3);
      if (triangle.nMesh >= m_meshBounds.size()) m_meshBounds.resize(triangle.nMesh + 1, SDL_Rect{});
      SDL_Rect& pixels = m_meshBounds[triangle.nMesh];
      const SDL_Rect around = PixelsAround(bounds);
      if (pixels.w > 0) {
        SDL_UnionRect(&pixels, &around, &pixels);
      } else {
        pixels = around;
      }
    }
  }
  m_painter->Geometry(m_batch.data(), static_cast<int>(m_batch.size()), m_meshBounds);
}

bool WorldRenderer::MayShow(const Mesh& mesh, const glm::mat4& transform, glm::ivec2 size,
                            const std::vector<SDL_Rect>& parts) {
  auto box = m_boxes.find(&mesh);
  if (box == m_boxes.end()) {
    std::array<glm::vec3, 2> extent{glm::vec3(0.0F), glm::vec3(0.0F)};
    if (!mesh.vertices.empty()) extent = {mesh.vertices.front().position, mesh.vertices.front().position};
    for (const MeshVertex& vertex : mesh.vertices) {
      extent[0] = glm::min(extent[0], vertex.position);
      extent[1] = glm::max(extent[1], vertex.position);
    }
    box = m_boxes.emplace(&mesh, extent).first;
  }
  // The screen round the box's corners holds every triangle of the mesh, as
  // long as none lies behind the eye.
  float left = 0.0F, top = 0.0F, right = 0.0F, bottom = 0.0F;
  for (int k = 0; k < 8; ++k) {
    const glm::vec3 corner((k & 1) != 0 ? box->second[1].x : box->second[0].x,
                           (k & 2) != 0 ? box->second[1].y : box->second[0].y,
                           (k & 4) != 0 ? box->second[1].z : box->second[0].z);
    const glm::vec4 clip = transform * glm::vec4(corner, 1.0F);
    if (!(clip.w > 0.05F)) return true;
    const float x = (clip.x / clip.w * 0.5F + 0.5F) * static_cast<float>(size.x);
    const float y = (0.5F - clip.y / clip.w * 0.5F) * static_cast<float>(size.y);
    if (!std::isfinite(x) || !std::isfinite(y)) return true;
    left = k == 0 ? x : std::min(left, x);
    right = k == 0 ? x : std::max(right, x);
    top = k == 0 ? y : std::min(top, y);
    bottom = k == 0 ? y : std::max(bottom, y);
  }
  // A pixel wider, for the rounding of the corners the triangles get.
  return std::any_of(parts.begin(), parts.end(), [&](const SDL_Rect& part) {
    return left - 1.0F <= static_cast<float>(part.x + part.w) && right + 1.0F >= static_cast<float>(part.x) &&
           top - 1.0F <= static_cast<float>(part.y + part.h) && bottom + 1.0F >= static_cast<float>(part.y);
  });
}

void WorldRenderer::DrawEffect(const EffectRenderer& effect, const glm::mat4& viewProjection, glm::ivec2 size,
                               double fTime) {
  auto style = m_catalogue->effects.find(effect.GetEffectName());
  if (style == m_catalogue->effects.end()) return;
  const EffectStyle& look = style->second;
  const auto start = m_effectStarts.find(effect.GetGameObject().GetId());
  float age = start == m_effectStarts.end() ? 0.0F : static_cast<float>(fTime - start->second);
  const float duration = effect.GetDuration();
  // An effect without a duration plays on in a loop of half a second.
  age = duration > 0.0F ? age : std::fmod(age, 0.5F);
  if (duration > 0.0F && age > duration) return;
  const float life = duration > 0.0F ? duration : 0.5F;
  const Textures::Entry& picture = m_textures->Get(look.picture);
  if (picture.texture == nullptr) return;
  const glm::mat4 world = effect.GetGameObject().WorldMatrix();
  const glm::vec3 origin(world[3]);
  SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture.texture, static_cast<Uint8>(255.0F * glm::clamp(1.5F * (1.0F - age / life), 0.0F, 1.0F)));
  for (int i = 0; i < look.count; ++i) {
    const float angle = 2.399963F * static_cast<float>(i);  // spread evenly by the golden angle
    const float reach = 0.6F + 0.4F * std::fmod(0.618034F * static_cast<float>(i), 1.0F);
    const glm::vec3 outwards(std::cos(angle) * reach, 0.0F, std::sin(angle) * reach);
    const glm::vec3 at = origin + outwards * look.spread * age +
                         glm::vec3(0.0F, look.rise * age - 0.5F * look.gravity * age * age, 0.0F);
    const glm::vec4 clip = viewProjection * glm::vec4(at, 1.0F);
    if (clip.w <= 0.05F) continue;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const float pixels = look.size * viewProjection[1][1] / clip.w * 0.5F * static_cast<float>(size.y);
    const SDL_FRect target{(ndc.x * 0.5F + 0.5F) * static_cast<float>(size.x) - 0.5F * pixels,
                           (0.5F - ndc.y * 0.5F) * static_cast<float>(size.y) - 0.5F * pixels, pixels, pixels};
    m_painter->Copy(picture.texture, nullptr, target);
  }
}

}  // namespace engine::sdl
