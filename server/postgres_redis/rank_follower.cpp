/*
 * Keeps a rank copy in step with a numbered stream of moves. A load notes the stream's position,
 * reads the members in chunks, replays the moves made meanwhile and only then swaps the new index
 * in. After that, each call to Follow applies the next moves, and a gap in the numbers or a
 * changed token leads to a fresh load. The token, position and loaded flag carry no lock here, so
 * one thread at a time may drive this.
 */
#include "server/postgres_redis/rank_follower.h"

#include <algorithm>
#include <bit>

namespace qserver {
namespace {

std::vector<std::string> MembersOf(std::vector<StreamMove>& moves) {
  std::vector<std::string> members;
  members.reserve(moves.size());
  for (StreamMove& move : moves) members.push_back(std::move(move.strMember));
  return members;
}

}  // namespace

void LagMeter::Note(std::chrono::microseconds lag) {
  // The two times can come from different machines' clocks, so a lag may come out negative; it
  // counts as zero.
  lag = std::max(lag, std::chrono::microseconds(0));
  const auto nMicros = static_cast<std::uint64_t>(lag.count());
  // Bucket b holds lags below 2^b microseconds: 1000 has a bit width of 10 and shares bucket 10
  // with 512 to 1023. The last bucket also takes everything longer.
  const std::size_t nBucket = std::min<std::size_t>(std::bit_width(nMicros), m_buckets.size() - 1);
  ++m_buckets[nBucket];
  ++m_nCount;
  m_max = std::max(m_max, lag);
}

std::chrono::microseconds LagMeter::Within(double fShare) const {
  const auto nWanted = static_cast<std::uint64_t>(fShare * static_cast<double>(m_nCount));
  std::uint64_t nSeen = 0;
  for (std::size_t b = 0; b < m_buckets.size(); ++b) {
    nSeen += m_buckets[b];
    // The answer is the bucket's upper bound, capped by the longest lag seen: if 1000 is the only
    // lag, the bound 1024 becomes 1000. Requiring nSeen above 0 keeps a tiny share from stopping
    // at an empty bucket.
    if (nSeen >= nWanted && nSeen > 0) return std::min(std::chrono::microseconds(std::int64_t{1} << b), m_max);
  }
  return m_max;
}

bool RankFollower::FollowsOn(const StreamRead& read, const std::string& token, std::uint64_t nSeq) {
  if (read.strToken != token) return false;
  for (const StreamMove& move : read.moves) {
    // After position 7, moves 8 and 9 follow on, but a first move of 9 means 8 was lost. A read
    // without moves passes on its token alone.
    if (move.nSeq != ++nSeq) return false;
  }
  return true;
}

bool RankFollower::Follow(std::chrono::milliseconds wait) {
  if (!m_bLoaded) return Load();
  std::optional<StreamRead> read = m_source.MovesAfter(m_nSeq, wait);
  if (!read) {
    // The next call then loads from scratch; until that succeeds, the copy goes on answering with
    // what it last held.
    m_bLoaded = false;
    return false;
  }
  if (!FollowsOn(*read, m_strToken, m_nSeq)) return Load();
  if (read->moves.empty()) return true;
  NoteLags(read->moves);
  m_nSeq = read->moves.back().nSeq;
  m_copy.Apply(MembersOf(read->moves));
  return true;
}

bool RankFollower::Load() {
  m_bLoaded = false;
  // The position first: every move from here on is replayed, so a member
  // that moved between two chunks' reads is set right.
  const std::optional<RankMark> mark = m_source.Mark();
  if (!mark) return false;
  // Built aside, so readers keep the old index throughout and a failed load leaves it untouched.
  auto index = std::make_unique<SkipListRankIndex>();
  std::uint64_t nSeq = mark->nSeq;
  if (!LoadMembers(*index) || !CatchUp(*index, mark->strToken, nSeq)) return false;
  m_copy.Replace(std::move(index));
  m_strToken = mark->strToken;
  m_nSeq = nSeq;
  m_bLoaded = true;
  return true;
}

bool RankFollower::LoadMembers(RankIndex& index) {
  for (std::size_t nFirst = 0;; nFirst += m_nLoadChunk) {
    const std::optional<std::vector<std::string>> chunk = m_source.Members(nFirst, m_nLoadChunk);
    if (!chunk) return false;
    for (const std::string& member : *chunk) static_cast<void>(PutMember(index, member));
    // A short chunk is the end: with chunks of 1000, 2500 members end on the third read, and so do
    // exactly 2000, whose third chunk is empty.
    if (chunk->size() < m_nLoadChunk) return true;
  }
}

bool RankFollower::CatchUp(RankIndex& index, const std::string& token, std::uint64_t& nSeq) {
  for (;;) {
    const std::optional<StreamRead> read = m_source.MovesAfter(nSeq, std::chrono::milliseconds(0));
    if (!read || !FollowsOn(*read, token, nSeq)) return false;
    // No move is waiting, so the index has caught up, and nSeq is where Follow goes on from.
    if (read->moves.empty()) return true;
    for (const StreamMove& move : read->moves) static_cast<void>(PutMember(index, move.strMember));
    nSeq = read->moves.back().nSeq;
  }
}

void RankFollower::NoteLags(const std::vector<StreamMove>& moves) {
  const auto now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
  for (const StreamMove& move : moves) m_lag.Note(now - std::chrono::microseconds(move.nAtMicros));
}

}  // namespace qserver
