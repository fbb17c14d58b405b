#pragma once

#include <cstddef>
#include <cstdint>

#include "server/core/store/player_store.h"

namespace qserver {

struct SyntheticPlayersReport {
  std::size_t nAdded = 0;
  bool bCommitted = false;  // false when a commit failed: the players before it stay
};

// Adds `count` made-up registered players to the store in commits of
// 100,000, for
// benchmarks and for trying the game against a crowded rank list. Their
// levels and scores come from `seed`, so the same seed on the same store gives
// the same players; names ("Seed1", "Seed2", ...) carry on after the players
// the store already holds, and one that a real player holds is skipped.
[[nodiscard]] SyntheticPlayersReport AddSyntheticPlayers(PlayerStore& store, std::size_t count, std::uint64_t seed);

}  // namespace qserver
