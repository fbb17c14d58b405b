#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace engine {

class Scene;
class GameObject;

// Frame step 4: each body that comes to overlap a volume calls OnTriggerEnter
// on the behaviours of both objects, once per entry.
class TriggerSystem {
 public:
  void Check(Scene& scene);
  void Forget(const GameObject& object);
  void Clear() { m_contacts.clear(); }

 private:
  std::set<std::pair<std::uint64_t, std::uint64_t>> m_contacts;  // (body, volume) object ids
};

}  // namespace engine
