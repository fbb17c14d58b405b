#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Resources;
class Scene;

enum class AssetKind { Sprite, Clip, Mesh, Effect, Resource };

// Names of assets: what a back end can show and play, or what a game asks for.
// Comparing the two finds every name the game uses that would not resolve.
class AssetManifest {
 public:
  void Add(AssetKind kind, std::string name) { m_names.emplace(kind, std::move(name)); }
  bool Has(AssetKind kind, const std::string& name) const { return m_names.contains({kind, name}); }

  // The entries of `used` that this manifest lacks, as "kind name" lines.
  std::vector<std::string> MissingFrom(const AssetManifest& used) const;

  // What a scene uses as it stands: the pictures of its sprites, the meshes
  // and effects of its 3D view. Sprites that show nothing (an empty name) ask
  // for nothing.
  void AddUsedBy(const Scene& scene);
  // Every resource path that can be made.
  void AddResources(const Resources& resources);

 private:
  std::set<std::pair<AssetKind, std::string>> m_names;
};

const char* AssetKindName(AssetKind kind);

}  // namespace engine
