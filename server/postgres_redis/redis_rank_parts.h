#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/core/names/name_registry.h"
#include "server/core/rank/leader_rows.h"
#include "server/core/rank/order_stamps.h"
#include "server/core/rank/rank_index.h"
#include "server/postgres_redis/rank_copy.h"
#include "server/postgres_redis/rank_member.h"
#include "server/postgres_redis/redis_client.h"
#include "server/postgres_redis/redis_rank_source.h"

namespace qserver {

// The parts of the list that every server process shares, in one Redis.
// Each change is one command or one script, atomic across processes;
// when Redis cannot be reached, writes are dropped
// (the database keeps every committed change, and the list is rebuilt from
// it when Redis comes back empty).

// The rank index: read from this process's copy, changed by one script in
// Redis, whose answer (the member it put and the places) also goes into
// the copy at once, so that this process sees its own changes before the
// follower brings them. A player the copy does not hold yet (registered
// through another process a moment ago) is looked up in Redis.
class CopiedRankIndex final : public RankIndex {
 public:
  CopiedRankIndex(std::shared_ptr<RedisClient> redis, std::shared_ptr<RankCopy> copy,
                  std::unique_ptr<RankFollowerThread> follower)
      : m_redis(std::move(redis)), m_copy(std::move(copy)), m_follower(std::move(follower)) {}
  // A player Redis holds keeps the score, stamp and level held there and
  // takes `player`'s name (a name taken through the copy must not carry a
  // score back that it is behind on).
  RankMove Put(const PlayerId& id, RankedPlayer player) override;
  // One round trip for all: the stamp is decided in the script that puts.
  RankMove Move(const PlayerId& id, RankedPlayer& player, OrderStamps& stamps) override;
  void MoveAll(std::vector<PlayerMove>& moves, OrderStamps& stamps) override;
  [[nodiscard]] std::optional<Standing> Find(const PlayerId& id) const override;
  [[nodiscard]] std::optional<RankedPlayer> FindPlayer(const PlayerId& id) const override;
  [[nodiscard]] std::vector<Standing> Leaders(std::size_t count) const override { return m_copy->Leaders(count); }
  [[nodiscard]] std::size_t Size() const override { return m_copy->Size(); }

 private:
  // The keys of the scripts that put a member.
  [[nodiscard]] static RedisArgs KeysOfPut();
  // The member such a script put, and the places into `moved`; nullopt
  // (logged) when it failed.
  [[nodiscard]] static std::optional<std::string> MemberPut(const RedisReply& reply, const PlayerId& id,
                                                            RankMove& moved);
  [[nodiscard]] std::optional<Standing> FindInRedis(const PlayerId& id) const;

  std::shared_ptr<RedisClient> m_redis;
  std::shared_ptr<RankCopy> m_copy;
  std::unique_ptr<RankFollowerThread> m_follower;
};

class RedisOrderStamps final : public OrderStamps {
 public:
  explicit RedisOrderStamps(std::shared_ptr<RedisClient> redis) : m_redis(std::move(redis)) {}
  void Observe(std::uint64_t nStamp) override;
  // 0, the stamp of nobody, when Redis cannot be reached.
  [[nodiscard]] std::uint64_t Next() override;

 private:
  std::shared_ptr<RedisClient> m_redis;
};

// The leaders' rows from this process's copy, which remakes them when a
// change reaches them: each thread keeps the rows it last copied with
// their version.
class CopiedLeaderRows final : public LeaderRows {
 public:
  explicit CopiedLeaderRows(std::shared_ptr<const RankCopy> copy) : m_copy(std::move(copy)) {}
  // Valid until this thread's next call.
  [[nodiscard]] std::string_view Rows() const override;
  // The copy saw the change already.
  void NoteChange(std::uint64_t /*nRank*/) override {}

 private:
  std::shared_ptr<const RankCopy> m_copy;
};

// Held names in Redis. Reservations stay in this process: the database's
// unique constraint settles two processes claiming one name, and a process
// that dies must not leave a name reserved for ever.
class RedisNameRegistry final : public NameRegistry {
 public:
  explicit RedisNameRegistry(std::shared_ptr<RedisClient> redis) : m_redis(std::move(redis)) {}
  [[nodiscard]] std::optional<PlayerId> FindHolder(const std::string& name) const override;
  void Hold(const std::string& name, const PlayerId& id) override;
  void Release(const std::string& name) override;
  [[nodiscard]] bool Reserve(const std::string& name, const PlayerId& id) override;
  void EndReservation(const std::string& name) override;

 private:
  std::shared_ptr<RedisClient> m_redis;
  std::mutex m_mutex;
  std::unordered_map<std::string, PlayerId> m_reserved;
};

}  // namespace qserver
