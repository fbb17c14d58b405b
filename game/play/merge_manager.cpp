#include "game/play/merge_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"
#include "game/presentation/sparkle_burst.h"

namespace game {
namespace {

constexpr float kFlySpeed = 700.0F;  // interface units per second
// The copies hold apart until they have travelled this far past the start.
constexpr float kHoldDistance = 50.0F;
constexpr float kEffectDuration = 0.5F;
constexpr float kDimmedAlpha = 0.5F;

}  // namespace

MergeManager::MergeManager(engine::GameObject& owner, PlayContext& context, int nParkZoneIndex)
    : Behaviour(owner), m_context(&context), m_nParkZoneIndex(nParkZoneIndex) {}

// The result picture is the slot's own and belongs to the slot refresh, so
// only the copies and the sparkle are put away here.
void MergeManager::Wire(const std::array<engine::Sprite*, 2>& copies, engine::Sprite& result,
                        engine::Sprite& sparkle) {
  m_sprMergeCar = copies;
  m_sprCompleteCar = &result;
  m_objMergeEffect = &sparkle.GetGameObject();
  m_sprMergeEffect = &sparkle;
  m_SparkleRest = RestOf(sparkle);
}

void MergeManager::Start() {
  ShowCopies(false);
  SetEffect(false);
}

void MergeManager::Update() {
  const float deltaTime = GetEngine().GetDeltaTime();
  UpdateMerge(deltaTime);
  UpdateEffect(deltaTime);
}

void MergeManager::SetMerge(int nID, bool bMerge) {
  m_bMergePos = false;
  m_nMergeID = nID;
  m_bMerge = bMerge;
  m_sprCompleteCar->SetAlpha(kDimmedAlpha);
  const std::string picture = m_context->GetRegistry().GetCarData().GetPictureName(nID);
  for (engine::Sprite* copy : m_sprMergeCar) copy->SetSpriteName(picture);
  ShowCopies(true);
  m_fMergeEventPos = 0.0F;
}

void MergeManager::SetEffect(bool bEnable) {
  m_bEnableEffect = bEnable;
  m_fEffectTime = 0.0F;
  m_objMergeEffect->SetActive(bEnable);
  PlaceBurst(*m_sprMergeEffect, m_SparkleRest, 0.0F);
}

void MergeManager::UpdateMerge(float fDeltaTime) {
  if (!m_bMerge) return;
  const float distance = fDeltaTime * kFlySpeed;
  if (!m_bMergePos) {
    m_fMergeEventPos += distance;
    m_fMergeDelay += distance;
    if (m_fMergeDelay > m_fMergeDefaultPos + kHoldDistance) {
      m_bMergePos = true;
      m_fMergeDelay = 0.0F;
    }
    m_fMergeEventPos = std::min(m_fMergeEventPos, m_fMergeDefaultPos);
  } else {
    m_fMergeEventPos -= distance;
    if (m_fMergeEventPos < 0.0F) EndMerge();
  }
  PlaceCopies();
}

void MergeManager::EndMerge() {
  m_fMergeEventPos = 0.0F;
  m_bMerge = false;
  m_bMergePos = false;
  // The car may have gone onto the track meanwhile; its picture then stays
  // dimmed as the track's cars are.
  const bool onTrack = m_context->GetLedger().GetParkingZone(m_nParkZoneIndex).GetTrackCar();
  m_sprCompleteCar->SetAlpha(onTrack ? kDimmedAlpha : 1.0F);
  ShowCopies(false);
  // The pair's model earns the experience, not the new one; an id without a
  // table row earns none, and a negative table value takes none away.
  const std::int64_t exp = m_context->GetRegistry().GetCarData().GetExp(m_nMergeID);
  m_context->GetLedger().AddExp(std::max<std::int64_t>(exp, 0));
}

void MergeManager::UpdateEffect(float fDeltaTime) {
  if (!m_bEnableEffect) return;
  m_fEffectTime += fDeltaTime;
  if (m_fEffectTime > kEffectDuration) {
    SetEffect(false);
    return;
  }
  PlaceBurst(*m_sprMergeEffect, m_SparkleRest, m_fEffectTime / kEffectDuration);
}

void MergeManager::ShowCopies(bool bShow) {
  for (engine::Sprite* copy : m_sprMergeCar) copy->SetEnabled(bShow);
}

void MergeManager::PlaceCopies() {
  m_sprMergeCar[0]->GetGameObject().SetLocalPosition({m_fMergeEventPos, 0.0F, 0.0F});
  m_sprMergeCar[1]->GetGameObject().SetLocalPosition({-m_fMergeEventPos, 0.0F, 0.0F});
}

}  // namespace game
