/*
 * Animates a sprite's size, alpha and height from a phase, which is the time since the last
 * restart divided by the life. Start records the sprite's resting size and place, and every later
 * frame is worked out from that record, so errors do not add up from frame to frame.
 */
#include "game/presentation/sparkle_burst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/sprite.h"

namespace game {
namespace {

constexpr float kBurstFrom = 0.7F;   // of the full size, at the start
constexpr float kBurstTo = 1.35F;    // at the end
constexpr float kBurstDrift = 40.0F;  // interface units up over the life
constexpr float kGlowSwell = 0.12F;  // of the size, either way

}  // namespace

SparkleRest RestOf(const engine::Sprite& sprite) {
  return {sprite.GetSize(), sprite.GetGameObject().GetLocalPosition()};
}

// At phase 0.5 the eased value is 0.75: the size is 1.1875 of the full one, the rise 30 units and
// the alpha 0.5. Past phase 1 the clamp holds the burst at its end, fully transparent.
void PlaceBurst(engine::Sprite& sprite, const SparkleRest& rest, float fPhase) {
  const float done = std::clamp(fPhase, 0.0F, 1.0F);
  // Eased out: quick at first, settling as it goes.
  const float eased = 1.0F - (1.0F - done) * (1.0F - done);
  sprite.SetSize(rest.vSize * (kBurstFrom + (kBurstTo - kBurstFrom) * eased));
  sprite.SetAlpha(1.0F - done);
  sprite.GetGameObject().SetLocalPosition(rest.vPosition + glm::vec3(0.0F, kBurstDrift * eased, 0.0F));
}

void PlaceGlow(engine::Sprite& sprite, const SparkleRest& rest, float fPhase) {
  // The phase is not clamped, so the pulse repeats once per life. At 0.25 the size is 1.12 and the
  // alpha 1; at 0.75 they are 0.88 and 0.5.
  const float wave = std::sin(2.0F * glm::pi<float>() * fPhase);
  sprite.SetSize(rest.vSize * (1.0F + kGlowSwell * wave));
  sprite.SetAlpha(0.75F + 0.25F * wave);
}

// The floor of 0.01 keeps the division in Place from meeting a zero or negative life.
SparkleBurst::SparkleBurst(engine::GameObject& owner, KIND eKind, float fLife)
    : Behaviour(owner), m_eKind(eKind), m_fLife(std::max(fLife, 0.01F)) {}

void SparkleBurst::Start() {
  m_spr = GetGameObject().GetComponent<engine::Sprite>();
  // The rest must be taken before the first Place, which already changes the size and position.
  if (m_spr != nullptr) m_rest = RestOf(*m_spr);
  Place();
}

void SparkleBurst::Restart() {
  m_fTime = 0.0F;
  Place();
}

void SparkleBurst::Update() {
  m_fTime += GetEngine().GetDeltaTime();
  Place();
}

void SparkleBurst::Place() {
  if (m_spr == nullptr) return;
  const float phase = m_fTime / m_fLife;
  if (m_eKind == KIND::e_GLOW) {
    PlaceGlow(*m_spr, m_rest, phase);
  } else {
    PlaceBurst(*m_spr, m_rest, phase);
  }
}

}  // namespace game
