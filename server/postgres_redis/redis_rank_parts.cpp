#include "server/postgres_redis/redis_rank_parts.h"

#include "server/core/log.h"
#include "server/core/protocol/answers.h"
#include "server/postgres_redis/rank_keys.h"
#include "server/postgres_redis/rank_member.h"

namespace qserver {
namespace {

std::string_view BytesOf(const PlayerId& id) { return {reinterpret_cast<const char*>(id.data()), id.size()}; }

bool IsArray(const RedisReply& reply, std::size_t nMinElements) {
  return reply && reply->type == REDIS_REPLY_ARRAY && reply->elements >= nMinElements;
}

void LogFailure(std::string_view what, const RedisReply& reply) {
  Log("rank server: " + std::string(what) + " failed" +
      (reply && reply->type == REDIS_REPLY_ERROR ? ": " + std::string(TextOf(*reply)) : std::string()));
}

}  // namespace

RankMove RedisRankIndex::Put(const PlayerId& id, RankedPlayer player) {
  const std::string member = EncodeRankMember(id, player);
  const RedisReply reply = m_redis->Eval(RankScripts::Put(), {RankKeys::kMember, RankKeys::kRank, RankKeys::kBuilt},
                                         {BytesOf(id), member});
  if (!IsArray(reply, 2)) {
    LogFailure("a put of player " + ShortForm(id), reply);
    return {};
  }
  return {static_cast<std::uint64_t>(reply->element[0]->integer),
          static_cast<std::uint64_t>(reply->element[1]->integer)};
}

namespace {

// The member this thread last read for a player: a request that reads the
// player and then their place reads the place by a plain rank command, which
// costs Redis far less than a script.
struct LastMember {
  const RedisRankIndex* owner = nullptr;
  PlayerId id{};
  std::string strMember;
};
thread_local LastMember t_lastMember;

}  // namespace

std::optional<Standing> RedisRankIndex::Find(const PlayerId& id) const {
  if (t_lastMember.owner == this && t_lastMember.id == id) {
    // Nil when another process moved the player since: the script then
    // reads member and place together.
    const RedisReply rank = m_redis->Command({"ZRANK", RankKeys::kRank, t_lastMember.strMember});
    std::optional<RankMember> member = DecodeRankMember(t_lastMember.strMember);
    if (rank && rank->type == REDIS_REPLY_INTEGER && member) {
      return Standing{static_cast<std::uint64_t>(rank->integer) + 1, std::move(member->player)};
    }
  }
  const RedisReply reply = m_redis->Eval(RankScripts::Find(), {RankKeys::kMember, RankKeys::kRank}, {BytesOf(id)});
  if (reply && reply->type == REDIS_REPLY_NIL) return std::nullopt;
  std::optional<RankMember> member;
  if (IsArray(reply, 2)) member = DecodeRankMember(TextOf(*reply->element[0]));
  if (!member) return Standing{};
  return Standing{static_cast<std::uint64_t>(reply->element[1]->integer), std::move(member->player)};
}

std::optional<RankedPlayer> RedisRankIndex::FindPlayer(const PlayerId& id) const {
  const RedisReply reply = m_redis->Command({"HGET", RankKeys::kMember, BytesOf(id)});
  if (!reply || reply->type != REDIS_REPLY_STRING) return std::nullopt;
  std::optional<RankMember> member = DecodeRankMember(TextOf(*reply));
  if (!member) return std::nullopt;
  t_lastMember = {this, id, std::string(TextOf(*reply))};
  return std::move(member->player);
}

std::vector<Standing> RedisRankIndex::Leaders(std::size_t count) const {
  std::vector<Standing> leaders;
  if (count == 0) return leaders;
  const std::string last = std::to_string(count - 1);
  const RedisReply reply = m_redis->Command({"ZRANGE", RankKeys::kRank, "0", last});
  if (!IsArray(reply, 0)) return leaders;
  for (std::size_t i = 0; i < reply->elements; ++i) {
    if (std::optional<RankMember> member = DecodeRankMember(TextOf(*reply->element[i]))) {
      leaders.push_back({i + 1, std::move(member->player)});
    }
  }
  return leaders;
}

std::size_t RedisRankIndex::Size() const {
  const RedisReply reply = m_redis->Command({"ZCARD", RankKeys::kRank});
  return reply && reply->type == REDIS_REPLY_INTEGER ? static_cast<std::size_t>(reply->integer) : 0;
}

void RedisOrderStamps::Observe(std::uint64_t nStamp) {
  const std::string floor = std::to_string(nStamp);
  const RedisReply reply = m_redis->Eval(RankScripts::RaiseStamp(), {RankKeys::kStamp}, {floor});
  if (IsError(reply)) LogFailure("raising the order stamps", reply);
}

std::uint64_t RedisOrderStamps::Next() {
  const RedisReply reply = m_redis->Eval(RankScripts::NextStamp(), {RankKeys::kStamp, RankKeys::kBuilt}, {});
  if (!reply || reply->type != REDIS_REPLY_INTEGER) {
    LogFailure("taking an order stamp", reply);
    return 0;
  }
  return static_cast<std::uint64_t>(reply->integer);
}

std::string_view RedisLeaderRows::Rows() const {
  struct Cache {
    const RedisLeaderRows* owner = nullptr;
    std::string strVersion;
    std::string strRows;
  };
  thread_local Cache cache;
  if (cache.owner != this) cache = {this, {}, {}};
  // The version is read before the rows, so the rows kept are never older
  // than their version: a change in between bumps it, and they are read
  // again next time.
  const RedisReply version = m_redis->Command({"MGET", RankKeys::kBuilt, RankKeys::kTop});
  // Unreachable: the rows last read stand in.
  if (!IsArray(version, 2)) return cache.strRows;
  std::string current;
  for (std::size_t i = 0; i < 2; ++i) {
    if (version->element[i]->type == REDIS_REPLY_STRING) current += TextOf(*version->element[i]);
    current += ':';
  }
  if (current == cache.strVersion) return cache.strRows;
  const std::string last = std::to_string(m_nCount - 1);
  const RedisReply rows = m_redis->Command({"ZRANGE", RankKeys::kRank, "0", last});
  if (!IsArray(rows, 0)) return cache.strRows;
  cache.strVersion = std::move(current);
  cache.strRows.clear();
  for (std::size_t i = 0; i < rows->elements; ++i) {
    if (const std::optional<RankMember> member = DecodeRankMember(TextOf(*rows->element[i]))) {
      AppendRankRow(cache.strRows, {i + 1, member->player.strName, member->player.nLevel, member->player.nScore});
    }
  }
  return cache.strRows;
}

void RedisLeaderRows::NoteChange(std::uint64_t nRank) {
  if (nRank > m_nCount) return;
  const RedisReply reply = m_redis->Command({"INCR", RankKeys::kTop});
  if (IsError(reply)) LogFailure("marking the leaders changed", reply);
}

std::optional<PlayerId> RedisNameRegistry::FindHolder(const std::string& name) const {
  const RedisReply reply = m_redis->Command({"HGET", RankKeys::kNames, name});
  PlayerId id{};
  if (!reply || reply->type != REDIS_REPLY_STRING || reply->len != id.size()) return std::nullopt;
  std::copy_n(reinterpret_cast<const std::uint8_t*>(reply->str), id.size(), id.begin());
  return id;
}

void RedisNameRegistry::Hold(const std::string& name, const PlayerId& id) {
  const RedisReply reply = m_redis->Command({"HSET", RankKeys::kNames, name, BytesOf(id)});
  if (IsError(reply)) LogFailure("holding a name", reply);
}

void RedisNameRegistry::Release(const std::string& name) {
  const RedisReply reply = m_redis->Command({"HDEL", RankKeys::kNames, name});
  if (IsError(reply)) LogFailure("releasing a name", reply);
}

bool RedisNameRegistry::Reserve(const std::string& name, const PlayerId& id) {
  const std::lock_guard lock(m_mutex);
  return m_reserved.try_emplace(name, id).second;
}

void RedisNameRegistry::EndReservation(const std::string& name) {
  const std::lock_guard lock(m_mutex);
  m_reserved.erase(name);
}

}  // namespace qserver
