/*
 * Serves ranks, order stamps and names from the shared Redis, with this process's copy answering
 * rank lookups first. A change runs as a script in Redis, and the member the script reports as
 * stored is then applied to the copy, so the copy takes what Redis decided rather than what was
 * sent. Failed calls do not throw: they come back as empty results or a stamp of 0. Held names
 * live in Redis, while reservations stay in this process's memory.
 */
#include "server/postgres_redis/redis_rank_parts.h"

#include <utility>

#include "server/core/log.h"
#include "server/core/protocol/answers.h"
#include "server/postgres_redis/rank_keys.h"

namespace qserver {
namespace {

// Moves the stream keeps (about: Redis trims it in whole blocks): a copy
// whose load takes longer than this many moves starts its load again.
constexpr std::string_view kMovesKept = "300000";

std::string_view BytesOf(const PlayerId& id) { return {reinterpret_cast<const char*>(id.data()), id.size()}; }

bool IsArray(const RedisReply& reply, std::size_t nMinElements) {
  return reply && reply->type == REDIS_REPLY_ARRAY && reply->elements >= nMinElements;
}

void LogFailure(std::string_view what, const RedisReply& reply) {
  Log("rank server: " + std::string(what) + " failed" +
      (reply && reply->type == REDIS_REPLY_ERROR ? ": " + std::string(TextOf(*reply)) : std::string()));
}

}  // namespace

// The order is that of KEYS[1] to KEYS[6] in both the Move and the Hold script.
RedisArgs CopiedRankIndex::KeysOfPut() {
  return {RankKeys::kMember, RankKeys::kRank, RankKeys::kBuilt, RankKeys::kStamp, RankKeys::kMoveSeq, RankKeys::kMoves};
}

// Reads the script's {place before, place after, member}: 5 and 2 mean a climb from fifth to
// second, and a first 0 a new player. On failure `moved` is left as it was. The member is copied
// out because the reply owns its text.
std::optional<std::string> CopiedRankIndex::MemberPut(const RedisReply& reply, const PlayerId& id, RankMove& moved) {
  if (!IsArray(reply, 3) || reply->element[2]->type != REDIS_REPLY_STRING) {
    LogFailure("a put of player " + ShortForm(id), reply);
    return std::nullopt;
  }
  moved = {static_cast<std::uint64_t>(reply->element[0]->integer),
           static_cast<std::uint64_t>(reply->element[1]->integer)};
  return std::string(TextOf(*reply->element[2]));
}

// The copy gets the member from the reply, since Hold may have kept another score, stamp and level
// than `player` has. When the put fails, the copy is untouched and a default RankMove is returned.
RankMove CopiedRankIndex::Put(const PlayerId& id, RankedPlayer player) {
  const std::string member = EncodeRankMember(id, player);
  const RedisReply reply = m_redis->Eval(RankScripts::Hold(), KeysOfPut(), {BytesOf(id), member, kMovesKept});
  RankMove moved;
  if (std::optional<std::string> put = MemberPut(reply, id, moved)) m_copy->Apply({std::move(*put)});
  return moved;
}

// A batch of one. The player is moved into it and back out, so the caller sees the stamp that
// MoveAll filled in.
RankMove CopiedRankIndex::Move(const PlayerId& id, RankedPlayer& player, OrderStamps& stamps) {
  std::vector<PlayerMove> moves{{id, std::move(player), {}}};
  MoveAll(moves, stamps);
  player = std::move(moves.front().player);
  return moves.front().moved;
}

// The stamps argument goes unused because the Move script takes stamps from the counter in Redis,
// in the same atomic step as the change.
void CopiedRankIndex::MoveAll(std::vector<PlayerMove>& moves, OrderStamps& /*stamps*/) {
  std::vector<std::string> members;
  // Reserved in full so that the strings stay where they are: argsList holds views into them.
  members.reserve(moves.size());
  std::vector<RedisArgs> argsList;
  argsList.reserve(moves.size());
  for (const PlayerMove& move : moves) {
    members.push_back(EncodeRankMember(move.id, move.player));
    argsList.push_back({BytesOf(move.id), members.back(), kMovesKept});
  }
  std::vector<RedisReply> replies = m_redis->EvalAll(RankScripts::Move(), KeysOfPut(), argsList);
  // Adds null replies, so that each move takes the failure path below instead of reading past the
  // end.
  replies.resize(moves.size());  // none when Redis could not be reached
  std::vector<std::string> put;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    PlayerMove& move = moves[i];
    const std::optional<std::string> member = MemberPut(replies[i], move.id, move.moved);
    const std::optional<RankMember> stored = member ? DecodeRankMember(*member) : std::nullopt;
    // 0, the stamp of nobody, as a stamp that could not be taken.
    move.player.nReachedAt = stored ? stored->player.nReachedAt : 0;
    // A failed move is left out without holding up the others in the batch.
    if (stored) put.push_back(*member);
  }
  // Applied at once, so this process sees its own moves without waiting for the stream to bring
  // them.
  m_copy->Apply(put);
}

// An unknown player and a failed call both give nullopt. The place is already counted from 1 by
// the script.
std::optional<Standing> CopiedRankIndex::FindInRedis(const PlayerId& id) const {
  const RedisReply reply = m_redis->Eval(RankScripts::Place(), {RankKeys::kMember, RankKeys::kRank}, {BytesOf(id)});
  if (!IsArray(reply, 2) || reply->element[0]->type != REDIS_REPLY_STRING) return std::nullopt;
  std::optional<RankMember> member = DecodeRankMember(TextOf(*reply->element[0]));
  if (!member) return std::nullopt;
  return Standing{static_cast<std::uint64_t>(reply->element[1]->integer), std::move(member->player)};
}

// Redis is asked only about a player the copy lacks, such as one another process has just added; a
// player the copy has is answered as the copy stands, even if it is behind.
std::optional<Standing> CopiedRankIndex::Find(const PlayerId& id) const {
  if (std::optional<Standing> standing = m_copy->Find(id)) return standing;
  return FindInRedis(id);
}

std::optional<RankedPlayer> CopiedRankIndex::FindPlayer(const PlayerId& id) const {
  if (std::optional<RankedPlayer> player = m_copy->FindPlayer(id)) return player;
  std::optional<Standing> standing = FindInRedis(id);
  if (!standing) return std::nullopt;
  return std::move(standing->player);
}

// Never lowers the counter, so observing an old stamp does no harm.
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

// Each thread keeps its own text, so the returned view needs no lock, but it lasts only until the
// same thread calls Rows again, on this or another object.
std::string_view CopiedLeaderRows::Rows() const {
  struct Cache {
    const CopiedLeaderRows* owner = nullptr;
    std::uint64_t nVersion = 0;
    std::string strRows;
  };
  thread_local Cache cache;
  // Another object's version says nothing about this one's rows, so the cache starts over from 0
  // and empty text.
  if (cache.owner != this) cache = {this, 0, {}};
  m_copy->CopyLeaderRows(cache.nVersion, cache.strRows);
  return cache.strRows;
}

std::optional<PlayerId> RedisNameRegistry::FindHolder(const std::string& name) const {
  const RedisReply reply = m_redis->Command({"HGET", RankKeys::kNames, name});
  PlayerId id{};
  // The length check keeps the copy below within the reply; a value of any other size counts as no
  // holder.
  if (!reply || reply->type != REDIS_REPLY_STRING || reply->len != id.size()) return std::nullopt;
  std::copy_n(reinterpret_cast<const std::uint8_t*>(reply->str), id.size(), id.begin());
  return id;
}

// HSET replaces whoever held the name, without asking; a caller that cares checks first.
void RedisNameRegistry::Hold(const std::string& name, const PlayerId& id) {
  const RedisReply reply = m_redis->Command({"HSET", RankKeys::kNames, name, BytesOf(id)});
  if (IsError(reply)) LogFailure("holding a name", reply);
}

void RedisNameRegistry::Release(const std::string& name) {
  const RedisReply reply = m_redis->Command({"HDEL", RankKeys::kNames, name});
  if (IsError(reply)) LogFailure("releasing a name", reply);
}

// True only for the first to ask: a second call for the same name fails even with the same id,
// until EndReservation. Other processes do not see the reservation.
bool RedisNameRegistry::Reserve(const std::string& name, const PlayerId& id) {
  const std::lock_guard lock(m_mutex);
  return m_reserved.try_emplace(name, id).second;
}

void RedisNameRegistry::EndReservation(const std::string& name) {
  const std::lock_guard lock(m_mutex);
  m_reserved.erase(name);
}

}  // namespace qserver
