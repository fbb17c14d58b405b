#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/render/asset_manifest.h"

namespace engine {

// A picture of the interface atlas: straight (not premultiplied) RGBA, rows
// from the top. A border above 0 marks a panel that stretches by its middle:
// the corners keep their size, the edges stretch along one axis.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
  int border = 0;
};

// A shape of the 3D view: triangles with a colour per vertex, in the object's
// local units (+z forward, +y up).
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 colour;
};
// How a mesh takes part in the drawing order.
enum class MeshLayer {
  // Flat under everything else (ground, road): drawn first, in its own
  // triangle order.
  Ground,
  // Stands still, and nothing that moves passes behind it as the game camera
  // sees it (trees, stands): drawn next, far to near among itself.
  Scenery,
  // Everything else: sorted far to near with the rest every frame.
  Moving,
};
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  MeshLayer layer = MeshLayer::Moving;
};

// How the renderer plays a named effect: billboards of a picture that burst
// out from the object and fall (coins) or stream behind it (a flame).
struct EffectStyle {
  std::string picture;
  int count = 8;
  float size = 6.0F;       // world units
  float spread = 10.0F;    // world units per second, outwards
  float rise = 20.0F;      // world units per second, upwards at the start
  float gravity = 40.0F;   // world units per second squared
};

// Sound as 16-bit mono samples.
struct PcmClip {
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;
};

// Everything a back end can show and play, by name.
struct AssetCatalogue {
  std::map<std::string, Picture, std::less<>> pictures;
  std::map<std::string, Mesh, std::less<>> meshes;
  std::map<std::string, EffectStyle, std::less<>> effects;
  std::map<std::string, PcmClip, std::less<>> clips;  // by resource path, "Sound/snd_goal"

  AssetManifest Manifest() const;
};

}  // namespace engine
