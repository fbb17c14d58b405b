#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

// A node of the scene graph: a name, an active flag, a transform, children and
// components. Objects are owned by their parent (or by the scene at the top).
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::uint64_t id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& GetName() const { return m_strName; }
  void SetName(std::string name) { m_strName = std::move(name); }
  std::uint64_t GetId() const { return m_nId; }
  Scene& GetScene() const { return *m_scene; }

  bool IsActiveSelf() const { return m_bActive; }
  // Destroyed during this step, itself or through an ancestor; it goes at
  // the next flush and takes part in nothing until then.
  bool IsDestroyPending() const { return Standing().bDestroyPending; }
  bool IsActiveInHierarchy() const { return Standing().bActive; }
  // Active in the hierarchy and not destroyed, for the frame's passes over
  // every behaviour.
  bool TakesPart() const { return Standing().TakesPart(); }
  void SetActive(bool bActive);

  Transform& GetTransform() { return m_transform; }
  const Transform& GetTransform() const { return m_transform; }
  glm::vec3 GetLocalPosition() const { return m_transform.localPosition; }
  void SetLocalPosition(glm::vec3 position) { m_transform.localPosition = position; }
  glm::mat4 WorldMatrix() const;
  // A top-level object's is its local position, with no matrix built.
  glm::vec3 GetWorldPosition() const;
  void SetWorldPosition(glm::vec3 position);
  glm::vec3 GetWorldScale() const;

  GameObject* GetParent() const { return m_parent; }
  const std::vector<std::unique_ptr<GameObject>>& GetChildren() const { return m_children; }
  // Creates a child at the end of the child list.
  GameObject& AddChild(std::string name);
  // A direct child by name, or a path of names joined by '/'.
  GameObject* Find(std::string_view path) const;
  // The first object of that name anywhere below, depth first.
  GameObject* FindDescendant(std::string_view name) const;
  // "UI Root/objTopUI/lbGold".
  std::string GetPath() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& added = *component;
    m_components.push_back(std::move(component));
    Registered(added, HasOwnUpdate<T>());
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : m_components) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_components; }

 private:
  friend class Scene;
  void Registered(Component& component, bool bOwnUpdate);
  // A behaviour that keeps the do-nothing Update is left out of the
  // frame's calls.
  template <class T>
  static constexpr bool HasOwnUpdate() {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    } else {
      return false;
    }
  }

  // What the ancestors make of this object. The frame asks it of every
  // behaviour and body, while the flags of a hierarchy change only now and
  // then, so one walk up answers until the scene's hierarchy next changes.
  struct HierarchyStanding {
    bool bActive = true;
    bool bDestroyPending = false;
    bool TakesPart() const { return bActive && !bDestroyPending; }
  };
  HierarchyStanding Standing() const;
  // TakesPart for the scene's passes, which know the hierarchy version.
  bool TakesPartAt(std::uint64_t nVersion) const {
    return (m_nStandingVersion == nVersion ? m_standing : Standing()).TakesPart();
  }

  Scene* m_scene;
  std::string m_strName;
  std::uint64_t m_nId;
  bool m_bActive = true;
  bool m_bDestroyPending = false;
  bool m_bRemoved = false;  // as Component::m_bRemoved
  mutable HierarchyStanding m_standing;
  mutable std::uint64_t m_nStandingVersion = 0;  // the scene's hierarchy version it was found at
  Transform m_transform;
  GameObject* m_parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine
