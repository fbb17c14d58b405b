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

std::string RankAnswer(std::string_view rows) {
  std::string answer = std::to_string(Protocol::RECV_RANK_ACK) + "|";
  answer += rows;
  return answer;
}

std::string NameAnswer(bool bAccepted) {
  return std::to_string(bAccepted ? Protocol::RECV_REGISTRATION_ACK : Protocol::RECV_REGISTRATION_NAK) + "|";
}

}  // namespace qserver
