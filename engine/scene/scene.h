#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/services.h"
#include "engine/scene/game_object.h"

namespace engine {

// One loaded scene: its top-level objects and, in creation order, every
// component and behaviour on them. Destruction is deferred to the end of the
// current step so that no loop ever runs over a freed object.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& GetName() const { return m_strName; }
  Engine& GetEngine() const { return *m_engine; }
  // What the scene's controller offers the objects made in it.
  Services& GetServices() { return m_services; }
  const Services& GetServices() const { return m_services; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& GetRoots() const { return m_roots; }
  // A path of names joined by '/' from a top-level object ("UI Root/lbGold"),
  // or, failing that, the first object with that exact name anywhere.
  GameObject* Find(std::string_view path) const;
  // Marks the object and everything below it; they go at the next flush.
  void Destroy(GameObject& object);

  // Components of a kind, in creation order, skipping destroyed ones. The
  // list of each kind is kept until components come or go, so the frame's
  // trigger checks and touches do not test every component's type; a
  // component added during the visit waits for the next one.
  template <class T>
  void ForEach(const std::function<void(T&)>& visit) const {
    const std::vector<Component*> matches =
        Matching(typeid(T), [](Component* component) { return dynamic_cast<T*>(component) != nullptr; });
    for (Component* component : matches) visit(*static_cast<T*>(component));
  }

  // Steps of the engine's frame.
  void RunStarts();
  void RunUpdates();
  void BroadcastPause(bool bPause);
  void BroadcastFocus(bool hasFocus);
  void FlushDestroyed();
  // Unloading: every behaviour hears OnDestroy, in creation order.
  void DestroyAll();

 private:
  friend class GameObject;
  void Register(Component& component);
  void Unregister(GameObject& object);
  const std::vector<Component*>& Matching(std::type_index kind, bool (*isKind)(Component*)) const;
  template <class Call>
  void ForEachBehaviour(Call call);

  Engine* m_engine;
  std::string m_strName;
  Services m_services;
  std::uint64_t m_nNextId = 1;
  std::vector<std::unique_ptr<GameObject>> m_roots;
  std::vector<Component*> m_components;  // creation order; null once destroyed
  std::vector<Behaviour*> m_behaviours;  // creation order; null once destroyed
  std::vector<GameObject*> m_destroyQueue;
  // Components by kind, valid while m_nComponentsVersion has not moved on.
  struct KindList {
    std::uint64_t nVersion = 0;
    std::vector<Component*> components;
  };
  std::uint64_t m_nComponentsVersion = 1;
  mutable std::unordered_map<std::type_index, KindList> m_kinds;
};

}  // namespace engine
