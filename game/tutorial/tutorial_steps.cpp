// The tutorial's steps as data: how each one animates and what ends it.

#include "game/tutorial/tutorial_steps.h"

#include <array>
#include <cassert>

namespace game {
namespace {

using F = TUTORIAL_FRAME;
using E = TUTORIAL_END;

// Press and Animation steps leave fFocus at its default of 1; only On takes another value.
constexpr TutorialStep Press(F eFrame) { return {eFrame, E::e_PRESS, std::nullopt}; }
constexpr TutorialStep Animation(F eFrame) { return {eFrame, E::e_ANIMATION, std::nullopt}; }
constexpr TutorialStep On(F eFrame, PlayEvent eEvent, float fFocus = 1.0F) {
  return {eFrame, E::e_EVENT, eEvent, fFocus};
}

// Scales for the ring of a drag step: its 110 unit sprite ends 220 wide for a merge and 253 wide
// for the start zone, which leaves more of the board visible inside it than a scale of 1.
constexpr float kMergeFocus = 2.0F;
constexpr float kStartZoneFocus = 2.3F;

constexpr TutorialStep kMerge = On(F::e_SLIDE, PlayEvent::e_Merged, kMergeFocus);
constexpr TutorialStep kMergeClosed = On(F::e_NONE, PlayEvent::e_MergePanelClosed);
constexpr TutorialStep kStartZone = On(F::e_SLIDE, PlayEvent::e_CarDroppedOnStartZone, kStartZoneFocus);
constexpr TutorialStep kShrink = Animation(F::e_BUBBLE_SHRINK);
// Ends with a press although it animates: a bubble that has finished growing stays until the
// player has read it and touches it.
constexpr TutorialStep kGrow = Press(F::e_BUBBLE_GROW);
constexpr TutorialStep kOut = Animation(F::e_CHARACTER_OUT);
constexpr TutorialStep kIn = Animation(F::e_CHARACTER_IN);
constexpr TutorialStep kPulse = Press(F::e_PULSE);
constexpr TutorialStep kFocusGrow = Press(F::e_FOCUS_GROW);

// An entry's place is its step number, so inserting or removing one shifts all later steps and the
// ranges noted beside them. The size must agree with Tutorial::kSteps. A list that is too short
// still compiles, and its tail becomes steps without animation that wait for a press.
constexpr std::array<TutorialStep, 51> kSteps{{
    Press(F::e_NONE), kShrink, kOut, kPulse, kPulse,                                         // 0..4
    kMerge, kMergeClosed, kStartZone,                                                        // 5..7
    On(F::e_PULSE, PlayEvent::e_BoxTappedOpen), On(F::e_PULSE, PlayEvent::e_CarCalledBack),  // 8, 9
    kMerge, kMergeClosed, kStartZone,                                                        // 10..12
    kIn, kGrow, kShrink, kGrow, kShrink, kOut,                                               // 13..18
    kPulse, kPulse, kPulse, kPulse,                                                          // 19..22 the store
    kIn, kGrow, kShrink, kOut, kPulse,                                                       // 23..27
    kIn, kGrow, kShrink, kOut, kPulse,                                                       // 28..32
    kIn, kGrow, kShrink, kOut, kPulse,                                                       // 33..37
    kPulse, kPulse, Animation(F::e_WAIT),                                                    // 38..40 turbo
    kIn, kGrow, kShrink, kFocusGrow, kShrink, kFocusGrow, kShrink,                           // 41..47
    kGrow, kShrink, kOut,                                                                    // 48..50
}};

}  // namespace

// The finished state, 51, has no entry, so callers test for it first. The reference points into
// the constant table and stays valid for the whole run.
const TutorialStep& GetTutorialStepRule(int nStep) {
  assert(nStep >= 0 && nStep < static_cast<int>(kSteps.size()));
  return kSteps[static_cast<std::size_t>(nStep)];
}

}  // namespace game
