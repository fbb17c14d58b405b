/*
 * Holds at most one live scene and swaps it in two steps: LoadScene only notes a name,
 * ApplyPendingLoad later does the work.
 */
#include "engine/scene/scene_manager.h"

#include "engine/base/log.h"

namespace engine {

SceneManager::~SceneManager() { UnloadCurrent(); }

void SceneManager::Register(std::string name, Builder builder) { m_builders[std::move(name)] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log("LoadScene: no scene named \"" + name + "\"");
    return false;
  }
  m_pending = name;
  return true;
}

void SceneManager::UnloadCurrent() {
  if (m_active) m_active->DestroyAll();
  m_active.reset();
}

void SceneManager::ApplyPendingLoad() {
  if (!m_pending) return;
  // Taken and cleared before unloading, so a load requested by an OnDestroy or the builder waits
  // for the next call.
  const std::string name = std::move(*m_pending);
  m_pending.reset();
  UnloadCurrent();
  m_active = std::make_unique<Scene>(*m_engine, name);
  m_builders.at(name)(*m_active);
}

}  // namespace engine
