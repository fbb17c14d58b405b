#include "game/play/levels.h"

#include <cstdint>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/merging.h"
#include "game/play/parking_lot.h"
#include "game/play/play_context.h"
#include "game/presentation/sound_manager.h"

namespace game {
namespace {

constexpr float kCheckPeriod = 0.35F;
constexpr int kLevelUpText = 1007;
constexpr float kRewardRow = -290.0F;

// Achievements 6 to 10 count the level-ups into levels 10, 15, 20, 25 and 30.
constexpr int kFirstLevelAchieve = 6;
constexpr int kFirstAchieveLevel = 10;
constexpr int kAchieveLevelStep = 5;
constexpr int kLastAchieveLevel = 30;

// What a new level pays, and where its icons stand: 0 the gems, 1 the track
// place, 2 the parking slot. Up to level 9 the lot grows; level 9 shows no
// track icon, yet grants the place all the same.
struct Reward {
  int nGems = 0;
  bool bGrowLot = false;
  std::array<bool, Levels::kRewards> bShown{};
  std::array<float, Levels::kRewards> fIconX{};
};

Reward RewardOf(int nLevel) {
  if (nLevel <= 8) return {3, true, {true, true, true}, {-200.0F, 0.0F, 200.0F}};
  if (nLevel == 9) return {3, true, {true, false, true}, {-120.0F, 0.0F, 120.0F}};
  if (nLevel < 30) return {5, false, {true, false, false}, {0.0F, 0.0F, 0.0F}};
  return {10, false, {true, false, false}, {0.0F, 0.0F, 0.0F}};
}

void CountLevelAchievement(Ledger& ledger, int nNewLevel) {
  if (nNewLevel < kFirstAchieveLevel || nNewLevel > kLastAchieveLevel) return;
  if ((nNewLevel - kFirstAchieveLevel) % kAchieveLevelStep != 0) return;
  ledger.GetAchieve(kFirstLevelAchieve + (nNewLevel - kFirstAchieveLevel) / kAchieveLevelStep).AddCondition();
}

}  // namespace

void Levels::UpdateLevel(float fDeltaTime) {
  m_fLevelCheckTime += fDeltaTime;
  if (m_fLevelCheckTime <= kCheckPeriod) return;
  m_fLevelCheckTime = 0.0F;

  const Ledger& ledger = m_context->GetLedger();
  const int level = ledger.GetLevel();
  const std::int64_t need = DataManager::Instance().GetMaxExp(level);
  m_lbLevel->SetText(std::to_string(level));
  // A level outside the table (a damaged file) has no need to fill.
  if (need <= 0) {
    m_sprExp->SetFillAmount(0.0F);
    return;
  }
  // Divided in double, compared in single precision: near the top of the
  // curve a few hundred points short already read as a full bar.
  const auto fill = static_cast<float>(static_cast<double>(ledger.GetExp()) / static_cast<double>(need));
  m_sprExp->SetFillAmount(fill);
  if (fill < 1.0F || level >= Contents::MAX_LEVEL) return;
  LevelUp();
}

// One level per check: experience past the need is dropped.
void Levels::LevelUp() {
  Ledger& ledger = m_context->GetLedger();
  ledger.AddLevel();
  ledger.SetExp(0);
  m_bFullScreeLevelUpEvent = true;
  m_lbLevelUpLv->SetText(std::to_string(ledger.GetLevel()));
  CountLevelAchievement(ledger, ledger.GetLevel());
  m_context->SaveGameUnlessTutorial();
}

void Levels::UpdateLevelUpEvent() {
  if (!m_bFullScreeLevelUpEvent || m_merging->IsFullScreenMergeEvent()) return;
  m_objLevelUp->SetActive(true);
  m_bActiveLevelUp = true;
  PayReward(m_context->GetLedger().GetLevel());
  m_lbLevelUpMessage->SetText(DataManager::Instance().GetText(kLevelUpText));
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndLevelup, false);
  m_bFullScreeLevelUpEvent = false;
  // The reward is in the ledger now; a save here keeps it from being lost
  // with the scene.
  m_context->SaveGameUnlessTutorial();
}

void Levels::PayReward(int nLevel) {
  const Reward reward = RewardOf(nLevel);
  for (std::size_t i = 0; i < kRewards; ++i) {
    m_objLevelUpReward[i]->SetActive(reward.bShown[i]);
    if (reward.bShown[i]) m_objLevelUpReward[i]->SetLocalPosition({reward.fIconX[i], kRewardRow, 0.0F});
  }
  if (reward.bGrowLot) {
    m_context->GetLedger().AddTrackCount(1);
    m_parkingLot->AddParkingSlot();
  }
  m_lbLevelUpReward[0]->SetText("+" + std::to_string(reward.nGems));
  m_context->GetAccount().AddFreeCash(reward.nGems);
}

void Levels::OnPressLevelUpClose() {
  m_objLevelUp->SetActive(false);
  m_bFullScreeLevelUpEvent = false;
  m_bActiveLevelUp = false;
}

}  // namespace game
