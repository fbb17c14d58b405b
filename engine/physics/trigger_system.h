#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class GameObject;
class TriggerBody;
class TriggerVolume;

// Frame step 4: each body that comes to overlap a volume calls OnTriggerEnter
// on the behaviours of both objects, once per entry.
class TriggerSystem {
 public:
  void Check(Scene& scene);
  void Forget(const GameObject& object);
  void Clear() { m_contacts.clear(); }

 private:
  // A volume where this check found it: its centre and half size in the world.
  struct PlacedVolume {
    TriggerVolume* volume;
    glm::vec3 centre;
    glm::vec3 half;
  };
  // One body against every placed volume: contacts kept, entries noted.
  void Sweep(TriggerBody& body);

  using Contact = std::pair<std::uint64_t, std::uint64_t>;  // (body, volume) object ids
  std::vector<Contact> m_contacts;                          // sorted; a handful at a time
  // Kept between checks so that a frame allocates nothing.
  std::vector<PlacedVolume> m_volumes;
  std::vector<std::pair<GameObject*, GameObject*>> m_entered;  // (body, volume)
};

}  // namespace engine
