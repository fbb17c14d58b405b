#pragma once

#include <hiredis/hiredis.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qserver {

struct RedisReplyFree {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
// A reply of Redis; nullptr when the connection failed on the way.
using RedisReply = std::unique_ptr<redisReply, RedisReplyFree>;

using RedisArgs = std::vector<std::string_view>;

// One connection to Redis, used by one thread at a time. Arguments go as
// binary-safe strings, never spliced into a command's text.
class RedisLink {
 public:
  // nullptr with the reason in `error` when it cannot connect. The password,
  // when Redis wants one, comes from QUORVANE_REDIS_PASSWORD.
  [[nodiscard]] static std::unique_ptr<RedisLink> Connect(const std::string& host, std::uint16_t nPort,
                                                          std::string& error);
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  [[nodiscard]] RedisReply Command(const RedisArgs& args);
  // Pipelining: commands queued with Append go out together; Next reads
  // their replies in order.
  void Append(const RedisArgs& args);
  [[nodiscard]] RedisReply Next();
  // Once broken (the server went or answered garbage), a link stays broken.
  [[nodiscard]] bool IsBroken() const { return m_ctx->err != 0; }

 private:
  explicit RedisLink(redisContext* ctx) : m_ctx(ctx) {}
  redisContext* m_ctx;
};

[[nodiscard]] inline bool IsError(const RedisReply& reply) { return !reply || reply->type == REDIS_REPLY_ERROR; }
[[nodiscard]] inline std::string_view TextOf(const redisReply& reply) { return {reply.str, reply.len}; }

}  // namespace qserver
