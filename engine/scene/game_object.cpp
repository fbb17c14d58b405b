/*
 * Climbs the parent chain to work out an object's standing, world placement and path, and goes
 * down through the children to find objects by name. The standing is cached against the scene's
 * hierarchy version, so a change to an active or destroy flag must be followed by
 * HierarchyChanged; matrices are rebuilt on every call. New children and component registration go
 * through the scene, whose lists drive the frame's passes.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

Component::Component(GameObject& owner) : m_owner(&owner), m_engine(&owner.GetScene().GetEngine()) {}
Scene& Component::GetScene() const { return m_owner->GetScene(); }
void Component::SetEnabled(bool bEnabled) {
  // RunStarts returns at once while its flag is down, so a behaviour enabled late would otherwise
  // keep waiting for its Start.
  if (bEnabled && !m_bEnabled) GetScene().StartsMayRun();
  m_bEnabled = bEnabled;
}
bool Component::IsActiveAndEnabled() const { return m_bEnabled && m_owner->IsActiveInHierarchy(); }

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : m_scene(&scene), m_strName(std::move(name)), m_nId(id) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool bActive) {
  if (m_bActive == bActive) return;
  m_bActive = bActive;
  m_scene->HierarchyChanged();
}

GameObject::HierarchyStanding GameObject::Standing() const {
  const std::uint64_t version = m_scene->m_nHierarchyVersion;
  // Objects begin at version 0 and the scene at 1, so the first call always walks.
  if (m_nStandingVersion == version) return m_standing;
  HierarchyStanding standing;
  for (const GameObject* object = this; object != nullptr; object = object->m_parent) {
    standing.bActive = standing.bActive && object->m_bActive;
    standing.bDestroyPending = standing.bDestroyPending || object->m_bDestroyPending;
  }
  m_standing = standing;
  m_nStandingVersion = version;
  return standing;
}

glm::mat4 GameObject::WorldMatrix() const {
  const glm::mat4 local = m_transform.LocalMatrix();
  return m_parent == nullptr ? local : m_parent->WorldMatrix() * local;
}

glm::vec3 GameObject::GetWorldPosition() const {
  // Column 3 of a glm matrix holds the translation.
  return m_parent == nullptr ? m_transform.localPosition : glm::vec3(WorldMatrix()[3]);
}

void GameObject::SetWorldPosition(glm::vec3 position) {
  if (m_parent == nullptr) {
    m_transform.localPosition = position;
    return;
  }
  m_transform.localPosition = glm::vec3(glm::inverse(m_parent->WorldMatrix()) * glm::vec4(position, 1.0F));
}

// Multiplies scales per axis and ignores rotation: a local 3 under a parent's 2 gives 6.
glm::vec3 GameObject::GetWorldScale() const {
  glm::vec3 scale = m_transform.localScale;
  for (const GameObject* object = m_parent; object != nullptr; object = object->m_parent) {
    scale *= object->m_transform.localScale;
  }
  return scale;
}

GameObject& GameObject::AddChild(std::string name) { return m_scene->CreateObject(std::move(name), this); }

// An empty path yields the object itself, which Scene::Find relies on for a single name. Only the
// first live child of each name is followed, with no turning back if the rest fails below it.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current != nullptr) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const auto& children = current->m_children;
    auto it = std::find_if(children.begin(), children.end(), [name](const auto& child) {
      return !child->m_bDestroyPending && child->m_strName == name;
    });
    current = it == children.end() ? nullptr : it->get();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& child : m_children) {
    if (child->m_bDestroyPending) continue;
    if (child->m_strName == name) return child.get();
    if (GameObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

std::string GameObject::GetPath() const {
  return m_parent == nullptr ? m_strName : m_parent->GetPath() + "/" + m_strName;
}

// Lets the AddComponent template do without Scene's definition, since scene.h itself includes
// game_object.h.
void GameObject::Registered(Component& component, bool bOwnUpdate) { m_scene->Register(component, bOwnUpdate); }

}  // namespace engine
