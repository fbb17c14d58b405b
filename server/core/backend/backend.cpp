/*
 * Assembles a back end in this process's memory. Seeding goes into the store first, so that the
 * single pass filling the stamps, names and index runs over the store's final contents.
 */
#include "server/core/backend/backend.h"

#include "server/core/log.h"
#include "server/core/names/name_key.h"
#include "server/core/rank/skip_list_rank_index.h"
#include "server/core/store/synthetic_players.h"

namespace qserver {

std::optional<Backend> InProcessBackend(std::unique_ptr<PlayerStore> store, const BackendSettings& settings,
                                        std::string& error) {
  if (settings.nSeedPlayers > 0) {
    const SyntheticPlayersReport seeded = AddSyntheticPlayers(*store, settings.nSeedPlayers, settings.nSeed);
    if (!seeded.bCommitted) {
      error = "the synthetic players could not be stored";
      return std::nullopt;
    }
    Log("added " + std::to_string(seeded.nAdded) + " synthetic players");
  }
  Backend backend{std::move(store), std::make_unique<SkipListRankIndex>(), std::make_unique<LocalNameRegistry>(),
                  std::make_unique<LocalOrderStamps>(), nullptr};
  backend.store->ForEachNamedPlayer([&backend](StoredPlayer player) {
    // Without this, new stamps would start at 1 and beat stored players of equal score.
    backend.stamps->Observe(player.nReachedAt);
    // The key is taken before the next statement moves the name away.
    backend.names->Hold(NameKey(player.strName), player.id);
    backend.index->Put(player.id, {std::move(player.strName), player.nLevel, player.nScore, player.nReachedAt,
                                   player.nFirstReport});
  });
  // Reads the index as it is constructed, so it must come after the fill.
  backend.leaders = std::make_unique<IndexLeaderRows>(*backend.index, kLeaderRows);
  return backend;
}

}  // namespace qserver
