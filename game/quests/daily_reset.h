#pragma once

#include "engine/time/date_time.h"

namespace game {

class Account;

// The calendar day of the daily quests. A new day is a later local date than
// the day of the last reset: a clock set back to an earlier day resets
// nothing, so that turning the clock back and forth cannot make a second
// day out of one, and the day that was reset stays the mark.
[[nodiscard]] bool IsNewQuestDay(const engine::DateTime& tLastReset, const engine::DateTime& tNow);

// The three daily quests start again, unclaimed and at 0, in the account's
// own ledger and in every mode's, also the modes not played today; the
// account keeps `tNow` as the day of the reset. True when a quest had
// progress or a claim to lose, false when they all stood fresh already.
[[nodiscard]] bool ResetDailyQuests(Account& account, const engine::DateTime& tNow);

}  // namespace game
