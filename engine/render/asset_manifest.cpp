/*
 * Gathers the names that a scene and its resources ask for and finds those another manifest lacks.
 * They are kept as a set of kind and name pairs, so repeated uses count once, while one name under
 * two kinds stays two entries.
 */
#include "engine/render/asset_manifest.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Clip:
      return "clip";
    case AssetKind::Mesh:
      return "mesh";
    case AssetKind::Effect:
      return "effect";
    case AssetKind::Resource:
      return "resource";
  }
  return "asset";
}

std::vector<std::string> AssetManifest::MissingFrom(const AssetManifest& used) const {
  std::vector<std::string> missing;
  // The set is sorted by kind, then name, so the same two manifests give the same lines in the
  // same order.
  for (const auto& [kind, name] : used.m_names) {
    if (!Has(kind, name)) missing.push_back(std::string(AssetKindName(kind)) + " " + name);
  }
  return missing;
}

void AssetManifest::AddUsedBy(const Scene& scene) {
  scene.ForEach<Sprite>([this](Sprite& sprite) {
    if (!sprite.GetSpriteName().empty()) Add(AssetKind::Sprite, sprite.GetSpriteName());
  });
  scene.ForEach<MeshRenderer>([this](MeshRenderer& mesh) { Add(AssetKind::Mesh, mesh.GetMeshName()); });
  scene.ForEach<EffectRenderer>([this](EffectRenderer& effect) { Add(AssetKind::Effect, effect.GetEffectName()); });
}

void AssetManifest::AddResources(const Resources& resources) {
  for (const std::string& path : resources.Paths()) Add(AssetKind::Resource, path);
}

}  // namespace engine
