/*
 * Wraps one hiredis connection. Command sends and waits for its reply, while Append only queues in
 * the connection's buffer until Next needs an answer. Every Append must therefore be matched by a
 * Next before Command is used again, or Command would get an older reply.
 */
#include "server/postgres_redis/redis_link.h"

#include <cstdlib>

namespace qserver {
namespace {

// Pointers into the caller's arguments, valid only as long as those are.
struct Argv {
  std::vector<const char*> values;
  std::vector<std::size_t> lengths;
};

Argv ArgvOf(const RedisArgs& args) {
  Argv argv;
  argv.values.reserve(args.size());
  argv.lengths.reserve(args.size());
  // Views need not end in a zero byte and ids may contain one, so the lengths go along.
  for (const std::string_view arg : args) {
    argv.values.push_back(arg.data());
    argv.lengths.push_back(arg.size());
  }
  return argv;
}

}  // namespace

std::unique_ptr<RedisLink> RedisLink::Connect(const std::string& host, std::uint16_t nPort, std::string& error) {
  const timeval timeout{2, 0};
  redisContext* ctx = redisConnectWithTimeout(host.c_str(), nPort, timeout);
  // A failed connect still returns a context, holding the reason; no link owns it yet, so it is
  // freed here.
  if (ctx == nullptr || ctx->err != 0) {
    error = "Redis at " + host + ":" + std::to_string(nPort) + ": " + (ctx != nullptr ? ctx->errstr : "out of memory");
    if (ctx != nullptr) redisFree(ctx);
    return nullptr;
  }
  // Answers on loopback take microseconds; a server that stops answering
  // for seconds is treated as gone, and the link replaced.
  redisSetTimeout(ctx, timeout);
  // From here the link owns the context, and a refused password closes it.
  std::unique_ptr<RedisLink> link(new RedisLink(ctx));
  if (const char* password = std::getenv("QUORVANE_REDIS_PASSWORD"); password != nullptr && *password != '\0') {
    if (IsError(link->Command({"AUTH", password}))) {
      error = "Redis at " + host + ":" + std::to_string(nPort) + " refused the password";
      return nullptr;
    }
  }
  return link;
}

RedisLink::~RedisLink() { redisFree(m_ctx); }

RedisReply RedisLink::Command(const RedisArgs& args) {
  Argv argv = ArgvOf(args);
  return RedisReply(static_cast<redisReply*>(
      redisCommandArgv(m_ctx, static_cast<int>(args.size()), argv.values.data(), argv.lengths.data())));
}

void RedisLink::Append(const RedisArgs& args) {
  Argv argv = ArgvOf(args);
  redisAppendCommandArgv(m_ctx, static_cast<int>(args.size()), argv.values.data(), argv.lengths.data());
}

RedisReply RedisLink::Next() {
  void* reply = nullptr;
  // An error answered by Redis still counts as REDIS_OK and comes back as a reply.
  if (redisGetReply(m_ctx, &reply) != REDIS_OK) return nullptr;
  return RedisReply(static_cast<redisReply*>(reply));
}

}  // namespace qserver
