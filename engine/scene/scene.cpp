#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : m_engine(&engine), m_strName(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), m_nNextId++);
  GameObject& created = *object;
  if (parent == nullptr) {
    m_roots.push_back(std::move(object));
  } else {
    created.m_parent = parent;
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

void Scene::Destroy(GameObject& object) {
  if (object.m_bDestroyPending) return;
  object.m_bDestroyPending = true;
  m_destroyQueue.push_back(&object);
}

const std::vector<Component*>& Scene::Matching(std::type_index kind, bool (*isKind)(Component*)) const {
  KindList& list = m_kinds[kind];
  if (list.nVersion != m_nComponentsVersion) {
    list.components.clear();
    for (Component* component : m_components) {
      if (component != nullptr && isKind(component)) list.components.push_back(component);
    }
    list.nVersion = m_nComponentsVersion;
  }
  return list.components;
}

void Scene::Register(Component& component) {
  ++m_nComponentsVersion;
  m_components.push_back(&component);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) m_behaviours.push_back(behaviour);
}

template <class Call>
void Scene::ForEachBehaviour(Call call) {
  // Indexing, not iterators: a behaviour may create objects while it runs.
  for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
    Behaviour* behaviour = m_behaviours[i];
    if (behaviour != nullptr && !behaviour->GetGameObject().IsDestroyPending()) call(*behaviour);
  }
}

void Scene::RunStarts() {
  ForEachBehaviour([](Behaviour& behaviour) {
    if (!behaviour.m_bStarted && behaviour.IsActiveAndEnabled()) {
      behaviour.m_bStarted = true;
      behaviour.Start();
    }
  });
}

void Scene::RunUpdates() {
  ForEachBehaviour([](Behaviour& behaviour) {
    if (behaviour.m_bStarted && behaviour.IsActiveAndEnabled()) behaviour.Update();
  });
}

void Scene::BroadcastPause(bool bPause) {
  ForEachBehaviour([bPause](Behaviour& behaviour) {
    if (behaviour.IsActiveAndEnabled()) behaviour.OnApplicationPause(bPause);
  });
}

void Scene::BroadcastFocus(bool hasFocus) {
  ForEachBehaviour([hasFocus](Behaviour& behaviour) {
    if (behaviour.IsActiveAndEnabled()) behaviour.OnApplicationFocus(hasFocus);
  });
}

void Scene::Unregister(GameObject& object) {
  // Indexing, not iterators: OnDestroy may add components or children to the
  // object it is leaving, and those must be unregistered too.
  for (std::size_t i = 0; i < object.m_components.size(); ++i) {
    Component* component = object.m_components[i].get();
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
      behaviour->OnDestroy();
      std::replace(m_behaviours.begin(), m_behaviours.end(), behaviour, static_cast<Behaviour*>(nullptr));
    }
    std::replace(m_components.begin(), m_components.end(), component, static_cast<Component*>(nullptr));
    ++m_nComponentsVersion;
  }
  for (std::size_t i = 0; i < object.m_children.size(); ++i) Unregister(*object.m_children[i]);
  m_engine->ObjectDestroyed(object);
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more objects; keep going until the queue is dry.
  while (!m_destroyQueue.empty()) {
    GameObject* object = m_destroyQueue.front();
    m_destroyQueue.erase(m_destroyQueue.begin());
    Unregister(*object);
    auto& queue = m_destroyQueue;
    // Anything below the object is freed with it and must leave the queue.
    std::erase_if(queue, [object](GameObject* queued) {
      for (GameObject* up = queued; up != nullptr; up = up->m_parent) {
        if (up == object) return true;
      }
      return false;
    });
    if (object->m_parent != nullptr) {
      object->m_parent->DetachChild(*object);
    } else {
      std::erase_if(m_roots, [object](const auto& root) { return root.get() == object; });
    }
  }
  std::erase(m_components, nullptr);
  std::erase(m_behaviours, nullptr);
}

void Scene::DestroyAll() {
  // An OnDestroy may spawn new objects (an effect, a sound); they go too.
  while (!m_roots.empty()) {
    for (const auto& root : m_roots) Destroy(*root);
    FlushDestroyed();
  }
}

}  // namespace engine
