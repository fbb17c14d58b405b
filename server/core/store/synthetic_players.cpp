/*
 * Builds one batch of made-up players, a name claim and a score for each, and commits it to the
 * store in one go. A first pass over the named players gives their number and highest stamp, from
 * which the new numbers and stamps count on.
 */
#include "server/core/store/synthetic_players.h"

#include <algorithm>
#include <random>
#include <string>

namespace qserver {

SyntheticPlayersReport AddSyntheticPlayers(PlayerStore& store, std::size_t count, std::uint64_t seed) {
  std::size_t nExisting = 0;
  std::uint64_t nLastStamp = 0;
  store.ForEachNamedPlayer([&](const StoredPlayer& player) {
    ++nExisting;
    nLastStamp = std::max(nLastStamp, player.nReachedAt);
  });
  const std::string salt = store.GetSalt();
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::int32_t> levels(1, 34);
  // Scores spread over many orders of magnitude, as gold does.
  std::uniform_int_distribution<int> digits(1, 12);

  WriteBatch batch;
  batch.claims.reserve(count);
  batch.scores.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string number = std::to_string(nExisting + i + 1);
    const PlayerId id = HashDeviceId(salt, "synthetic-" + number);
    const std::uint64_t stamp = ++nLastStamp;
    std::int64_t ceiling = 1;
    // A draw of 3 makes the ceiling 1000 and the score 0 to 1000 inclusive. Digits, score and
    // level are drawn in this order; another order would give other players for the same seed.
    for (int d = digits(random); d > 0; --d) ceiling *= 10;
    const std::int64_t score = std::uniform_int_distribution<std::int64_t>(0, ceiling)(random);
    batch.claims.push_back({id, "Seed" + number, stamp});
    batch.scores.push_back({id, levels(random), score, stamp});
  }
  const std::optional<ClaimOutcomes> outcomes = store.Commit(batch);
  if (!outcomes) return {};
  return {static_cast<std::size_t>(std::count(outcomes->begin(), outcomes->end(), true)), true};
}

}  // namespace qserver
