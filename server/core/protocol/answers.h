#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qserver {

// The answers the client understands: a message id, '|', and a payload.
struct Protocol {
  static constexpr int RECV_RANK_ACK = 1001;
  static constexpr int RECV_REGISTRATION_ACK = 1002;
  static constexpr int RECV_REGISTRATION_NAK = 1003;
  // The client stores at most this many rank rows: the asking player's own
  // row, then the leaders.
  static constexpr std::size_t kMaxRankRows = 50;
};

struct RankRow {
  std::uint64_t nRank = 0;  // 1 for the leader; 0 for a player who holds no place
  std::string_view strName;
  std::int32_t nLevel = 0;
  std::int64_t nScore = 0;
};

// Appends "rank!name!level!score\n". The name must already obey the name
// rules, which keep the separators out of it.
void AppendRankRow(std::string& out, const RankRow& row);

// "1001|", the asking player's row, then the leaders' rows that
// AppendRankRow wrote.
[[nodiscard]] std::string RankAnswer(const RankRow& own, std::string_view leaderRows);

[[nodiscard]] std::string NameAnswer(bool bAccepted);

}  // namespace qserver
