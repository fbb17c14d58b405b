#include "server/core/protocol/answers.h"

namespace qserver {

void AppendRankRow(std::string& out, const RankRow& row) {
  out += std::to_string(row.nRank);
  out += '!';
  out += row.strName;
  out += '!';
  out += std::to_string(row.nLevel);
  out += '!';
  out += std::to_string(row.nScore);
  out += '\n';
}

std::string RankAnswer(const RankRow& own, std::string_view leaderRows) {
  // Room for the message id and the longest own row, so that the answer is
  // allocated once.
  static constexpr std::size_t kHeadAndRowBytes = 128;
  std::string answer;
  answer.reserve(kHeadAndRowBytes + own.strName.size() + leaderRows.size());
  answer += std::to_string(Protocol::RECV_RANK_ACK);
  answer += '|';
  AppendRankRow(answer, own);
  answer += leaderRows;
  return answer;
}

std::string NameAnswer(bool bAccepted) {
  return std::to_string(bAccepted ? Protocol::RECV_REGISTRATION_ACK : Protocol::RECV_REGISTRATION_NAK) + "|";
}

}  // namespace qserver
