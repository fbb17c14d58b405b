#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// An effect that plays once each time it is shown and then puts itself away,
// so that one object serves every later showing (a slot's purchase sparkle,
// a box's puff).
class TimedEffect : public engine::Behaviour {
 public:
  TimedEffect(engine::GameObject& owner, float fLife) : Behaviour(owner), m_fLife(fLife) {}

  void Update() override;

 private:
  float m_fLife;
  float m_fTime = 0.0F;
};

// Fills a resource's root with an effect picture that hides itself fLife
// seconds after each showing.
void BuildTimedEffect(engine::GameObject& root, const std::string& picture, glm::vec2 size, int depth, float fLife);

}  // namespace game
