// The helicopter's flight: its coming and going, its way-points, its turns
// and its straight legs, and the spinning rotor.

#include "game/economy/helicopter_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/device/random.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/data/contents.h"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 57.29578F;
constexpr glm::vec3 kScreenNormal{0.0F, 0.0F, 1.0F};

glm::quat RollOf(float fDegrees) { return glm::angleAxis(fDegrees / kDegreesPerRadian, kScreenNormal); }

}  // namespace

HelicopterManager::HelicopterManager(engine::Random& random, engine::GameObject& button, engine::GameObject& picture)
    : m_random(&random), m_objButton(&button), m_objHelicopter(&picture), m_vecTargetPos(button.GetLocalPosition()) {}

void HelicopterManager::Enable(bool bEnable) {
  m_bEnable = bEnable;
  Visible(bEnable);
  m_fLifeTime = 0.0F;
  m_fSpawnTime = 0.0F;
  if (bEnable) SetMoveObject();
}

// The whole button goes: a hidden helicopter neither shows nor takes a
// touch meant for what lies beneath it.
void HelicopterManager::Visible(bool bVisible) {
  m_bVisible = bVisible;
  m_objButton->SetActive(bVisible);
}

void HelicopterManager::SetMoveObject() {
  m_vecPrvPos = m_vecTargetPos;
  const float x = m_random->Range(-kWayPointRange, kWayPointRange);
  const float y = m_random->Range(-kWayPointRange, kWayPointRange);
  m_vecTargetPos = {x, y, 0.0F};
  m_vecPrvAngle = {0.0F, 0.0F, m_fAngle};
  m_vecTargetAngle = {0.0F, 0.0F, GetAngle(m_vecPrvPos, m_vecTargetPos)};
  m_TimeStep = 0.0F;
  m_bRatateTime = true;
}

float HelicopterManager::GetAngle(glm::vec3 vStart, glm::vec3 vEnd) {
  return std::atan2(vEnd.y - vStart.y, vEnd.x - vStart.x) * kDegreesPerRadian;
}

void HelicopterManager::UpdateVisible(bool bPanelOpen, bool bBlocked) {
  if (bPanelOpen && m_bEnable) Enable(false);
  if (bBlocked) {
    if (m_bVisible) Visible(false);
  } else if (m_bEnable && !m_bVisible) {
    Visible(true);
  }
}

// Time held back does not count, and every coming or going (Enable) starts
// the wait again from nothing.
void HelicopterManager::UpdateSpawn(float fDeltaTime, bool bMayCome) {
  if (m_bEnable || !bMayCome) return;
  m_fSpawnTime += fDeltaTime;
  if (m_fSpawnTime <= GetSpawnWait()) return;
  m_fSpawnTime = 0.0F;
  m_fAddSpawnTime = m_random->Range(0.0F, Contents::HELICOPTER_RANDOM_ADDTIME);
  Enable(true);
}

float HelicopterManager::GetSpawnWait() const { return m_fAddSpawnTime + Contents::HELICOPTER_DEFAULT_TIME; }

// Hidden or not, a helicopter that is out flies away unclaimed in the end.
void HelicopterManager::UpdateLifeTime(float fDeltaTime) {
  if (!m_bEnable) return;
  m_fLifeTime += fDeltaTime;
  if (m_fLifeTime > kMaxLifeTime) Enable(false);
}

void HelicopterManager::UpdateMove(float fDeltaTime) {
  if (!m_bEnable) return;
  glm::vec3 position = m_objButton->GetLocalPosition();
  if (m_bRatateTime) {
    m_TimeStep += fDeltaTime;
    SetHeading(glm::mix(m_vecPrvAngle.z, m_vecTargetAngle.z, std::clamp(m_TimeStep, 0.0F, 1.0F)));
    if (m_TimeStep >= 1.0F) {
      m_bRatateTime = false;
      m_TimeStep = 0.0F;
      SetHeading(GetAngle(position, m_vecTargetPos));
    }
  }
  const float step = kSpeed * fDeltaTime;
  // Straight at its way-point, a long frame lands on it rather than past it,
  // where the helicopter would fly on off the screen.
  if (!m_bRatateTime && glm::distance(glm::vec2(position), glm::vec2(m_vecTargetPos)) <= step) {
    position = m_vecTargetPos;
  } else {
    position += step * m_vecHeading;
  }
  m_objButton->SetLocalPosition(position);
  if (std::abs(position.x - m_vecTargetPos.x) <= kReach && std::abs(position.y - m_vecTargetPos.y) <= kReach) {
    SetMoveObject();
  }
}

glm::vec3 HelicopterManager::GetPosition() const { return m_objButton->GetLocalPosition(); }

void HelicopterManager::SetHeading(float fAngle) {
  m_fAngle = fAngle;
  const float radians = fAngle / kDegreesPerRadian;
  m_vecHeading = {std::cos(radians), std::sin(radians), 0.0F};
  m_objHelicopter->GetTransform().localRotation = RollOf(fAngle);
}

// A product of unit quaternions stays one to a float step a turn; the
// normalisation each frame (a square root) keeps it one for good.
void RotorAni::Update() {
  const float fDeltaTime = GetEngine().GetDeltaTime();
  if (fDeltaTime != m_fStepTime) {
    m_qStep = RollOf(kDegreesPerSecond * fDeltaTime);
    m_fStepTime = fDeltaTime;
  }
  glm::quat& rotation = GetGameObject().GetTransform().localRotation;
  rotation = glm::normalize(rotation * m_qStep);
}

float RotorAni::GetAngle() const { return glm::roll(GetGameObject().GetTransform().localRotation) * kDegreesPerRadian; }

}  // namespace game
