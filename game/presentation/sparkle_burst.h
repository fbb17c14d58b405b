#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// Sparkles that live: a burst swells, drifts up and fades out over its life,
// uncovering what lies beneath it; a glow keeps pulsing while it is shown.
// Its owner restarts it each time it shows it.
class SparkleBurst : public engine::Behaviour {
 public:
  enum class KIND { e_BURST, e_GLOW };

  SparkleBurst(engine::GameObject& owner, KIND eKind, float fLife);

  void Start() override;
  void Update() override;
  void Restart();

 private:
  void Place();

  KIND m_eKind;
  float m_fLife;
  float m_fTime = 0.0F;
  engine::Sprite* m_spr = nullptr;
  glm::vec2 m_vSize{0.0F};
  glm::vec3 m_vPosition{0.0F};
};

}  // namespace game
