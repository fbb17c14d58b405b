#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/postgres_redis/rank_copy.h"

namespace qserver {

// Where the list's build and its stream of moves stand: the token of the
// last complete build, and the number of the last move.
struct RankMark {
  std::string strToken;
  std::uint64_t nSeq = 0;
};

// One move as the stream holds it: its number (one more than the move
// before it), the member it put, and when the rank server took it (Unix
// microseconds).
struct StreamMove {
  std::uint64_t nSeq = 0;
  std::string strMember;
  std::int64_t nAtMicros = 0;
};

struct StreamRead {
  std::string strToken;  // the build's token when the moves were read
  std::vector<StreamMove> moves;
};

// The rank server as a copy follows it. Every answer is nullopt when the
// server cannot be reached or holds no complete list.
class RankSource {
 public:
  virtual ~RankSource() = default;
  [[nodiscard]] virtual std::optional<RankMark> Mark() = 0;
  // The members from place `nFirst` (0 for the leader) on, at most `nCount`.
  [[nodiscard]] virtual std::optional<std::vector<std::string>> Members(std::size_t nFirst, std::size_t nCount) = 0;
  // The moves after number `nSeq`, waiting up to `wait` for one (not at all
  // for zero).
  [[nodiscard]] virtual std::optional<StreamRead> MovesAfter(std::uint64_t nSeq, std::chrono::milliseconds wait) = 0;
};

// How far behind the rank server the copy applied its moves.
class LagMeter {
 public:
  void Note(std::chrono::microseconds lag);
  [[nodiscard]] std::uint64_t Count() const { return m_nCount; }
  // The lag that `fShare` of the moves stayed within, to the power of two
  // of microseconds above it.
  [[nodiscard]] std::chrono::microseconds Within(double fShare) const;
  [[nodiscard]] std::chrono::microseconds Max() const { return m_max; }

 private:
  std::array<std::uint64_t, 40> m_buckets{};  // bucket b: below 2^b microseconds
  std::uint64_t m_nCount = 0;
  std::chrono::microseconds m_max{0};
};

// Keeps a RankCopy level with the rank server: loads the whole list (its
// position in the stream recorded first, the members read in chunks, then
// the moves since replayed: setting a member to what a move put is the same
// whether the chunk read saw it or not), then applies the stream's moves in
// order. A gap in their numbers (the stream was trimmed past the copy), a
// new build's token or a broken link loads the list again, into a new copy
// while the old one goes on answering.
class RankFollower {
 public:
  // A load reads the members `nLoadChunk` at a time, so that the rank
  // server answers others in between.
  RankFollower(RankCopy& copy, RankSource& source, std::size_t nLoadChunk = 10000)
      : m_copy(copy), m_source(source), m_nLoadChunk(nLoadChunk) {}

  // False when the source failed on the way; the old copy stays.
  [[nodiscard]] bool Load();
  // One round: the moves after the copy's, or a load when the copy cannot
  // go on from where it is. False when the source failed.
  [[nodiscard]] bool Follow(std::chrono::milliseconds wait);
  [[nodiscard]] const LagMeter& Lag() const { return m_lag; }

 private:
  // The read's moves follow on from `nSeq` under `token`.
  [[nodiscard]] static bool FollowsOn(const StreamRead& read, const std::string& token, std::uint64_t nSeq);
  [[nodiscard]] bool LoadMembers(RankIndex& index);
  [[nodiscard]] bool CatchUp(RankIndex& index, const std::string& token, std::uint64_t& nSeq);
  void NoteLags(const std::vector<StreamMove>& moves);

  RankCopy& m_copy;
  RankSource& m_source;
  const std::size_t m_nLoadChunk;
  bool m_bLoaded = false;
  std::string m_strToken;
  std::uint64_t m_nSeq = 0;
  LagMeter m_lag;
};

}  // namespace qserver
