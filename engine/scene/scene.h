#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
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
  // The object with the id, unless it is gone or being destroyed.
  [[nodiscard]] GameObject* FindById(std::uint64_t nId) const;
  // Marks the object and everything below it; they go at the next flush.
  void Destroy(GameObject& object);

  // Components of a kind, in creation order, skipping destroyed ones. The
  // list of each kind is kept up to date as components come and go, so the
  // frame's trigger checks and touches neither test every component's type
  // nor copy a list; a component added during the visit waits for the next one.
  template <class T, class Visit>
  void ForEach(Visit&& visit) const {
    const std::vector<Component*>& matches = Matching(&IsKind<T>);
    // Indexing up to the count at the start: the list may move as it grows.
    const std::size_t count = matches.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = matches[i];
      if (!component->m_bRemoved) visit(*static_cast<T*>(component));
    }
  }

  // How many components of a kind the scene holds; those destroyed during
  // this step count until the flush.
  template <class T>
  std::size_t Count() const {
    return Matching(&IsKind<T>).size();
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
  friend class Component;
  friend class GameObject;
  // An object was made active or inactive, or destroyed: what every object
  // below it makes of its ancestors must be found afresh.
  void HierarchyChanged() {
    ++m_nHierarchyVersion;
    StartsMayRun();
  }
  // A behaviour came, or one waiting for its Start may now take part.
  void StartsMayRun() { m_bStartsMayRun = true; }
  void Register(Component& component, bool bOwnUpdate);
  void Unregister(GameObject& object);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void CompactRemoved();
  // The test of a kind; its address, one per kind in the whole program,
  // also names the kind's list.
  template <class T>
  static bool IsKind(Component* component) {
    return dynamic_cast<T*>(component) != nullptr;
  }
  using KindTest = bool (*)(Component*);
  const std::vector<Component*>& Matching(KindTest isKind) const;
  // Those of the behaviours that are enabled on objects taking part, in
  // creation order.
  template <class Call>
  void ForEachBehaviour(const std::vector<Behaviour*>& behaviours, Call call);

  Engine* m_engine;
  std::string m_strName;
  Services m_services;
  std::uint64_t m_nNextId = 1;
  std::uint64_t m_nHierarchyVersion = 1;  // objects start at 0, found at first use
  std::vector<std::unique_ptr<GameObject>> m_roots;
  // Every object, in creation order and so by id, for the look-ups of
  // those that hold an object by its id.
  std::vector<GameObject*> m_objects;
  std::vector<Component*> m_components;  // creation order
  std::vector<Behaviour*> m_behaviours;  // creation order
  std::vector<Behaviour*> m_updating;    // creation order; those with an Update of their own
  std::vector<Behaviour*> m_unstarted;   // creation order; those that have not had Start
  // Those left waiting are disabled or on objects that take no part, which
  // holds frame after frame; the pass looks again only once that may change.
  bool m_bStartsMayRun = true;
  std::vector<GameObject*> m_destroyQueue;
  // What a flush took out of the scene, freed once the lists no longer hold it.
  std::vector<std::unique_ptr<GameObject>> m_removed;
  // Components by kind, made at the first visit of a kind and kept since.
  // A deque, so that a list being visited stays put when a visit asks for a
  // kind not seen before; a scene visits only a handful of kinds.
  struct KindList {
    KindTest isKind;
    std::vector<Component*> components;  // creation order
  };
  mutable std::deque<KindList> m_kinds;
};

}  // namespace engine
