// The timed free rewards: the three timers on ledger dates, their buttons,
// countdowns and blinking notices, and the grants of free gold and gems.

#include "game/economy/free_rewards.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/device/clock.h"
#include "engine/device/random.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/ads/adverts.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/thousand_comma.h"
#include "game/economy/car_shop.h"
#include "game/play/gold_arithmetic.h"
#include "game/play/money_counter.h"
#include "game/presentation/message_box.h"
#include "game/presentation/caption_texts.h"
#include "game/presentation/notice_blink.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr int kGoldRewardText = 1010;
constexpr int kGoldRewardSecondText = 1038;
constexpr int kGemRewardText = 1009;

// Under the rank button on the right of the board, over the race view.
constexpr float kButtonX = 280.0F;
constexpr float kGoldButtonY = 330.0F;
constexpr float kGemButtonY = 240.0F;
constexpr glm::vec2 kButtonSize{120.0F, 80.0F};
constexpr int kButtonDepth = 60;

}  // namespace

int RecoverSeconds(engine::DateTime tDate, engine::DateTime now, int nPeriod) {
  const double seconds = std::trunc((now - tDate).TotalSeconds());
  if (seconds >= nPeriod) return nPeriod;
  return seconds <= std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : static_cast<int>(seconds);
}

std::string RecoverCountdown(const std::string& strPrefix, int nElapsed, int nPeriod) {
  const std::int64_t left = std::int64_t{nPeriod} - nElapsed;
  return strPrefix + std::to_string(left / 60) + ":" + std::to_string(left % 60);
}

FreeRewards::FreeRewards(PlayContext& context, Adverts& adverts, CarShop& carShop)
    : m_context(&context), m_adverts(&adverts), m_carShop(&carShop) {
  adverts.SetGrant(ADS_REWARD::e_GOLD, [this] { GrantFreeGold(); });
  adverts.SetGrant(ADS_REWARD::e_CASH, [this] { GrantFreeGems(); });
}

void FreeRewards::BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& bottomBar) {
  const RewardButton gold{"btnAddGold", kGoldButtonY, "ui_free_gold", "Gold", "lbAddGold_Time"};
  BuildRewardButton(uiRoot, gold, m_Gold).SetOnPress([this] { OnPressAddGold(); });
  const RewardButton gem{"btnAddGem", kGemButtonY, "ui_free_gem", "Cash", "lbAddCash_Time"};
  BuildRewardButton(uiRoot, gem, m_Gem).SetOnPress([this] { OnPressAddGem(); });
  engine::GameObject* store = bottomBar.Find("btnStoreOpen");
  if (store != nullptr) BuildReadyNotice(*store, "Car", m_FreeCar);
}

engine::Button& FreeRewards::BuildRewardButton(engine::GameObject& uiRoot, const RewardButton& look, Recover& reward) {
  engine::GameObject& object = uiRoot.AddChild(look.name);
  object.SetLocalPosition({kButtonX, look.fY, 0.0F});
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize(kButtonSize);
  button.SetDepth(kButtonDepth);
  AddSprite(object, std::string("spr") + look.name + "Icon", look.picture, {0.0F, 10.0F, 0.0F}, {58.0F, 58.0F},
            kButtonDepth + 1);
  BuildReadyNotice(object, look.notice, reward);
  // Beside the button, towards the track, where it covers no other button.
  reward.lbTime = &AddLabel(object, look.timeLabel, {-150.0F, 0.0F, 0.0F}, {180.0F, 34.0F}, 26, kButtonDepth + 3);
  // The countdown stands over the race, bright or dark: a plate of its own
  // keeps it readable, and goes with it.
  AddPanelPlate(reward.lbTime->GetGameObject(), "sprTimePlate", {0.0F, 0.0F, 0.0F}, {190.0F, 38.0F}, kButtonDepth + 2);
  return button;
}

// The notice rings the button and the ready label sits at its foot.
void FreeRewards::BuildReadyNotice(engine::GameObject& button, const char* prefix, Recover& reward) {
  reward.sprCharge = &AddSprite(button, std::string("sprFree") + prefix + "Charge", "ui_free_notice",
                                {0.0F, 0.0F, 0.0F}, {140.0F, 100.0F}, kButtonDepth + 2);
  reward.lbCharge = &AddLabel(button, std::string("lbFree") + prefix + "Charge", {0.0F, -27.0F, 0.0F},
                              {120.0F, 24.0F}, 18, kButtonDepth + 3);
  reward.lbCharge->SetText(m_context->GetText(CaptionText::FREE));
  // The notice's glow is bright; the buttons' ink is not dark enough on it.
  reward.lbCharge->SetColour(glm::vec3(0.0F));
}

void FreeRewards::InitNotify() {
  for (Recover* reward : {&m_Gold, &m_Gem, &m_FreeCar}) {
    reward->bRecover = false;
    reward->fViewTime = 0.0F;
    if (reward->lbTime != nullptr) reward->lbTime->GetGameObject().SetActive(false);
    if (reward->lbCharge != nullptr) reward->lbCharge->GetGameObject().SetActive(false);
    if (reward->sprCharge != nullptr) reward->sprCharge->GetGameObject().SetActive(false);
  }
  m_context->GetRegistry().SetFreeCarRecover(false);
}

void FreeRewards::UpdateRecover(float fDeltaTime) {
  UpdateTimer(m_Gem, fDeltaTime);
  UpdateTimer(m_Gold, fDeltaTime);
  UpdateFreeCar();
  for (Recover* reward : {&m_Gem, &m_Gold, &m_FreeCar}) {
    if (reward->sprCharge != nullptr && reward->sprCharge->GetGameObject().IsActiveSelf()) {
      BlinkNotice(*reward->sprCharge, reward->bNotifyBlink, fDeltaTime, m_context->GetRegistry().IsReducedMotion());
    }
  }
}

// A date ahead of now is brought back to now, in the ledger too, so that the
// count goes on from there and a save keeps it.
int FreeRewards::Elapsed(Recover& reward) {
  engine::DateTime& date = m_context->GetLedger().*reward.tDate;
  const engine::DateTime now = m_context->GetEngine().GetClock().Now();
  if (date > now) date = now;
  return RecoverSeconds(date, now, reward.nPeriod);
}

void FreeRewards::UpdateTimer(Recover& reward, float fDeltaTime) {
  if (reward.bRecover) return;
  reward.nRecoverTime = Elapsed(reward);
  if (reward.nRecoverTime >= reward.nPeriod) {
    SetReady(reward, true);
    return;
  }
  UpdateCountdown(reward, fDeltaTime);
}

void FreeRewards::ShowCountdown(Recover& reward) {
  reward.lbTime->SetText(RecoverCountdown(m_context->GetText(kNextText), reward.nRecoverTime, reward.nPeriod));
}

void FreeRewards::UpdateCountdown(Recover& reward, float fDeltaTime) {
  engine::GameObject& label = reward.lbTime->GetGameObject();
  if (!label.IsActiveSelf()) return;
  ShowCountdown(reward);
  reward.fViewTime += fDeltaTime;
  if (reward.fViewTime > kCountdownShowTime) {
    reward.fViewTime = 0.0F;
    label.SetActive(false);
  }
}

// The free car sleeps below car level 7, and while it is ready the car
// store offers it; its grant (the car shop's) clears the registry's flag,
// which sends it back to counting here.
void FreeRewards::UpdateFreeCar() {
  DataManager& registry = m_context->GetRegistry();
  if (m_FreeCar.bRecover && !registry.IsFreeCarRecover()) SetReady(m_FreeCar, false);
  if (m_context->GetLedger().GetMaxCarLevel() < kFreeCarFromLevel || registry.IsFreeCarRecover()) return;
  m_FreeCar.nRecoverTime = Elapsed(m_FreeCar);
  if (m_FreeCar.nRecoverTime < m_FreeCar.nPeriod) return;
  SetReady(m_FreeCar, true);
  registry.SetFreeCarRecover(true);
  m_carShop->RefreshStoreList();
}

void FreeRewards::SetReady(Recover& reward, bool bReady) {
  reward.bRecover = bReady;
  if (reward.sprCharge != nullptr) {
    reward.sprCharge->GetGameObject().SetActive(bReady);
    reward.sprCharge->SetAlpha(0.0F);
    reward.bNotifyBlink = true;
  }
  if (reward.lbCharge != nullptr) reward.lbCharge->GetGameObject().SetActive(bReady);
  if (reward.lbTime != nullptr) reward.lbTime->GetGameObject().SetActive(!bReady);
  reward.fViewTime = 0.0F;
}

void FreeRewards::OnPressAddGold() { PressReward(m_Gold, ADS_REWARD::e_GOLD); }
void FreeRewards::OnPressAddGem() { PressReward(m_Gem, ADS_REWARD::e_CASH); }

void FreeRewards::PressReward(Recover& reward, ADS_REWARD ePurpose) {
  if (reward.bRecover) {
    m_adverts->OnClickShowRewardVideo(ePurpose);
  } else {
    // Three seconds from this press, also when the label was showing already.
    reward.fViewTime = 0.0F;
    reward.lbTime->GetGameObject().SetActive(true);
  }
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
}

// The grant's date is the clock's now; the countdown then shows from the
// full period.
void FreeRewards::Restart(Recover& reward) {
  m_context->GetLedger().*reward.tDate = m_context->GetEngine().GetClock().Now();
  reward.nRecoverTime = 0;
  SetReady(reward, false);
  if (reward.lbTime != nullptr) ShowCountdown(reward);
}

void FreeRewards::GrantFreeGold() {
  Ledger& ledger = m_context->GetLedger();
  const std::int64_t amount = std::max<std::int64_t>(SaturatingMul(ledger.GetProfit(), kGoldSeconds), kGoldSeconds);
  m_context->GetMoney().Credit(amount);
  m_context->GetMessageBox().SetMessageBox(
      true, MessageBoxType::e_GOLD, m_context->GetText(kGoldRewardText) + "\n" + m_context->GetText(kGoldRewardSecondText),
      GetThousandCommaText(amount), MESSAGE_TYPE::e_None);
  Restart(m_Gold);
}

void FreeRewards::GrantFreeGems() {
  Account& account = m_context->GetAccount();
  int gems = m_context->GetEngine().GetRandom().Range(1, 3);
  if (account.m_bFirstAdsGem) {
    gems = kFirstAdvertGems;
    account.m_bFirstAdsGem = false;
  }
  account.AddFreeCash(gems);
  m_context->GetMessageBox().SetMessageBox(true, MessageBoxType::e_GEM,
                                           std::to_string(gems) + m_context->GetText(kGemRewardText),
                                           std::to_string(gems), MESSAGE_TYPE::e_None);
  Restart(m_Gem);
}

}  // namespace game
