#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// Where a sparkle picture stands at rest, and how large.
struct SparkleRest {
  glm::vec2 vSize{0.0F};
  glm::vec3 vPosition{0.0F};
};
// A burst at fPhase of its life (0..1): swollen, drifted up and faded by it.
void PlaceBurst(engine::Sprite& sprite, const SparkleRest& rest, float fPhase);
// A glow at fPhase of its pulse.
void PlaceGlow(engine::Sprite& sprite, const SparkleRest& rest, float fPhase);
SparkleRest RestOf(const engine::Sprite& sprite);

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
  SparkleRest m_rest;
};

}  // namespace game
