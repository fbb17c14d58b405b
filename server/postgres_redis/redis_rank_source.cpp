#include "server/postgres_redis/redis_rank_source.h"

#include <charconv>

#include "server/core/log.h"
#include "server/postgres_redis/rank_keys.h"
#include "server/postgres_redis/rank_rebuild.h"

namespace qserver {
namespace {

// How long a read of the stream waits for a move: also how long stopping
// the thread may wait for it.
constexpr std::chrono::milliseconds kReadWait{200};
// The pause after a read that brought moves: a follower then reads at most
// about a thousand times a second however fast the moves come, each time
// all that came meanwhile, so that the rank server spends its time on the
// moves rather than on the followers' reads. Part of how far behind a copy
// may be.
constexpr std::chrono::microseconds kFollowPause{1000};
// How long to wait before trying again when the rank server failed.
constexpr std::chrono::milliseconds kRetryWait{50};
constexpr std::string_view kMovesPerRead = "1000";

std::optional<std::uint64_t> NumberOf(std::string_view text) {
  std::uint64_t nValue = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), nValue);
  if (code != std::errc() || end == text.data()) return std::nullopt;
  return nValue;
}

bool IsString(const redisReply& reply) { return reply.type == REDIS_REPLY_STRING; }

// An entry ["SEQ-1", ["m", member, "t", micros]]; nullopt when it is not one.
std::optional<StreamMove> MoveOf(const redisReply& entry) {
  if (entry.type != REDIS_REPLY_ARRAY || entry.elements != 2 || !IsString(*entry.element[0])) return std::nullopt;
  const redisReply& fields = *entry.element[1];
  if (fields.type != REDIS_REPLY_ARRAY || fields.elements != 4 || !IsString(*fields.element[1]) ||
      !IsString(*fields.element[3])) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> nSeq = NumberOf(TextOf(*entry.element[0]));
  const std::optional<std::uint64_t> nAt = NumberOf(TextOf(*fields.element[3]));
  if (!nSeq || !nAt) return std::nullopt;
  return StreamMove{*nSeq, std::string(TextOf(*fields.element[1])), static_cast<std::int64_t>(*nAt)};
}

// XREAD's answer: nil for no moves, else [[stream, [entry, ...]]].
std::optional<std::vector<StreamMove>> MovesOf(const redisReply& reply) {
  std::vector<StreamMove> moves;
  if (reply.type == REDIS_REPLY_NIL) return moves;
  if (reply.type != REDIS_REPLY_ARRAY || reply.elements != 1) return std::nullopt;
  const redisReply& stream = *reply.element[0];
  if (stream.type != REDIS_REPLY_ARRAY || stream.elements != 2 || stream.element[1]->type != REDIS_REPLY_ARRAY) {
    return std::nullopt;
  }
  const redisReply& entries = *stream.element[1];
  moves.reserve(entries.elements);
  for (std::size_t i = 0; i < entries.elements; ++i) {
    std::optional<StreamMove> move = MoveOf(*entries.element[i]);
    if (!move) return std::nullopt;
    moves.push_back(std::move(*move));
  }
  return moves;
}

}  // namespace

RedisLink* RedisRankSource::Link() {
  if (m_link && !m_link->IsBroken()) return m_link.get();
  m_link.reset();
  std::string error;
  std::unique_ptr<RedisLink> link = RedisLink::Connect(m_servers.strRedisHost, m_servers.nRedisPort, error);
  if (!link || !ReadyRankServer(*link, m_servers)) return nullptr;
  m_link = std::move(link);
  return m_link.get();
}

std::optional<RankMark> RedisRankSource::Mark() {
  RedisLink* link = Link();
  if (link == nullptr) return std::nullopt;
  const RedisReply reply = link->Command({"MGET", RankKeys::kBuilt, RankKeys::kMoveSeq});
  if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 || !IsString(*reply->element[0])) {
    return std::nullopt;
  }
  RankMark mark{std::string(TextOf(*reply->element[0])), 0};
  if (IsString(*reply->element[1])) {
    const std::optional<std::uint64_t> nSeq = NumberOf(TextOf(*reply->element[1]));
    if (!nSeq) return std::nullopt;
    mark.nSeq = *nSeq;
  }
  return mark;
}

std::optional<std::vector<std::string>> RedisRankSource::Members(std::size_t nFirst, std::size_t nCount) {
  RedisLink* link = Link();
  if (link == nullptr || nCount == 0) return std::nullopt;
  const std::string first = std::to_string(nFirst);
  const std::string last = std::to_string(nFirst + nCount - 1);
  const RedisReply reply = link->Command({"ZRANGE", RankKeys::kRank, first, last});
  if (!reply || reply->type != REDIS_REPLY_ARRAY) return std::nullopt;
  std::vector<std::string> members;
  members.reserve(reply->elements);
  for (std::size_t i = 0; i < reply->elements; ++i) members.emplace_back(TextOf(*reply->element[i]));
  return members;
}

std::optional<StreamRead> RedisRankSource::MovesAfter(std::uint64_t nSeq, std::chrono::milliseconds wait) {
  RedisLink* link = Link();
  if (link == nullptr) return std::nullopt;
  const std::string after = std::to_string(nSeq) + "-1";
  const std::string waitMillis = std::to_string(wait.count());
  // The token before the moves: a build in between shows at the next read.
  link->Append({"GET", RankKeys::kBuilt});
  if (wait.count() > 0) {
    link->Append({"XREAD", "COUNT", kMovesPerRead, "BLOCK", waitMillis, "STREAMS", RankKeys::kMoves, after});
  } else {
    link->Append({"XREAD", "COUNT", kMovesPerRead, "STREAMS", RankKeys::kMoves, after});
  }
  const RedisReply token = link->Next();
  const RedisReply moves = link->Next();
  if (!token || !moves || !IsString(*token)) return std::nullopt;
  std::optional<std::vector<StreamMove>> read = MovesOf(*moves);
  if (!read) return std::nullopt;
  return StreamRead{std::string(TextOf(*token)), std::move(*read)};
}

RankFollowerThread::RankFollowerThread(RankCopy& copy, std::unique_ptr<RankSource> source)
    : m_source(std::move(source)), m_follower(copy, *m_source) {}

RankFollowerThread::~RankFollowerThread() {
  if (!m_thread.joinable()) return;
  m_thread.request_stop();
  m_thread.join();
  LogLag();
}

void RankFollowerThread::Start() {
  m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void RankFollowerThread::Run(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    const std::uint64_t nApplied = m_follower.Lag().Count();
    if (!m_follower.Follow(kReadWait)) {
      std::this_thread::sleep_for(kRetryWait);
    } else if (m_follower.Lag().Count() != nApplied) {
      std::this_thread::sleep_for(kFollowPause);
    }
  }
}

void RankFollowerThread::LogLag() const {
  const LagMeter& lag = m_follower.Lag();
  if (lag.Count() == 0) return;
  Log("rank copy: followed " + std::to_string(lag.Count()) + " moves, 99% within " +
      std::to_string(lag.Within(0.99).count()) + " us of the rank server, the slowest " +
      std::to_string(lag.Max().count()) + " us");
}

}  // namespace qserver
