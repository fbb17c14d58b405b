#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Where the race views find the cars they watch: car nIndex (0 to 14) of the
// scene's controller, the play scene's race car of a parking slot or the
// title's backdrop car, or null where there is none.
using RaceCarLookup = std::function<engine::GameObject*(int nIndex)>;

// A race car as a camera holds it: where it was found and which object it
// was, never the object alone, so that a car taken off the track (its object
// gone, its slot perhaps given another car) reads as gone instead of as a
// freed object.
class RaceCarTarget {
 public:
  RaceCarTarget() = default;
  // Car nIndex of the lookup as it is now; empty when there is none.
  RaceCarTarget(const RaceCarLookup& lookup, int nIndex);

  // The car while it is still the one that was found, else null.
  [[nodiscard]] engine::GameObject* Get() const;
  // The index it was found at, or -1 for an empty target.
  int GetIndex() const { return m_nIndex; }

 private:
  const RaceCarLookup* m_lookup = nullptr;
  int m_nIndex = -1;
  std::uint64_t m_nObjectId = 0;
};

}  // namespace game
