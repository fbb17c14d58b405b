#pragma once

namespace game {

class DataManager;

// What the first-run tutorial holds back while it runs: the saves that wait
// for a finished tutorial, a landed drop box opening by itself, and a dragged
// car swapping places with a different one. Every part asks this one question
// instead of reading the account's flag, so the tutorial's rules live in one
// place.
enum class TUTORIAL_HOLD { e_SAVE, e_BOX_OPENS_ITSELF, e_SWAP_CARS };

class TutorialGate {
 public:
  explicit TutorialGate(const DataManager& registry) : m_registry(&registry) {}

  [[nodiscard]] bool Allows(TUTORIAL_HOLD eAction) const;
  [[nodiscard]] bool IsRunning() const;

 private:
  const DataManager* m_registry;  // the live account may be replaced by a load
};

}  // namespace game
