#include "game/economy/free_rewards.h"

#include <algorithm>
#include <string>

#include "engine/device/clock.h"
#include "engine/device/random.h"
#include "engine/engine.h"
#include "game/ads/adverts.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/thousand_comma.h"
#include "game/play/gold_arithmetic.h"
#include "game/play/money_counter.h"
#include "game/presentation/message_box.h"

namespace game {
namespace {

constexpr int kGoldRewardText = 1010;
constexpr int kGoldRewardSecondText = 1038;
constexpr int kGemRewardText = 1009;

}  // namespace

FreeRewards::FreeRewards(PlayContext& context, Adverts& adverts) : m_context(&context) {
  adverts.SetGrant(ADS_REWARD::e_GOLD, [this] { GrantFreeGold(); });
  adverts.SetGrant(ADS_REWARD::e_CASH, [this] { GrantFreeGems(); });
}

void FreeRewards::GrantFreeGold() {
  Ledger& ledger = m_context->GetLedger();
  const std::int64_t amount = std::max<std::int64_t>(SaturatingMul(ledger.GetProfit(), kGoldSeconds), kGoldSeconds);
  m_context->GetMoney().Credit(amount);
  m_context->GetMessageBox().SetMessageBox(
      true, MessageBoxType::e_GOLD, m_context->GetText(kGoldRewardText) + "\n" + m_context->GetText(kGoldRewardSecondText),
      GetThousandCommaText(amount), MESSAGE_TYPE::e_None);
  ledger.m_tAddGoldTime = m_context->GetEngine().GetClock().Now();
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
  m_context->GetLedger().m_tAddCashTime = m_context->GetEngine().GetClock().Now();
}

}  // namespace game
