#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// The spinner of the waiting indicator: while shown it turns its sprite
// about the screen's normal by 100 degrees per second.
class waiting : public engine::Behaviour {
 public:
  static constexpr float DEGREES_PER_SECOND = 100.0F;

  waiting(engine::GameObject& owner, engine::Sprite& sprite) : Behaviour(owner), m_sprWaiting(&sprite) {}
  void Update() override;

 private:
  engine::Sprite* m_sprWaiting;
};

// The waiting indicator shown while an answer of the game server, an advert
// or a reward is awaited.
class WaitingIndicator {
 public:
  // Builds the hidden indicator under the interface root, above every panel.
  void BuildSceneObjects(engine::GameObject& uiRoot);

  void Show(bool bShow);
  bool IsShowing() const;

 private:
  engine::GameObject* m_objWaiting = nullptr;
};

}  // namespace game
