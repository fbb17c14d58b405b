// The seasonal events as data: flags, texts, the calendar window and what an
// event's car park is worth.

#include "game/modes/seasonal_events.h"

#include <array>

#include "engine/time/date_time.h"
#include "game/data/account/account.h"

namespace game {
namespace {

// Each row gives the mode, the account flag and the text ids for joining, reward and end, in the
// field order of SeasonalEvent. The lookup and ClearEventFlags walk this one table, so a new row
// reaches both.
constexpr std::array kEvents{
    SeasonalEvent{GAME_MODE::e_XMAS, &Account::m_bChristmas, 1100, 1101, 1104},
    SeasonalEvent{GAME_MODE::e_SPRING, &Account::m_bSpringEvent, 1105, 1106, 1107},
    SeasonalEvent{GAME_MODE::e_SUMMER, &Account::m_bSummerEvent, 1108, 1109, 1110},
    SeasonalEvent{GAME_MODE::e_HALLOWEEN, &Account::m_bHalloWeenEvent, 1111, 1112, 1113},
};

struct RewardStep {
  int nFromLevel;
  int nGems;
};
// Highest step first: the first one the level reaches pays.
constexpr std::array kRewardSteps{
    RewardStep{34, 100}, RewardStep{26, 50}, RewardStep{21, 30},
    RewardStep{16, 20},  RewardStep{13, 10}, RewardStep{kFirstRewardedCarLevel, 5},
};

}  // namespace

std::span<const SeasonalEvent> SeasonalEvents() { return kEvents; }

const SeasonalEvent* FindSeasonalEvent(GAME_MODE eMode) {
  for (const SeasonalEvent& event : kEvents) {
    if (event.eMode == eMode) return &event;
  }
  return nullptr;
}

bool IsChristmasWindow(const engine::DateTime& tLocal) {
  // Month and day become one comparable number: 15 January is 115, 31 December is 1231. The window
  // crosses the new year, so it takes two ranges; 1 February gives 201 and falls outside.
  const int nDate = tLocal.Month() * 100 + tLocal.Day();
  return (nDate >= 101 && nDate <= 131) || (nDate >= 1201 && nDate <= 1231);
}

int EventRewardGems(int nMaxCarLevel) {
  for (const RewardStep& step : kRewardSteps) {
    // Level 27 misses 34 and stops at 26, which pays 50 gems. In ascending order the steps would
    // pay 5 for every rewarded level.
    if (nMaxCarLevel >= step.nFromLevel) return step.nGems;
  }
  return 0;
}

bool HasJoinedEvent(const Account& account, GAME_MODE eMode) {
  const SeasonalEvent* event = FindSeasonalEvent(eMode);
  // The null test must stay first, as the flag is read through the found row's member pointer.
  return event != nullptr && account.*(event->pJoined);
}

void ClearEventFlags(Account& account) {
  for (const SeasonalEvent& event : kEvents) account.*(event.pJoined) = false;
}

}  // namespace game
