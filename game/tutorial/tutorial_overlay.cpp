// The tutorial's overlay: its layers, the side collider around the focus,
// and the bubble, character, ring and finger animations.

#include "game/tutorial/tutorial_overlay.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// Over every panel of the board, under the message box, so that a refusal
// that the tutorial's own actions meet can still be read and closed.
constexpr int kOverlayDepth = 180;
constexpr float kFar = 2000.0F;  // beyond every screen's edge
constexpr glm::vec2 kFocusSize{110.0F, 110.0F};
constexpr glm::vec2 kFingerSize{80.0F, 96.0F};
constexpr glm::vec2 kCharacterSize{260.0F, 340.0F};
constexpr glm::vec3 kTalkBoxPosition{-90.0F, -170.0F, 0.0F};
constexpr glm::vec2 kTalkBoxSize{500.0F, 230.0F};

// Scale per second: a full bubble closes in 1 / 4 = 0.25 s and opens again in 1 / 2 = 0.5 s.
constexpr float kBubbleShrinkSpeed = 4.0F;
constexpr float kBubbleGrowSpeed = 2.0F;
// Units per second over the 440 units between kCharacterIn (130) and kCharacterOut (570): 0.22 s
// to leave, 0.44 s to come back.
constexpr float kCharacterOutSpeed = 2000.0F;
constexpr float kCharacterInSpeed = 1000.0F;
constexpr float kFocusSpeed = 20.0F;
constexpr float kFingerPulseSpeed = 0.5F;
constexpr float kFingerLargest = 1.2F;
// Seconds. The slide takes the first 1.0 s of the 1.3 s cycle, and the finger rests on its target
// for the other 0.3 s. The cycle has to stay longer than the slide for that rest to exist.
constexpr float kFingerSlide = 1.0F;
constexpr float kFingerCycle = 1.3F;

// An area that takes touches and shows nothing.
engine::Button& AddBlocker(engine::GameObject& parent, const char* name, glm::vec2 size, int depth) {
  auto& button = parent.AddChild(name).AddComponent<engine::Button>();
  button.SetSize(size);
  button.SetDepth(depth);
  button.SetAlpha(0.0F);
  return button;
}

}  // namespace

// Has to run before the other methods, which use the pointers set here without a check. Depths
// rise from the walls (180) through ring, press button and finger to the bubble's button (184), so
// while both layers show, the talk layer lies over the control layer.
void TutorialOverlay::BuildSceneObjects(engine::GameObject& uiRoot, const std::function<void()>& onNext) {
  m_objTutorial = &uiRoot.AddChild("objTutorial");
  m_objTutorialSideCollider = &m_objTutorial->AddChild("objTutorialSideCollider");
  // The order matches m_btnSideWall and the two arrays in SetGap, which are paired with the walls
  // by index alone.
  const char* walls[4] = {"colTutorialTop", "colTutorialBottom", "colTutorialLeft", "colTutorialRight"};
  for (int i = 0; i < 4; ++i) m_btnSideWall[i] = &AddBlocker(*m_objTutorialSideCollider, walls[i], {}, kOverlayDepth);
  SetGap({}, {});

  m_objTutorialControl = &m_objTutorial->AddChild("objTutorialControl");
  m_objTutorialControlFocus = &m_objTutorialControl->AddChild("objTutorialControlFocus");
  m_sprTutorialFocus = &AddSprite(*m_objTutorialControlFocus, "sprTutorialFocus", "tutorial_focus", {}, kFocusSize,
                                  kOverlayDepth + 1);
  m_btnTutorialControl = &AddBlocker(*m_objTutorialControl, "btnTutorialControl", kFocusSize, kOverlayDepth + 2);
  m_btnTutorialControl->SetOnPress(onNext);
  m_sprTutorialFinger =
      &AddSprite(*m_objTutorialControl, "sprTutorialFinger", "tutorial_finger", {}, kFingerSize, kOverlayDepth + 3);

  // The bubble's button takes a touch anywhere while the guide talks.
  m_objTutorialTalk = &m_objTutorial->AddChild("objTutorialTalk");
  engine::Button& talk = AddBlocker(*m_objTutorialTalk, "btnTutorialTalk", {kFar, kFar}, kOverlayDepth + 4);
  talk.SetOnPress(onNext);
  m_sprTutorialCharacter = &AddSprite(*m_objTutorialTalk, "sprTutorialCharacter", "tutorial_character", {},
                                      kCharacterSize, kOverlayDepth + 5);
  m_objTutorialTalkBox = &m_objTutorialTalk->AddChild("objTutorialTalkBox");
  m_objTutorialTalkBox->SetLocalPosition(kTalkBoxPosition);
  m_sprTutorialTalkBox = &AddSprite(*m_objTutorialTalkBox, "sprTutorialTalkBox", "tutorial_talk_box", {},
                                    kTalkBoxSize, kOverlayDepth + 6);
  m_lbTutorialTalkBox = &AddLabel(*m_objTutorialTalkBox, "lbTutorialTalkBox", {0.0F, 10.0F, 0.0F},
                                  kTalkBoxSize - glm::vec2(60.0F, 70.0F), 28, kOverlayDepth + 7);
  m_lbTutorialTalkBox->SetColour({0.12F, 0.12F, 0.16F});
  // Brings the new sprite to the stored position, which starts at kCharacterIn, so that the first
  // slide begins where the character is drawn.
  PlaceCharacter(m_fTutorialCharacterPos);
}

void TutorialOverlay::ShowOverlay(bool bShow) { m_objTutorial->SetActive(bShow); }
void TutorialOverlay::ShowTalk(bool bShow) { m_objTutorialTalk->SetActive(bShow); }
void TutorialOverlay::ShowControl(bool bShow) { m_objTutorialControl->SetActive(bShow); }
void TutorialOverlay::ShowSideCollider(bool bShow) { m_objTutorialSideCollider->SetActive(bShow); }
// Switches the button's own object only. The ring and the finger hang on other objects of the
// control layer and stay visible.
void TutorialOverlay::EnableControlButton(bool bEnable) {
  m_btnTutorialControl->GetGameObject().SetActive(bEnable);
}
void TutorialOverlay::SetTalkText(const std::string& strText) { m_lbTutorialTalkBox->SetText(strText); }

// Only the press button and the gap take vecSize; the ring keeps its sprite size and changes by
// scale. The finger is not moved here, that is PlaceFinger's part.
void TutorialOverlay::Highlight(glm::vec3 vecCentre, glm::vec2 vecSize) {
  m_objTutorialControlFocus->SetLocalPosition(vecCentre);
  m_fTutorialFocusScale = kFocusStart;
  m_sprTutorialFocus->GetGameObject().GetTransform().localScale = {kFocusStart, kFocusStart, 1.0F};
  m_btnTutorialControl->GetGameObject().SetLocalPosition(vecCentre);
  m_btnTutorialControl->SetSize(vecSize);
  SetGap(vecCentre, vecSize);
}

// Four walls leave exactly the target's area open: a gap of nothing closes
// the whole screen.
void TutorialOverlay::SetGap(glm::vec3 vecCentre, glm::vec2 vecSize) {
  // For a centre of (100, 50) and a size of 110 x 110, top is 105 and bottom is -5. The upper wall
  // then covers y 105..2000, the lower one -2000..-5, the left one x -2000..45 and the right one
  // 155..2000.
  const glm::vec2 half = vecSize * 0.5F;
  const glm::vec2 centre{vecCentre};
  const float top = centre.y + half.y;
  const float bottom = centre.y - half.y;
  // Above and below span the whole width; left and right fill the gap's row.
  const glm::vec3 positions[4] = {{0.0F, (top + kFar) * 0.5F, 0.0F},
                                  {0.0F, (bottom - kFar) * 0.5F, 0.0F},
                                  {(centre.x - half.x - kFar) * 0.5F, centre.y, 0.0F},
                                  {(centre.x + half.x + kFar) * 0.5F, centre.y, 0.0F}};
  // Each size belongs to the position with the same index, which is the wall's middle: the upper
  // wall above is 2000 - 105 = 1895 high around y = 1052.5. The gap must lie within kFar of the
  // origin, or a size turns negative.
  const glm::vec2 sizes[4] = {{2.0F * kFar, kFar - top},
                              {2.0F * kFar, kFar + bottom},
                              {kFar + centre.x - half.x, vecSize.y},
                              {kFar - centre.x - half.x, vecSize.y}};
  for (int i = 0; i < 4; ++i) {
    m_btnSideWall[i]->GetGameObject().SetLocalPosition(positions[i]);
    m_btnSideWall[i]->SetSize(sizes[i]);
  }
}

// The stored position is the start from which UpdateFingerPos slides. The slide's timer is left
// alone, so a new drag also needs RestartFingerSlide. The pulse direction is kept too: a finger
// that was shrinking is held at 1 by the next UpdateFingerScale, which then turns it to growing.
void TutorialOverlay::PlaceFinger(glm::vec3 vecPosition) {
  m_vecTutorialFingerPos = vecPosition;
  m_sprTutorialFinger->GetGameObject().SetLocalPosition(vecPosition);
  m_fTutorialFingerScale = 1.0F;
  m_sprTutorialFinger->GetGameObject().GetTransform().localScale = glm::vec3(1.0F);
}

// Read from the sprite, so during a slide this is the moving position and not the stored start.
glm::vec3 TutorialOverlay::GetFingerPos() const { return m_sprTutorialFinger->GetGameObject().GetLocalPosition(); }

// Stored and drawn position change together here; both character animations go through this
// method.
void TutorialOverlay::PlaceCharacter(float fX) {
  m_fTutorialCharacterPos = fX;
  m_sprTutorialCharacter->GetGameObject().SetLocalPosition({fX, kCharacterY, 0.0F});
}

void TutorialOverlay::ApplyTalkBoxScale() {
  m_objTutorialTalkBox->GetTransform().localScale = {m_fTutorialTalkBoxScale, m_fTutorialTalkBoxScale, 1.0F};
}

// With 0.05 left and a frame of 0.02 s the scale would be 0.05 - 0.08 = -0.03; it is set to 0
// before it is drawn, so the bubble is not mirrored, and the answer is true. Landing on exactly 0
// is not yet closed and takes one more frame.
bool TutorialOverlay::UpdateBubbleShrink(float fDeltaTime) {
  m_fTutorialTalkBoxScale -= kBubbleShrinkSpeed * fDeltaTime;
  const bool closed = m_fTutorialTalkBoxScale < 0.0F;
  if (closed) m_fTutorialTalkBoxScale = 0.0F;
  ApplyTalkBoxScale();
  return closed;
}

// The scale stays at 1 once reached, so further calls keep answering true.
bool TutorialOverlay::UpdateBubbleGrow(float fDeltaTime) {
  m_fTutorialTalkBoxScale = std::min(1.0F, m_fTutorialTalkBoxScale + kBubbleGrowSpeed * fDeltaTime);
  ApplyTalkBoxScale();
  return m_fTutorialTalkBoxScale >= 1.0F;
}

// The clamped position is drawn but the unclamped one is tested: from 560 a frame of 0.01 s gives
// 580, which is drawn at 570 and answers true. Reaching exactly 570 answers false until the next
// frame.
bool TutorialOverlay::UpdateCharacterOut(float fDeltaTime) {
  const float x = m_fTutorialCharacterPos + kCharacterOutSpeed * fDeltaTime;
  PlaceCharacter(std::min(x, kCharacterOut));
  return x > kCharacterOut;
}

// The mirror of UpdateCharacterOut, with kCharacterIn as the lower stop.
bool TutorialOverlay::UpdateCharacterIn(float fDeltaTime) {
  const float x = m_fTutorialCharacterPos - kCharacterInSpeed * fDeltaTime;
  PlaceCharacter(std::max(x, kCharacterIn));
  return x < kCharacterIn;
}

// Runs downwards only, from kFocusStart after a Highlight: reaching a target of 2 takes (10 - 2) /
// 20 = 0.4 s. A target above the present scale is taken at once, without animation.
void TutorialOverlay::UpdateFocus(float fTargetScale, float fDeltaTime) {
  m_fTutorialFocusScale = std::max(fTargetScale, m_fTutorialFocusScale - kFocusSpeed * fDeltaTime);
  m_sprTutorialFocus->GetGameObject().GetTransform().localScale = {m_fTutorialFocusScale, m_fTutorialFocusScale,
                                                                    1.0F};
}

void TutorialOverlay::UpdateFingerScale(float fDeltaTime) {
  const float step = kFingerPulseSpeed * fDeltaTime;
  m_fTutorialFingerScale += m_bTutorialFingerScale ? -step : step;
  if (m_fTutorialFingerScale >= kFingerLargest) {
    m_fTutorialFingerScale = kFingerLargest;
    m_bTutorialFingerScale = true;
  } else if (m_fTutorialFingerScale <= 1.0F) {
    m_fTutorialFingerScale = 1.0F;
    m_bTutorialFingerScale = false;
  }
  m_sprTutorialFinger->GetGameObject().GetTransform().localScale = {m_fTutorialFingerScale, m_fTutorialFingerScale,
                                                                     1.0F};
}

// Blends from the stored start and not from the drawn position, which keeps the speed even: after
// 0.25 s the finger is a quarter of the way. The blend stays at 1 until the cycle is over; the
// frame after that starts again near the beginning.
void TutorialOverlay::UpdateFingerPos(glm::vec3 vecTargetPos, float fDeltaTime) {
  m_TutorialFingerTimeStep += fDeltaTime;
  const float blend = std::clamp(m_TutorialFingerTimeStep / kFingerSlide, 0.0F, 1.0F);
  m_sprTutorialFinger->GetGameObject().SetLocalPosition(m_vecTutorialFingerPos +
                                                        (vecTargetPos - m_vecTutorialFingerPos) * blend);
  if (m_TutorialFingerTimeStep > kFingerCycle) m_TutorialFingerTimeStep = 0.0F;
}

}  // namespace game
