/*
 * Takes a price from the player's gold or gems. CalcBuyItem turns away negative prices, hands the
 * rest to PayGems or PayGold, and saves through the context only when that payment succeeded. Both
 * helpers test the balance before they remove anything, so a refusal leaves it as it was and shows
 * only a notice.
 */
#include "game/economy/payments.h"

#include <limits>

#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/play/money_counter.h"
#include "game/presentation/instance_message.h"

namespace game {

bool Payments::CalcBuyItem(std::int64_t nRemoveMoney, bool bUseCash) {
  if (nRemoveMoney < 0) return false;
  if (!(bUseCash ? PayGems(nRemoveMoney) : PayGold(nRemoveMoney))) return false;
  m_context->SaveGameUnlessTutorial();
  return true;
}

// Summed in 64 bits, so that two full pools cannot wrap into a small number;
// a price past the 32-bit pools is more than any player holds.
bool Payments::PayGems(std::int64_t nPrice) {
  Account& account = m_context->GetAccount();
  const std::int64_t free = account.GetFreeCash();
  const std::int64_t total = free + std::int64_t{account.GetCash()};
  if (total < nPrice || nPrice > std::numeric_limits<std::int32_t>::max()) {
    Refuse(kNotEnoughGemsText);
    return false;
  }
  const auto price = static_cast<std::int32_t>(nPrice);
  // Free gems go first. A price of 20 with 15 free and 30 in the main pool takes all 15 free gems
  // and 5 from the main pool.
  if (free >= nPrice) {
    account.RemoveFreeCash(price);
  } else {
    account.RemoveFreeCash(static_cast<std::int32_t>(free));
    account.RemoveCash(price - static_cast<std::int32_t>(free));
  }
  return true;
}

bool Payments::PayGold(std::int64_t nPrice) {
  MoneyCounter& money = m_context->GetMoney();
  if (money.GetCountedGold() < nPrice) {
    Refuse(kNotEnoughGoldText);
    return false;
  }
  money.RemoveProfit(nPrice);
  return true;
}

void Payments::Refuse(int nTextID) { m_context->GetNotice().SetInstanceMessage(m_context->GetText(nTextID)); }

}  // namespace game
