#pragma once

#include <optional>
#include <string>

#include "server/core/players/player_id.h"
#include "server/core/rank/rank_index.h"

namespace qserver {

class RedisClient;

// What this thread's last read of a player brought back from Redis in one
// round trip: their member and place, and the leaders' version at that
// moment. A rank answer reads the player, then their place, then the
// leaders; the place and the version are taken from here, once, instead of
// costing a round trip each (round trips, not commands, are what Redis
// spends its time on). Anything that changes the list on this thread drops
// it, so what is taken was read in the same request.
struct ThreadRead {
  const RedisClient* client = nullptr;  // whose Redis it came from
  PlayerId id{};
  std::optional<Standing> standing;  // nullopt when taken, or not in the list
  std::optional<std::string> strVersion;

  [[nodiscard]] static ThreadRead& Mine();
  static void Drop() { Mine() = {}; }
};

}  // namespace qserver
