#include "game/context/tutorial_gate.h"

#include "game/data/account/account.h"
#include "game/data/data_manager.h"

namespace game {

bool TutorialGate::IsRunning() const { return !m_registry->GetAccount().CompletTutorial(); }

// Each hold lasts exactly as long as the tutorial runs; the switch keeps the
// list of holds and their answers side by side.
bool TutorialGate::Allows(TUTORIAL_HOLD eAction) const {
  switch (eAction) {
    case TUTORIAL_HOLD::e_SAVE:
    case TUTORIAL_HOLD::e_BOX_OPENS_ITSELF:
    case TUTORIAL_HOLD::e_SWAP_CARS:
      return !IsRunning();
  }
  return true;
}

}  // namespace game
