/*
 * Lists the names in the four maps as a manifest, each under its own kind, for comparison with the
 * names a game uses.
 */
#include "engine/render/asset_catalogue.h"

namespace engine {

AssetManifest AssetCatalogue::Manifest() const {
  AssetManifest manifest;
  for (const auto& entry : pictures) manifest.Add(AssetKind::Sprite, entry.first);
  for (const auto& entry : meshes) manifest.Add(AssetKind::Mesh, entry.first);
  for (const auto& entry : effects) manifest.Add(AssetKind::Effect, entry.first);
  for (const auto& entry : clips) manifest.Add(AssetKind::Clip, entry.first);
  return manifest;
}

}  // namespace engine
