/*
 * Renders the index's leaders into one string, at construction and again after changes near the
 * top.
 */
#include "server/core/rank/leader_rows.h"

#include "server/core/protocol/answers.h"

namespace qserver {

IndexLeaderRows::IndexLeaderRows(const RankIndex& index, std::size_t nCount) : m_index(index), m_nCount(nCount) {
  Remake();
}

void IndexLeaderRows::NoteChange(std::uint64_t nRank) {
  // With 49 rows, rank 49 remakes them and 50 does not; 0 also does.
  if (nRank <= m_nCount) Remake();
}

void IndexLeaderRows::Remake() {
  m_strRows.clear();
  for (const Standing& leader : m_index.Leaders(m_nCount)) {
    AppendRankRow(m_strRows, {leader.nRank, leader.player.strName, leader.player.nLevel, leader.player.nScore});
  }
}

}  // namespace qserver
