#include "server/postgres_redis/redis_rank_parts.h"

#include <utility>

#include "server/core/log.h"
#include "server/core/protocol/answers.h"
#include "server/postgres_redis/rank_keys.h"
#include "server/postgres_redis/rank_member.h"
#include "server/postgres_redis/thread_read.h"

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
  ThreadRead::Drop();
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

bool RedisRankIndex::ReadPlayer(const PlayerId& id) const {
  ThreadRead::Drop();
  const RedisReply reply = m_redis->Eval(
      RankScripts::Find(), {RankKeys::kMember, RankKeys::kRank, RankKeys::kBuilt, RankKeys::kTop}, {BytesOf(id)});
  if (!IsArray(reply, 1)) return false;
  ThreadRead& read = ThreadRead::Mine();
  read.client = m_redis.get();
  read.id = id;
  read.strVersion = std::string(TextOf(*reply->element[0]));
  if (reply->elements < 3) return true;
  if (std::optional<RankMember> member = DecodeRankMember(TextOf(*reply->element[1]))) {
    read.standing = Standing{static_cast<std::uint64_t>(reply->element[2]->integer), std::move(member->player)};
  }
  return true;
}

std::optional<Standing> RedisRankIndex::Find(const PlayerId& id) const {
  ThreadRead& read = ThreadRead::Mine();
  const bool bReadHere = read.client == m_redis.get() && read.id == id && read.standing;
  if (!bReadHere && !ReadPlayer(id)) return Standing{};
  return std::exchange(read.standing, std::nullopt);
}

std::optional<RankedPlayer> RedisRankIndex::FindPlayer(const PlayerId& id) const {
  if (!ReadPlayer(id)) return std::nullopt;
  const std::optional<Standing>& standing = ThreadRead::Mine().standing;
  if (!standing) return std::nullopt;
  return standing->player;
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
  std::string current;
  if (ThreadRead& read = ThreadRead::Mine(); read.client == m_redis.get() && read.strVersion) {
    current = std::move(*read.strVersion);
    read.strVersion.reset();
  } else if (!ReadVersion(current)) {
    // Unreachable: the rows last read stand in.
    return cache.strRows;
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

bool RedisLeaderRows::ReadVersion(std::string& version) const {
  const RedisReply reply = m_redis->Command({"MGET", RankKeys::kBuilt, RankKeys::kTop});
  if (!IsArray(reply, 2)) return false;
  for (std::size_t i = 0; i < 2; ++i) {
    if (reply->element[i]->type == REDIS_REPLY_STRING) version += TextOf(*reply->element[i]);
    version += ':';
  }
  return true;
}

void RedisLeaderRows::NoteChange(std::uint64_t nRank) {
  ThreadRead::Drop();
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
