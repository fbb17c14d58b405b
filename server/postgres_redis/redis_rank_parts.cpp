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

std::optional<Standing> RedisRankIndex::Find(const PlayerId& id) const {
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
  const std::string count = std::to_string(m_nCount);
  const RedisReply reply = m_redis->Eval(RankScripts::Leaders(), {RankKeys::kBuilt, RankKeys::kTop, RankKeys::kRank},
                                         {cache.strVersion, count});
  // Unreachable: the rows last read stand in.
  if (!IsArray(reply, 1)) return cache.strRows;
  const std::string_view version = TextOf(*reply->element[0]);
  if (version == cache.strVersion) return cache.strRows;
  cache.strVersion = version;
  cache.strRows.clear();
  for (std::size_t i = 1; i < reply->elements; ++i) {
    if (const std::optional<RankMember> member = DecodeRankMember(TextOf(*reply->element[i]))) {
      AppendRankRow(cache.strRows, {i, member->player.strName, member->player.nLevel, member->player.nScore});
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
