/*
 * Puts together the back end on PostgreSQL and Redis, in an order the steps depend on. The player
 * store opens first, and synthetic players, when asked for, go into it before the shared Redis
 * client is reached, so that a rebuild from the database takes them in. The rank copy is then
 * loaded on the calling thread before its follower starts. A step that fails returns nullopt, and
 * the owners free whatever was opened before it.
 */
#include "server/postgres_redis/postgres_redis_backend.h"

#include <chrono>

#include "server/core/log.h"
#include "server/core/store/synthetic_players.h"
#include "server/postgres_redis/postgres_player_store.h"
#include "server/postgres_redis/rank_rebuild.h"
#include "server/postgres_redis/redis_rank_parts.h"

namespace qserver {
namespace {

// Synthetic players go to the database alone; the rank server learns of
// them by a rebuild.
bool SeedPlayers(PlayerStore& store, const BackendSettings& settings, std::string& error) {
  const SyntheticPlayersReport seeded = AddSyntheticPlayers(store, settings.nSeedPlayers, settings.nSeed);
  if (!seeded.bCommitted) {
    error = "the synthetic players could not be stored";
    return false;
  }
  Log("added " + std::to_string(seeded.nAdded) + " synthetic players");
  // The shared client does not exist yet, so the mark travels over a link of its own, closed on
  // return.
  const std::unique_ptr<RedisLink> link =
      RedisLink::Connect(settings.shared.strRedisHost, settings.shared.nRedisPort, error);
  return link && MarkRankServerStale(*link);
}

}  // namespace

std::optional<Backend> OpenPostgresRedisBackend(const BackendSettings& settings, std::string& error) {
  std::unique_ptr<PostgresPlayerStore> store = PostgresPlayerStore::Open(settings.shared, error);
  if (!store) return std::nullopt;
  if (settings.nSeedPlayers > 0 && !SeedPlayers(*store, settings, error)) return std::nullopt;
  const SharedServers servers = settings.shared;
  // The callback holds its own copy of the settings, so it does not depend on the caller's
  // reference once this function has returned.
  auto redis = std::make_shared<RedisClient>(servers.strRedisHost, servers.nRedisPort,
                                             [servers](RedisLink& link) { return ReadyRankServer(link, servers); });
  if (!redis->Reach(error)) return std::nullopt;
  auto copy = std::make_shared<RankCopy>(kLeaderRows);
  // The follower works on the copy by reference, so the copy has to outlive it.
  auto follower = std::make_unique<RankFollowerThread>(*copy, std::make_unique<RedisRankSource>(servers));
  const auto started = std::chrono::steady_clock::now();
  if (!follower->Load()) {
    error = "the rank list could not be read from Redis";
    return std::nullopt;
  }
  follower->Start();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  Log("rank copy: loaded " + std::to_string(copy->Size()) + " players in " + std::to_string(elapsed.count()) + " ms");
  return Backend{std::move(store),
                 std::make_unique<CopiedRankIndex>(redis, copy, std::move(follower)),
                 std::make_unique<RedisNameRegistry>(redis),
                 std::make_unique<RedisOrderStamps>(redis),
                 std::make_unique<CopiedLeaderRows>(copy),
                 true};
}

}  // namespace qserver
