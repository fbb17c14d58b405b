#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/core/backend/shared_servers.h"
#include "server/postgres_redis/rank_follower.h"
#include "server/postgres_redis/redis_link.h"

namespace qserver {

// The rank server as this process's copy follows it, on a link of its own
// (a blocking read of the stream holds its link). A link that breaks is
// replaced by a new one, readied first: the follower is thus what notices a
// restarted, emptied Redis and has the list rebuilt.
class RedisRankSource final : public RankSource {
 public:
  explicit RedisRankSource(SharedServers servers) : m_servers(std::move(servers)) {}
  [[nodiscard]] std::optional<RankMark> Mark() override;
  [[nodiscard]] std::optional<std::vector<std::string>> Members(std::size_t nFirst, std::size_t nCount) override;
  [[nodiscard]] std::optional<StreamRead> MovesAfter(std::uint64_t nSeq, std::chrono::milliseconds wait) override;

 private:
  // The link, connected and readied when it is missing or broke; nullptr
  // when that failed.
  [[nodiscard]] RedisLink* Link();

  const SharedServers m_servers;
  std::unique_ptr<RedisLink> m_link;
};

// The thread that keeps the copy level, from a first load made before the
// server answers anyone; it logs how far behind it applied the moves when
// it stops.
class RankFollowerThread {
 public:
  RankFollowerThread(RankCopy& copy, std::unique_ptr<RankSource> source);
  ~RankFollowerThread();
  RankFollowerThread(const RankFollowerThread&) = delete;
  RankFollowerThread& operator=(const RankFollowerThread&) = delete;

  // The first load; false when the list could not be read.
  [[nodiscard]] bool Load() { return m_follower.Load(); }
  void Start();

 private:
  void Run(const std::stop_token& stop);
  void LogLag() const;

  std::unique_ptr<RankSource> m_source;
  RankFollower m_follower;
  std::jthread m_thread;
};

}  // namespace qserver
