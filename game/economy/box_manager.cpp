#include "game/economy/box_manager.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/data_manager.h"
#include "game/data/account/ledger.h"
#include "game/presentation/timed_effect.h"

namespace game {
namespace {

constexpr const char* kPoofAsset = "Effect/BoxOpenPoof";
constexpr float kPoofLife = 0.6F;
constexpr int kPoofDepth = 16;

constexpr float kDropSpeed = 1200.0F;  // interface units per second, both ways
// The bounce phases: falling to the ground (0), up to the first bounce's top
// (1), down (2), up to the second, lower top (3) and down for good (4).
constexpr int kLastPhase = 4;
constexpr float kFirstBounce = 30.0F;
constexpr float kSecondBounce = 20.0F;

// The last half second before opening the box shakes from side to side,
// a tenth of a second each way.
constexpr float kShakeStart = 5.0F;
constexpr float kShakeStep = 0.1F;
constexpr float kShake = 5.0F;

float ShakeOffset(float fOpenTime) {
  if (fOpenTime <= kShakeStart) return 0.0F;
  // Each bound belongs to the step it ends: 5.1 still shakes right.
  for (int step = 1; step <= 5; ++step) {
    if (fOpenTime <= kShakeStart + kShakeStep * static_cast<float>(step)) return step % 2 == 1 ? kShake : -kShake;
  }
  return kShake;
}

}  // namespace

void RegisterBoxResources(engine::Resources& resources) {
  resources.Register(kPoofAsset, [](engine::GameObject& root) {
    BuildTimedEffect(root, "ef_box_open_poof", {180.0F, 180.0F}, kPoofDepth, kPoofLife);
  });
}

BoxManager::BoxManager(engine::GameObject& owner, PlayContext& context, engine::Sprite& sprBox)
    : Behaviour(owner), m_sprBox(&sprBox), m_context(&context) {
  m_sprBox->SetEnabled(false);
}

void BoxManager::Update() {
  const float deltaTime = GetEngine().GetDeltaTime();
  if (m_bBoxDrop) UpdateFall(deltaTime);
  if (m_bBoxOpen) UpdateAutoOpen(deltaTime);
}

void BoxManager::SetDropBox(int nZoneIndex, int nCarID, int nType) {
  m_nCarID = nCarID;
  m_fDropPosX = 0.0F;
  m_fDropPosY = kDropHeight;
  m_fOpenTime = 0.0F;
  m_nParkZoneIndex = nZoneIndex;
  m_nDropTiltLevel = 0;
  m_bBoxDrop = true;
  m_bBoxOpen = false;
  ShowBox(nType);
}

void BoxManager::SetVisibleBox(int nIndex, int nCarID, int nType) {
  if (m_sprBox->IsEnabled()) return;
  m_nCarID = nCarID;
  m_nParkZoneIndex = nIndex;
  m_nDropTiltLevel = kLastPhase;
  m_fDropPosX = 0.0F;
  m_fDropPosY = 0.0F;
  m_bBoxDrop = false;
  m_bBoxOpen = true;
  m_fOpenTime = 0.0F;
  ShowBox(nType);
}

void BoxManager::DisableDropBox() {
  m_fOpenTime = 0.0F;
  m_nParkZoneIndex = 0;
  m_nCarID = 0;
  m_fDropPosX = 0.0F;
  m_fDropPosY = kDropHeight;
  m_nDropTiltLevel = 0;
  m_bBoxDrop = false;
  m_bBoxOpen = false;
  m_sprBox->SetEnabled(false);
}

void BoxManager::ShowBox(int nType) {
  m_sprBox->SetSpriteName(nType != 0 ? "box_car02" : "box_car01");
  m_sprBox->SetEnabled(true);
  PlaceBox();
}

void BoxManager::PlaceBox() { m_sprBox->GetGameObject().SetLocalPosition({m_fDropPosX, m_fDropPosY, 0.0F}); }

void BoxManager::UpdateFall(float fDeltaTime) {
  const bool rising = m_nDropTiltLevel == 1 || m_nDropTiltLevel == 3;
  m_fDropPosY += (rising ? kDropSpeed : -kDropSpeed) * fDeltaTime;
  if (rising) {
    const float top = m_nDropTiltLevel == 1 ? kFirstBounce : kSecondBounce;
    if (m_fDropPosY >= top) {
      m_fDropPosY = top;
      ++m_nDropTiltLevel;
    }
  } else if (m_fDropPosY <= 0.0F) {
    m_fDropPosY = 0.0F;
    if (m_nDropTiltLevel >= kLastPhase) {
      m_bBoxDrop = false;
      m_bBoxOpen = true;
    } else {
      ++m_nDropTiltLevel;
    }
  }
  PlaceBox();
}

// A landed box waits for a tap as long as the tutorial runs.
void BoxManager::UpdateAutoOpen(float fDeltaTime) {
  if (!m_context->GetTutorial().Allows(TUTORIAL_HOLD::e_BOX_OPENS_ITSELF)) return;
  m_fOpenTime += fDeltaTime;
  if (m_fOpenTime > kOpenTime) {
    OpenByItself();
    return;
  }
  m_fDropPosX = m_context->GetRegistry().IsReducedMotion() ? 0.0F : ShakeOffset(m_fOpenTime);
  PlaceBox();
}

// Quietly: only a tap plays the opening sound.
void BoxManager::OpenByItself() {
  m_bBoxOpen = false;
  ParkingZone& zone = m_context->GetLedger().GetParkingZone(m_nParkZoneIndex);
  zone.SetID(m_nCarID);
  zone.SetBox(false);
  SetEffect();
  DisableDropBox();
  m_context->SaveGame();
}

void BoxManager::SetEffect() {
  if (m_objEffect == nullptr) {
    m_objEffect = GetEngine().GetResources().Instantiate(kPoofAsset, GetScene(), &GetGameObject());
    if (m_objEffect == nullptr) return;
  }
  m_objEffect->SetActive(true);
  m_objEffect->SetWorldPosition(GetGameObject().GetWorldPosition());
}

}  // namespace game
