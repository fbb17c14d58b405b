#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/postgres_redis/redis_link.h"

namespace qserver {

// A Lua script that Redis runs whole, with no other command in between:
// what several server processes change at once stays consistent. Called by
// its digest; the text goes only to a Redis that does not know it yet.
class RedisScript {
 public:
  explicit RedisScript(std::string source);
  [[nodiscard]] const std::string& Source() const { return m_strSource; }
  [[nodiscard]] const std::string& Sha() const { return m_strSha; }

 private:
  std::string m_strSource;
  std::string m_strSha;  // SHA-1 in hexadecimal, as EVALSHA wants it
};

// The error a script answers when the rank server holds no complete list
// (it was emptied, and nobody rebuilt it yet).
inline constexpr std::string_view kNotBuilt = "NOTBUILT";

// Links to one Redis for every thread of a process, taken from a pool and
// put back after each command. A link that breaks (Redis restarted) is
// dropped and the command tried once more on a new one; each new link is
// readied first, which rebuilds an emptied Redis from the database.
class RedisClient {
 public:
  // Readies a new link; false when the rank server cannot be made usable.
  using Ready = std::function<bool(RedisLink&)>;

  RedisClient(std::string host, std::uint16_t nPort, Ready ready);

  // nullptr when Redis cannot be reached.
  [[nodiscard]] RedisReply Command(const RedisArgs& args);
  [[nodiscard]] RedisReply Eval(const RedisScript& script, const RedisArgs& keys, const RedisArgs& args);
  // The script once for each of `argsList`, in order, sent together on one
  // link: one round trip for all. Empty when Redis cannot be reached.
  [[nodiscard]] std::vector<RedisReply> EvalAll(const RedisScript& script, const RedisArgs& keys,
                                                const std::vector<RedisArgs>& argsList);
  // Connects and readies one link now, to fail at start with the reason.
  [[nodiscard]] bool Reach(std::string& error);

 private:
  [[nodiscard]] std::unique_ptr<RedisLink> Acquire(std::string& error);
  void PutBack(std::unique_ptr<RedisLink> link);
  [[nodiscard]] RedisReply RunOnLink(const std::function<RedisReply(RedisLink&)>& use);
  [[nodiscard]] RedisReply EvalOn(RedisLink& link, const RedisScript& script, const RedisArgs& keys,
                                  const RedisArgs& args);
  // EvalOn, and once more after readying the link when Redis holds no
  // complete list.
  [[nodiscard]] RedisReply EvalReadied(RedisLink& link, const RedisScript& script, const RedisArgs& keys,
                                       const RedisArgs& args);
  void LogUnreachable(const std::string& error);

  const std::string m_strHost;
  const std::uint16_t m_nPort;
  const Ready m_ready;
  std::mutex m_mutex;
  std::vector<std::unique_ptr<RedisLink>> m_idle;
  std::chrono::steady_clock::time_point m_lastLogged{};
};

}  // namespace qserver
