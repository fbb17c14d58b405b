#include "server/postgres_redis/rank_rebuild.h"

#include <chrono>
#include <random>
#include <thread>

#include "server/core/log.h"
#include "server/core/names/name_key.h"
#include "server/postgres_redis/pg_connection.h"
#include "server/postgres_redis/postgres_player_store.h"
#include "server/postgres_redis/rank_keys.h"
#include "server/postgres_redis/rank_member.h"

namespace qserver {
namespace {

// How long a rebuild may take before another process may take it over
// (its process died on the way), and how long the others wait for it.
constexpr std::chrono::seconds kRebuildLease{120};
// Commands sent before their replies are read, while the list is refilled.
constexpr std::size_t kPipelineDepth = 1000;
// Stamps handed out before the rebuild, whose scores are still on their way
// to the database, must stay below every stamp handed out after it: the
// counter goes on this far past the largest stamp stored.
constexpr std::uint64_t kStampGap = std::uint64_t{1} << 32U;

std::string NewToken() {
  std::random_device device;
  return std::to_string(device()) + std::to_string(device());
}

bool IsBuilt(RedisLink& link) {
  const RedisReply reply = link.Command({"EXISTS", RankKeys::kBuilt});
  return reply && reply->type == REDIS_REPLY_INTEGER && reply->integer == 1;
}

// Sends the queued commands' replies through; false on the first error.
bool Drain(RedisLink& link, std::size_t& nQueued) {
  bool bOk = true;
  for (; nQueued > 0; --nQueued) bOk = !IsError(link.Next()) && bOk;
  return bOk;
}

bool Refill(RedisLink& link, PgConnection& db, std::size_t& nPlayers, std::uint64_t& nLastStamp) {
  if (IsError(link.Command({"DEL", RankKeys::kRank, RankKeys::kMember, RankKeys::kNames, RankKeys::kMoves, RankKeys::kMoveSeq}))) return false;
  std::size_t nQueued = 0;
  bool bOk = true;
  const bool bRead = VisitNamedPlayers(db, [&](const StoredPlayer& stored) {
    const std::string member =
        EncodeRankMember(stored.id, {stored.strName, stored.nLevel, stored.nScore, stored.nReachedAt, stored.nFirstReport});
    const std::string_view id(reinterpret_cast<const char*>(stored.id.data()), stored.id.size());
    link.Append({"HSET", RankKeys::kMember, id, member});
    link.Append({"ZADD", RankKeys::kRank, "0", member});
    link.Append({"HSET", RankKeys::kNames, NameKey(stored.strName), id});
    nQueued += 3;
    ++nPlayers;
    nLastStamp = std::max(nLastStamp, stored.nReachedAt);
    if (nQueued >= kPipelineDepth) bOk = Drain(link, nQueued) && bOk;
  });
  return Drain(link, nQueued) && bOk && bRead;
}

bool Rebuild(RedisLink& link, const SharedServers& servers, const std::string& token) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  const std::unique_ptr<PgConnection> db = PgConnection::Open(servers, error);
  if (!db) {
    Log("rank server: cannot rebuild: " + error);
    return false;
  }
  std::size_t nPlayers = 0;
  std::uint64_t nLastStamp = 0;
  if (!Refill(link, *db, nPlayers, nLastStamp)) {
    Log("rank server: the rebuild failed: " + db->LastError());
    return false;
  }
  const std::string floor = std::to_string(nLastStamp + kStampGap);
  const RedisScript& raise = RankScripts::RaiseStamp();
  if (IsError(link.Command({"EVAL", raise.Source(), "1", RankKeys::kStamp, floor})) ||
      IsError(link.Command({"SET", RankKeys::kBuilt, token})) || IsError(link.Command({"DEL", RankKeys::kRebuilding}))) {
    return false;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  Log("rank server: rebuilt from the database, " + std::to_string(nPlayers) + " players in " +
      std::to_string(elapsed.count()) + " ms");
  return true;
}

}  // namespace

bool ReadyRankServer(RedisLink& link, const SharedServers& servers) {
  const auto deadline = std::chrono::steady_clock::now() + kRebuildLease;
  while (!IsBuilt(link)) {
    if (link.IsBroken() || std::chrono::steady_clock::now() > deadline) return false;
    const std::string token = NewToken();
    const std::string lease = std::to_string(std::chrono::milliseconds(kRebuildLease).count());
    const RedisReply taken = link.Command({"SET", RankKeys::kRebuilding, token, "NX", "PX", lease});
    if (taken && taken->type == REDIS_REPLY_STATUS) {
      if (Rebuild(link, servers, token)) return true;
      // Let the next one try now rather than when the lease runs out.
      static_cast<void>(link.Command({"DEL", RankKeys::kRebuilding}));
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool MarkRankServerStale(RedisLink& link) { return !IsError(link.Command({"DEL", RankKeys::kBuilt})); }

}  // namespace qserver
