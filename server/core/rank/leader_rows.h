#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/core/rank/rank_index.h"

namespace qserver {

// The leaders' rows that end every rank answer, kept ready: they change far
// less often than they are sent. A back end's part, so that every server
// process on one list shows the same leaders. Not synchronised: the caller
// serialises writes against reads.
class LeaderRows {
 public:
  virtual ~LeaderRows() = default;
  // The rows as AppendRankRow writes them, valid until the next NoteChange.
  [[nodiscard]] virtual std::string_view Rows() const = 0;
  // After a change at `nRank` (the place before or after it): the rows are
  // remade when the change can show among them.
  virtual void NoteChange(std::uint64_t nRank) = 0;
};

// The rows in this process's memory, remade from the rank index.
class IndexLeaderRows final : public LeaderRows {
 public:
  // Made from `index` at once; `index` must outlive the rows.
  IndexLeaderRows(const RankIndex& index, std::size_t nCount);
  [[nodiscard]] std::string_view Rows() const override { return m_strRows; }
  void NoteChange(std::uint64_t nRank) override;

 private:
  void Remake();

  const RankIndex& m_index;
  const std::size_t m_nCount;
  std::string m_strRows;
};

}  // namespace qserver
