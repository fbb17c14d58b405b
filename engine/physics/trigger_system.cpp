#include "engine/physics/trigger_system.h"

#include <algorithm>

#include "engine/physics/trigger.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Box {
  glm::vec3 min;
  glm::vec3 max;
};

// Does the segment from `from` to `to` touch the box? (slab test)
bool SegmentTouchesBox(glm::vec3 from, glm::vec3 to, const Box& box) {
  float enter = 0.0F;
  float leave = 1.0F;
  const glm::vec3 delta = to - from;
  for (int axis = 0; axis < 3; ++axis) {
    if (delta[axis] == 0.0F) {
      if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
      continue;
    }
    float t0 = (box.min[axis] - from[axis]) / delta[axis];
    float t1 = (box.max[axis] - from[axis]) / delta[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

void NotifyEnter(GameObject& self, GameObject& other) {
  // Indexing: a handler may add components to its own object. A handler may
  // also destroy either object, and a destroyed object hears no more.
  const auto& components = self.GetComponents();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (self.IsDestroyPending() || other.IsDestroyPending()) return;
    auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
    if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) behaviour->OnTriggerEnter(other);
  }
}

}  // namespace

void TriggerSystem::Check(Scene& scene) {
  // Each volume is placed once per check, not once for every body.
  m_volumes.clear();
  scene.ForEach<TriggerVolume>([this](TriggerVolume& volume) {
    if (!volume.IsActiveAndEnabled()) return;
    const GameObject& object = volume.GetGameObject();
    m_volumes.push_back({&volume, object.GetWorldPosition(), 0.5F * volume.size * object.GetWorldScale()});
  });
  m_entered.clear();
  // Room for every contact and entry there can be (disabled bodies and
  // volumes keep theirs, so all of them count), so that the frame in which
  // bodies bunch up in one volume allocates nothing either.
  const std::size_t nMostContacts = scene.Count<TriggerBody>() * scene.Count<TriggerVolume>();
  m_contacts.reserve(nMostContacts);
  m_entered.reserve(nMostContacts);
  scene.ForEach<TriggerBody>([this](TriggerBody& body) { Sweep(body); });
  // Handlers run after the sweep so that they may move or destroy objects.
  for (auto [bodyObject, volumeObject] : m_entered) {
    NotifyEnter(*bodyObject, *volumeObject);
    NotifyEnter(*volumeObject, *bodyObject);
  }
}

void TriggerSystem::Sweep(TriggerBody& body) {
  if (!body.IsActiveAndEnabled()) {
    // It may come back anywhere; it did not travel the way between.
    body.m_bHasPrevious = false;
    return;
  }
  GameObject& bodyObject = body.GetGameObject();
  const glm::vec3 now = bodyObject.GetWorldPosition();
  const glm::vec3 before = body.m_bHasPrevious ? body.m_previous : now;
  const glm::vec3 bodyHalf = 0.5F * body.size * bodyObject.GetWorldScale();
  for (const PlacedVolume& volume : m_volumes) {
    GameObject& volumeObject = volume.volume->GetGameObject();
    if (&volumeObject == &bodyObject) continue;
    // The volume grown by the body's half size turns box-box into point-box.
    const glm::vec3 half = volume.half + bodyHalf;
    const Box grown{volume.centre - half, volume.centre + half};
    const Contact key{bodyObject.GetId(), volumeObject.GetId()};
    const bool touchingNow = now.x >= grown.min.x && now.x <= grown.max.x && now.y >= grown.min.y &&
                             now.y <= grown.max.y && now.z >= grown.min.z && now.z <= grown.max.z;
    const bool touchedOnTheWay = SegmentTouchesBox(before, now, grown);
    const auto at = std::lower_bound(m_contacts.begin(), m_contacts.end(), key);
    const bool bKnown = at != m_contacts.end() && *at == key;
    if (touchedOnTheWay && !bKnown) m_entered.emplace_back(&bodyObject, &volumeObject);
    if (touchingNow && !bKnown) {
      m_contacts.insert(at, key);
    } else if (!touchingNow && bKnown) {
      m_contacts.erase(at);
    }
  }
  body.m_previous = now;
  body.m_bHasPrevious = true;
}

void TriggerSystem::Forget(const GameObject& object) {
  const std::uint64_t id = object.GetId();
  std::erase_if(m_contacts, [id](const auto& contact) { return contact.first == id || contact.second == id; });
}

}  // namespace engine
