#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Named resource builders ("Cars/Car_07", "UI/SelectBuyCar", "Effect/CoinDrop"):
// each fills a fresh object with its children and components.
class Resources {
 public:
  using Builder = std::function<void(GameObject& root)>;

  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const { return m_builders.find(path) != m_builders.end(); }
  // Every registered path, in order.
  std::vector<std::string> Paths() const;

  // Builds the resource under `parent` (or at the top of the scene); the new
  // object is named after the last part of the path. Null, and a log line, for
  // an unknown path.
  GameObject* Instantiate(std::string_view path, Scene& scene, GameObject* parent = nullptr) const;

 private:
  std::map<std::string, Builder, std::less<>> m_builders;
};

}  // namespace engine
