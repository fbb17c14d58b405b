/*
 * Holds the Lua that reads and changes the shared list, each script built once, on first use. Move
 * and Hold are joined from three pieces: kTakeOld takes the player's old member out, the middle
 * piece settles what `new` holds, and kStoreAndAppend stores it and appends it to the stream. The
 * pieces share the Lua locals `new`, `old` and `from`, so they only work in that order.
 */
#include "server/postgres_redis/rank_keys.h"

namespace qserver {
namespace {

// Members are laid out as EncodeRankMember writes them: bytes 1-8 the
// score, 9-16 the stamp, 17-48 the id, 49-52 the level, 53-60 the first
// report, the name after. `new` is the member to put, `from` the place the
// player held.
constexpr const char* kStoreAndAppend = R"lua(
redis.call('ZADD', KEYS[2], 0, new)
redis.call('HSET', KEYS[1], ARGV[1], new)
local seq = redis.call('INCR', KEYS[5])
local now = redis.call('TIME')
redis.call('XADD', KEYS[6], 'MAXLEN', '~', ARGV[3], seq .. '-1', 'm', new,
           't', now[1] .. string.format('%06d', tonumber(now[2])))
return {from, redis.call('ZRANK', KEYS[2], new) + 1, new}
)lua";

// The rank is read before ZREM, which would lose it. The removal is needed because a changed
// member is a different string to the set, and the player would otherwise stand there twice.
constexpr const char* kTakeOld = R"lua(
if redis.call('EXISTS', KEYS[3]) == 0 then return redis.error_reply('NOTBUILT') end
local new = ARGV[2]
local from = 0
local old = redis.call('HGET', KEYS[1], ARGV[1])
if old then
  local rank = redis.call('ZRANK', KEYS[2], old)
  if rank then from = rank + 1 end
  redis.call('ZREM', KEYS[2], old)
end
)lua";

}  // namespace

// The stamp bytes the caller sent are replaced in either case. Repeating a score keeps the held
// stamp, and so the place among equals; '>I8' writes a new one big-endian, as EncodeRankMember
// does.
const RedisScript& RankScripts::Move() {
  static const RedisScript script(std::string(kTakeOld) + R"lua(
local stamp
if old and string.sub(old, 1, 8) == string.sub(new, 1, 8) then
  stamp = string.sub(old, 9, 16)
else
  stamp = struct.pack('>I8', redis.call('INCR', KEYS[4]))
end
new = string.sub(new, 1, 8) .. stamp .. string.sub(new, 17)
)lua" + kStoreAndAppend);
  return script;
}

// For a player not yet held, `new` is stored just as it was sent, its stamp included.
const RedisScript& RankScripts::Hold() {
  static const RedisScript script(std::string(kTakeOld) + R"lua(
if old then
  local report = string.sub(old, 53, 60)
  if report == string.rep('\0', 8) then report = string.sub(new, 53, 60) end
  new = string.sub(old, 1, 52) .. report .. string.sub(new, 61)
end
)lua" + kStoreAndAppend);
  return script;
}

const RedisScript& RankScripts::Place() {
  static const RedisScript script(R"lua(
local member = redis.call('HGET', KEYS[1], ARGV[1])
if not member then return {} end
local rank = redis.call('ZRANK', KEYS[2], member)
if not rank then return {} end
return {member, rank + 1}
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

// A missing counter counts as 0. With the counter at 10, a floor of 7 changes nothing and a floor
// of 12 sets it to 12.
const RedisScript& RankScripts::RaiseStamp() {
  static const RedisScript script(R"lua(
local current = tonumber(redis.call('GET', KEYS[1]) or '0')
if current < tonumber(ARGV[1]) then redis.call('SET', KEYS[1], ARGV[1]) end
return redis.call('GET', KEYS[1])
)lua");
  return script;
}

}  // namespace qserver
