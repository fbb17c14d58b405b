#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace engine {

// Scenes are built by code: one builder per scene name. A load requested
// during a frame takes effect at the end of that frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine) : m_engine(&engine) {}
  ~SceneManager();

  void Register(std::string name, Builder builder);
  bool HasScene(const std::string& name) const { return m_builders.contains(name); }

  // Requests a load; false (and a log line) for an unknown name.
  bool LoadScene(const std::string& name);
  bool HasPendingLoad() const { return m_pending.has_value(); }
  // Unloads the current scene (every behaviour hears OnDestroy) and builds the
  // requested one. Nothing happens without a pending request.
  void ApplyPendingLoad();
  void UnloadCurrent();

  Scene* GetActiveScene() const { return m_active.get(); }

 private:
  Engine* m_engine;
  std::map<std::string, Builder, std::less<>> m_builders;
  std::optional<std::string> m_pending;
  std::unique_ptr<Scene> m_active;
};

}  // namespace engine
