#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>

namespace engine {

class Button;
class GameObject;
class Scene;
class ScrollList;

// One touch, as the interface delivers it: the press goes to the topmost
// button under the pointer, the release to that same button, and then the
// drop to whatever button lies under the pointer at release.
//
// A press inside a scroll list waits: a finger that moves farther than
// kScrollSlop before it lifts scrolls the list and its row hears nothing; one
// that lifts in place taps the row (press, release and drop at once). A
// press anywhere on a list, between its rows too, can drag it; a drag that
// lifts while moving flings the list on, slowing until it stops.
class TouchInput {
 public:
  // Interface units a finger may wander and still tap.
  static constexpr float kScrollSlop = 12.0F;
  // Interface units one wheel notch scrolls.
  static constexpr float kWheelStep = 60.0F;
  // A fling loses this share of its speed each second...
  static constexpr float kFlingFriction = 4.0F;
  // ...and stops below this speed, in interface units per second.
  static constexpr float kFlingStop = 30.0F;
  static constexpr float kFlingFastest = 6000.0F;
  // The speed at the lift is the drag's over about this many seconds.
  static constexpr double kFlingSpan = 0.05;

  glm::vec2 GetPointer() const { return m_pointer; }
  bool IsHeld() const { return m_bHeld; }
  GameObject* GetPressed() const { return m_pressed; }
  bool IsScrolling() const { return m_bScrolling; }

  void MoveTo(Scene& scene, glm::vec2 pixel);
  void Press(Scene& scene, glm::vec2 pixel);
  void Release(Scene& scene);
  // A mouse wheel over a scroll list, as the desktop turns it: positive
  // notches (the wheel turned away) move the list towards its start.
  void Wheel(Scene& scene, glm::vec2 pixel, float fNotches);
  // A frame of a fling under way.
  void Update(float fDeltaTime);
  bool IsFlinging() const { return m_flingList != nullptr; }
  void Forget(const GameObject& object);

  // The topmost button at a screen position, honouring scroll-list clipping.
  static Button* HitTest(const Scene& scene, glm::vec2 pixel);

 private:
  void Deliver(Scene& scene, Button& button);
  void ClearHeldList();
  void HoldList(ScrollList& list, GameObject* row, glm::vec2 world, double fTime);
  void NoteScroll(double fTime);
  void StartFling();

  glm::vec2 m_pointer{0.0F};
  bool m_bHeld = false;
  GameObject* m_pressed = nullptr;
  // The press that waits inside a scroll list.
  ScrollList* m_heldList = nullptr;
  GameObject* m_waitingRow = nullptr;
  glm::vec2 m_pressWorld{0.0F};
  float m_fScrollAtPress = 0.0F;
  bool m_bScrolling = false;
  // The drag's last moves, newest last, for its speed at the lift.
  struct ScrollSample {
    double fTime = 0.0;
    float fScroll = 0.0F;
  };
  std::array<ScrollSample, 8> m_samples{};
  std::size_t m_nSamples = 0;
  ScrollList* m_flingList = nullptr;
  float m_fFlingSpeed = 0.0F;
};

// Interface units under a screen pixel, through the scene's interface camera;
// none without one.
bool ScreenToInterface(const Scene& scene, glm::vec2 pixel, glm::vec2& world);

}  // namespace engine
