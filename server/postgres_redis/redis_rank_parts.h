#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/core/names/name_registry.h"
#include "server/core/rank/leader_rows.h"
#include "server/core/rank/order_stamps.h"
#include "server/core/rank/rank_index.h"
#include "server/postgres_redis/redis_client.h"

namespace qserver {

// The parts of the list that every server process shares, in one Redis.
// Each operation is one command or one script, atomic across processes;
// when Redis cannot be reached, reads find nothing and writes are dropped
// (the database keeps every committed change, and the list is rebuilt from
// it when Redis comes back empty).

class RedisRankIndex final : public RankIndex {
 public:
  explicit RedisRankIndex(std::shared_ptr<RedisClient> redis) : m_redis(std::move(redis)) {}
  RankMove Put(const PlayerId& id, RankedPlayer player) override;
  // A player whose place cannot be read right now (Redis went between two
  // requests) stands at place 0, as one with no place does.
  [[nodiscard]] std::optional<Standing> Find(const PlayerId& id) const override;
  [[nodiscard]] std::optional<RankedPlayer> FindPlayer(const PlayerId& id) const override;
  [[nodiscard]] std::vector<Standing> Leaders(std::size_t count) const override;
  [[nodiscard]] std::size_t Size() const override;

 private:
  // The player, their place and the leaders' version into this thread's
  // ThreadRead, in one round trip; false when Redis cannot be reached.
  [[nodiscard]] bool ReadPlayer(const PlayerId& id) const;

  std::shared_ptr<RedisClient> m_redis;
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

// Each thread keeps the rows it last read with their version, and reads
// them again only when a change among the leaders (by any process) or a
// rebuild gave them a new one: the version comes with the player's own
// read (ThreadRead), or costs one small read.
class RedisLeaderRows final : public LeaderRows {
 public:
  RedisLeaderRows(std::shared_ptr<RedisClient> redis, std::size_t nCount)
      : m_redis(std::move(redis)), m_nCount(nCount) {}
  // Valid until this thread's next call.
  [[nodiscard]] std::string_view Rows() const override;
  void NoteChange(std::uint64_t nRank) override;

 private:
  // "BUILT:TOP:"; false when Redis cannot be reached.
  [[nodiscard]] bool ReadVersion(std::string& version) const;

  std::shared_ptr<RedisClient> m_redis;
  const std::size_t m_nCount;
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
