/*
 * Builds a full-screen panel with a spinner sprite and turns that sprite a little each frame. The
 * turning component sits on the panel object itself, so Show only has to switch that object on or
 * off.
 */
#include "game/presentation/waiting.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/sprite.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr int kWaitingDepth = 300;

}  // namespace

void waiting::Update() {
  const float fDegrees = DEGREES_PER_SECOND * GetEngine().GetDeltaTime();
  engine::Transform& transform = m_sprWaiting->GetGameObject().GetTransform();
  // Each frame's turn is multiplied onto the rotation so far, so the angle builds up independently
  // of frame rate: a frame of 0.02 seconds adds 2 degrees.
  transform.localRotation =
      glm::angleAxis(glm::radians(fDegrees), glm::vec3(0.0F, 0.0F, 1.0F)) * transform.localRotation;
}

void WaitingIndicator::BuildSceneObjects(engine::GameObject& uiRoot) {
  engine::GameObject& indicator = AddPanel(uiRoot, "objWaiting", "sprWaitingBack", kWaitingDepth);
  engine::Sprite& spinner =
      AddSprite(indicator, "sprWaiting", "ui_waiting", {0.0F, 0.0F, 0.0F}, {120.0F, 120.0F}, kWaitingDepth + 1);
  indicator.AddComponent<waiting>(spinner);
  m_objWaiting = &indicator;
}

void WaitingIndicator::Show(bool bShow) { m_objWaiting->SetActive(bShow); }

bool WaitingIndicator::IsShowing() const { return m_objWaiting->IsActiveSelf(); }

}  // namespace game
