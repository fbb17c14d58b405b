#pragma once

#include <functional>
#include <string>
#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
class Widget;
}  // namespace engine

namespace game {

// What the first-run tutorial draws over the play screen and how it moves:
// the guide character with its speech bubble (the talk layer), and the
// focus ring, the finger and the press button over the control to use (the
// control layer), with the side collider that keeps touches away from
// everything but the focus. It knows nothing of the steps; the tutorial
// drives it.
class TutorialOverlay {
 public:
  static constexpr float kCharacterIn = 130.0F;
  static constexpr float kCharacterOut = 570.0F;
  static constexpr float kCharacterY = -390.0F;
  static constexpr float kFocusStart = 10.0F;

  // `onNext` is what both the bubble and the press button call.
  void BuildSceneObjects(engine::GameObject& uiRoot, const std::function<void()>& onNext);

  void ShowOverlay(bool bShow);
  void ShowTalk(bool bShow);
  void ShowControl(bool bShow);
  void ShowSideCollider(bool bShow);
  // A press button that is off lets touches through to the board below.
  void EnableControlButton(bool bEnable);
  void SetTalkText(const std::string& strText);

  // The ring's holder, the press button and the collider's gap go onto the
  // target's area; the ring starts large again.
  void Highlight(glm::vec3 vecCentre, glm::vec2 vecSize);
  void PlaceFinger(glm::vec3 vecPosition);
  void RestartFingerSlide() { m_TutorialFingerTimeStep = 0.0F; }
  void PlaceCharacter(float fX);

  // The animations, one frame each; the ones that end answer true when
  // they have.
  [[nodiscard]] bool UpdateBubbleShrink(float fDeltaTime);
  [[nodiscard]] bool UpdateBubbleGrow(float fDeltaTime);
  [[nodiscard]] bool UpdateCharacterOut(float fDeltaTime);
  [[nodiscard]] bool UpdateCharacterIn(float fDeltaTime);
  void UpdateFocus(float fTargetScale, float fDeltaTime);
  void UpdateFingerScale(float fDeltaTime);
  void UpdateFingerPos(glm::vec3 vecTargetPos, float fDeltaTime);

  [[nodiscard]] float GetCharacterPos() const { return m_fTutorialCharacterPos; }
  [[nodiscard]] float GetTalkBoxScale() const { return m_fTutorialTalkBoxScale; }
  [[nodiscard]] float GetFocusScale() const { return m_fTutorialFocusScale; }
  [[nodiscard]] float GetFingerScale() const { return m_fTutorialFingerScale; }
  [[nodiscard]] glm::vec3 GetFingerPos() const;

 private:
  void ApplyTalkBoxScale();
  void SetGap(glm::vec3 vecCentre, glm::vec2 vecSize);

  engine::GameObject* m_objTutorial = nullptr;
  engine::GameObject* m_objTutorialTalk = nullptr;
  engine::GameObject* m_objTutorialControl = nullptr;
  engine::GameObject* m_objTutorialControlFocus = nullptr;
  engine::GameObject* m_objTutorialSideCollider = nullptr;
  engine::GameObject* m_objTutorialTalkBox = nullptr;
  engine::Sprite* m_sprTutorialFocus = nullptr;
  engine::Sprite* m_sprTutorialFinger = nullptr;
  engine::Button* m_btnTutorialControl = nullptr;
  engine::Sprite* m_sprTutorialCharacter = nullptr;
  engine::Sprite* m_sprTutorialTalkBox = nullptr;
  engine::Label* m_lbTutorialTalkBox = nullptr;
  // The side collider's four walls: above, below, left and right of the gap.
  engine::Button* m_btnSideWall[4] = {};

  float m_fTutorialCharacterPos = kCharacterIn;
  float m_fTutorialTalkBoxScale = 1.0F;
  float m_fTutorialFocusScale = 1.0F;
  glm::vec3 m_vecTutorialFingerPos{0.0F};
  float m_TutorialFingerTimeStep = 0.0F;
  float m_fTutorialFingerScale = 1.0F;
  bool m_bTutorialFingerScale = false;
};

}  // namespace game
