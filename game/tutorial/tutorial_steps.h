#pragma once

#include <optional>

#include "game/context/play_events.h"

namespace game {

// What a tutorial step does each frame while it waits.
enum class TUTORIAL_FRAME {
  e_NONE,
  e_BUBBLE_SHRINK,
  e_BUBBLE_GROW,
  e_CHARACTER_OUT,
  e_CHARACTER_IN,
  e_PULSE,        // the ring shrinks onto its target and the finger pulses
  e_SLIDE,        // the ring shrinks less and the finger shows a drag
  e_WAIT,         // a timer runs
  e_FOCUS_GROW    // the ring shrinks onto its target while the bubble grows
};

// What ends it: a press, its own animation (or timer), or a move on the board.
enum class TUTORIAL_END { e_PRESS, e_ANIMATION, e_EVENT };

struct TutorialStep {
  TUTORIAL_FRAME eFrame;
  TUTORIAL_END eEnd;
  std::optional<PlayEvent> eEvent;
  float fFocus = 1.0F;  // how far the ring shrinks in a drag step
};

// The step `nStep` (0..50) of the tutorial.
[[nodiscard]] const TutorialStep& GetTutorialStepRule(int nStep);

}  // namespace game
