#include "server/postgres_redis/rank_keys.h"

namespace qserver {

const RedisScript& RankScripts::Put() {
  static const RedisScript script(R"lua(
if redis.call('EXISTS', KEYS[3]) == 0 then return redis.error_reply('NOTBUILT') end
local from = 0
local old = redis.call('HGET', KEYS[1], ARGV[1])
if old then
  local rank = redis.call('ZRANK', KEYS[2], old)
  if rank then from = rank + 1 end
  redis.call('ZREM', KEYS[2], old)
end
redis.call('ZADD', KEYS[2], 0, ARGV[2])
redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
return {from, redis.call('ZRANK', KEYS[2], ARGV[2]) + 1}
)lua");
  return script;
}

const RedisScript& RankScripts::Find() {
  static const RedisScript script(R"lua(
local version = (redis.call('GET', KEYS[3]) or '') .. ':' .. (redis.call('GET', KEYS[4]) or '') .. ':'
local member = redis.call('HGET', KEYS[1], ARGV[1])
if not member then return {version} end
local rank = redis.call('ZRANK', KEYS[2], member)
if not rank then return {version} end
return {version, member, rank + 1}
)lua");
  return script;
}

const RedisScript& RankScripts::NextStamp() {
  static const RedisScript script(R"lua(
if redis.call('EXISTS', KEYS[2]) == 0 then return redis.error_reply('NOTBUILT') end
return redis.call('INCR', KEYS[1])
)lua");
  return script;
}

const RedisScript& RankScripts::RaiseStamp() {
  static const RedisScript script(R"lua(
local current = tonumber(redis.call('GET', KEYS[1]) or '0')
if current < tonumber(ARGV[1]) then redis.call('SET', KEYS[1], ARGV[1]) end
return redis.call('GET', KEYS[1])
)lua");
  return script;
}

}  // namespace qserver
