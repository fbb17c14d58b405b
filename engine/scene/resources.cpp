/*
 * Makes scene objects from builders stored by path. A lookup finds the builder, an empty object is
 * created in the scene, and the builder then fills that object.
 */
#include "engine/scene/resources.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace engine {

void Resources::Register(std::string path, Builder builder) { m_builders[std::move(path)] = std::move(builder); }

std::vector<std::string> Resources::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(m_builders.size());
  for (const auto& entry : m_builders) paths.push_back(entry.first);
  return paths;
}

GameObject* Resources::Instantiate(std::string_view path, Scene& scene, GameObject* parent) const {
  auto it = m_builders.find(path);
  if (it == m_builders.end()) {
    Log("Instantiate: no resource \"" + std::string(path) + "\"");
    return nullptr;
  }
  const auto slash = path.rfind('/');
  // "Cars/Car_07" names the object "Car_07"; a path with no slash is the whole name.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  GameObject& root = scene.CreateObject(std::string(name), parent);
  it->second(root);
  return &root;
}

}  // namespace engine
