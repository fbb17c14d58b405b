#include "game/quests/daily_reset.h"

#include <tuple>

#include "game/data/account/account.h"
#include "game/data/contents.h"

namespace game {
namespace {

// Year, month and day, compared in that order: the time of day and the
// date-time's kind do not make another day.
auto CalendarDay(const engine::DateTime& tTime) {
  const engine::CivilTime civil = tTime.ToCivil();
  return std::make_tuple(civil.year, civil.month, civil.day);
}

bool ResetLedger(Ledger& ledger) {
  bool bChanged = false;
  for (int i = 0; i < Contents::MAX_DAYQUEST; ++i) {
    DailyQuest& quest = ledger.GetDailyQuest(i);
    bChanged = bChanged || quest.GetAcquired() || quest.GetCurCondition() != 0;
    quest.SetAcquired(false);
    quest.SetCurCondition(0);
  }
  return bChanged;
}

}  // namespace

bool IsNewQuestDay(const engine::DateTime& tLastReset, const engine::DateTime& tNow) {
  return CalendarDay(tNow) > CalendarDay(tLastReset);
}

bool ResetDailyQuests(Account& account, const engine::DateTime& tNow) {
  bool bChanged = ResetLedger(account);
  if (account.m_GameMode) {
    for (auto& mode : *account.m_GameMode) {
      if (mode && ResetLedger(*mode)) bChanged = true;
    }
  }
  account.m_tQuestDate = tNow;
  return bChanged;
}

}  // namespace game
