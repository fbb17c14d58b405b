#pragma once

#include <span>

#include "game/data/account/enums.h"

namespace engine {
class DateTime;
}  // namespace engine

namespace game {

class Account;

// A seasonal event: its mode, the account's flag of having joined it, and
// the texts of its join message, its reward panel and its end panel.
struct SeasonalEvent {
  GAME_MODE eMode;
  bool Account::*pJoined;
  int nMessageText;
  int nRewardText;
  int nEndText;
};

// The events in the order their end panels are filled: Christmas, spring,
// summer, Halloween.
std::span<const SeasonalEvent> SeasonalEvents();
// The event played in eMode, or null for a mode that is no event.
const SeasonalEvent* FindSeasonalEvent(GAME_MODE eMode);

// The Christmas window, 1 December to 31 January with both ends included, on
// the device's local date. No other event has a window.
[[nodiscard]] bool IsChristmasWindow(const engine::DateTime& tLocal);

// The gems an event's car park is worth by the highest car level reached in
// it; 0 below the level that can be cashed in.
[[nodiscard]] int EventRewardGems(int nMaxCarLevel);
inline constexpr int kFirstRewardedCarLevel = 10;

// Whether the player has joined eMode's event; false for a mode that is no
// event.
[[nodiscard]] bool HasJoinedEvent(const Account& account, GAME_MODE eMode);
void ClearEventFlags(Account& account);

}  // namespace game
