#include "server/core/store/synthetic_players.h"

#include <algorithm>
#include <random>
#include <string>

#include "server/core/names/name_key.h"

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

  // Commits of a bounded size: one transaction of a million players
  // outgrows the store's page cache, which then spills the same pages to
  // the log again and again (gigabytes of it).
  constexpr std::size_t kPlayersPerCommit = 100000;
  SyntheticPlayersReport report{0, true};
  WriteBatch batch;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string number = std::to_string(nExisting + i + 1);
    const PlayerId id = HashDeviceId(salt, "synthetic-" + number);
    const std::uint64_t stamp = ++nLastStamp;
    std::int64_t ceiling = 1;
    for (int d = digits(random); d > 0; --d) ceiling *= 10;
    const std::int64_t score = std::uniform_int_distribution<std::int64_t>(0, ceiling)(random);
    const std::string name = "Seed" + number;
    batch.claims.push_back({id, name, stamp, NameKey(name)});
    batch.scores.push_back({id, levels(random), score, stamp});
    if (batch.claims.size() == kPlayersPerCommit || i + 1 == count) {
      const std::optional<ClaimOutcomes> outcomes = store.Commit(batch);
      if (!outcomes) return {report.nAdded, false};
      report.nAdded += static_cast<std::size_t>(std::count(outcomes->begin(), outcomes->end(), true));
      batch = {};
    }
  }
  return report;
}

}  // namespace qserver
