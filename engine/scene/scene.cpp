#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : m_engine(&engine), m_strName(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), m_nNextId++);
  GameObject& created = *object;
  m_objects.push_back(&created);
  if (parent == nullptr) {
    m_roots.push_back(std::move(object));
  } else {
    created.m_parent = parent;
    // Made by an OnDestroy under what this flush already took: it goes too.
    created.m_bRemoved = parent->m_bRemoved;
    parent->m_children.push_back(std::move(object));
  }
  return created;
}

namespace {

// Depth first, in child order: the first object named `head` below `object`
// from which `rest` resolves.
GameObject* FindBelow(const GameObject& object, std::string_view head, std::string_view rest) {
  for (const auto& child : object.GetChildren()) {
    if (child->IsDestroyPending()) continue;
    if (child->GetName() == head) {
      if (GameObject* found = child->Find(rest)) return found;
    }
    if (GameObject* found = FindBelow(*child, head, rest)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& root : m_roots) {
    if (root->m_bDestroyPending || root->GetName() != head) continue;
    if (GameObject* found = root->Find(rest)) return found;
  }
  // Otherwise the path may start at any object, so "btn_Parking_01/sprParkingCar"
  // needs no full path.
  for (const auto& root : m_roots) {
    if (root->m_bDestroyPending) continue;
    if (GameObject* found = FindBelow(*root, head, rest)) return found;
  }
  return nullptr;
}

GameObject* Scene::FindById(std::uint64_t nId) const {
  const auto it = std::lower_bound(m_objects.begin(), m_objects.end(), nId,
                                   [](const GameObject* object, std::uint64_t nAt) { return object->GetId() < nAt; });
  if (it == m_objects.end() || (*it)->GetId() != nId || (*it)->IsDestroyPending()) return nullptr;
  return *it;
}

void Scene::Destroy(GameObject& object) {
  if (object.m_bDestroyPending) return;
  object.m_bDestroyPending = true;
  HierarchyChanged();
  m_destroyQueue.push_back(&object);
}

const std::vector<Component*>& Scene::Matching(KindTest isKind) const {
  for (const KindList& list : m_kinds) {
    if (list.isKind == isKind) return list.components;
  }
  KindList& list = m_kinds.emplace_back(KindList{isKind, {}});
  for (Component* component : m_components) {
    if (!component->m_bRemoved && isKind(component)) list.components.push_back(component);
  }
  return list.components;
}

void Scene::Register(Component& component, bool bOwnUpdate) {
  component.m_bRemoved = component.GetGameObject().m_bRemoved;
  m_components.push_back(&component);
  for (KindList& list : m_kinds) {
    if (list.isKind(&component)) list.components.push_back(&component);
  }
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    m_behaviours.push_back(behaviour);
    if (bOwnUpdate) m_updating.push_back(behaviour);
    m_unstarted.push_back(behaviour);
    StartsMayRun();
  }
}

template <class Call>
void Scene::ForEachBehaviour(const std::vector<Behaviour*>& behaviours, Call call) {
  // Indexing, not iterators: a behaviour may create objects while it runs.
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    Behaviour* behaviour = behaviours[i];
    if (behaviour->IsEnabled() && behaviour->GetGameObject().TakesPartAt(m_nHierarchyVersion)) call(*behaviour);
  }
}

void Scene::RunStarts() {
  if (!m_bStartsMayRun) return;
  m_bStartsMayRun = false;
  // Indexing, not iterators: a Start may create behaviours, and they start
  // in this same pass, as they come in creation order.
  bool bStartedAny = false;
  for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
    Behaviour* behaviour = m_unstarted[i];
    if (!behaviour->IsEnabled() || !behaviour->GetGameObject().TakesPartAt(m_nHierarchyVersion)) continue;
    behaviour->m_bStarted = true;
    bStartedAny = true;
    behaviour->Start();
  }
  if (bStartedAny) std::erase_if(m_unstarted, [](const Behaviour* behaviour) { return behaviour->m_bStarted; });
}

void Scene::RunUpdates() {
  ForEachBehaviour(m_updating, [](Behaviour& behaviour) {
    if (behaviour.m_bStarted) behaviour.Update();
  });
}

void Scene::BroadcastPause(bool bPause) {
  ForEachBehaviour(m_behaviours, [bPause](Behaviour& behaviour) { behaviour.OnApplicationPause(bPause); });
}

void Scene::BroadcastFocus(bool hasFocus) {
  ForEachBehaviour(m_behaviours, [hasFocus](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
}

void Scene::Unregister(GameObject& object) {
  // Indexing, not iterators: OnDestroy may add components or children to the
  // object it is leaving, and those must be unregistered too.
  for (std::size_t i = 0; i < object.m_components.size(); ++i) {
    Component* component = object.m_components[i].get();
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->OnDestroy();
    component->m_bRemoved = true;
  }
  object.m_bRemoved = true;
  for (std::size_t i = 0; i < object.m_children.size(); ++i) Unregister(*object.m_children[i]);
  m_engine->ObjectDestroyed(object);
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& owners = object.m_parent != nullptr ? object.m_parent->m_children : m_roots;
  auto it = std::find_if(owners.begin(), owners.end(), [&object](const auto& owned) { return owned.get() == &object; });
  std::unique_ptr<GameObject> detached = std::move(*it);
  owners.erase(it);
  return detached;
}

void Scene::CompactRemoved() {
  const auto removed = [](const Component* component) { return component->m_bRemoved; };
  std::erase_if(m_objects, [](const GameObject* object) { return object->m_bRemoved; });
  std::erase_if(m_components, removed);
  std::erase_if(m_behaviours, removed);
  std::erase_if(m_updating, removed);
  std::erase_if(m_unstarted, removed);
  for (KindList& list : m_kinds) std::erase_if(list.components, removed);
}

void Scene::FlushDestroyed() {
  if (m_destroyQueue.empty()) return;
  // OnDestroy may destroy more objects; keep going until the queue is dry.
  // Indexing, not iterators: the queue grows as it goes.
  for (std::size_t i = 0; i < m_destroyQueue.size(); ++i) {
    GameObject* object = m_destroyQueue[i];
    if (object->m_bRemoved) continue;  // it went with an ancestor
    Unregister(*object);
    m_removed.push_back(Detach(*object));
  }
  m_destroyQueue.clear();
  // Every list loses what went in one pass, before any of it is freed.
  CompactRemoved();
  m_removed.clear();
}

void Scene::DestroyAll() {
  // An OnDestroy may spawn new objects (an effect, a sound); they go too.
  while (!m_roots.empty()) {
    for (const auto& root : m_roots) Destroy(*root);
    FlushDestroyed();
  }
}

}  // namespace engine
