#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/rank/skip_list_rank_index.h"

namespace qserver {

// Sets the player a rank member describes in `index`, where the member
// stands; nullopt (and nothing changed) when the bytes are no member.
std::optional<RankMove> PutMember(RankIndex& index, std::string_view member);

// This process's copy of the shared rank list, kept by the thread that
// follows the list's moves and read by every thread serving requests: a
// rank read of an unchanged score costs no round trip to the rank server.
// Synchronises itself; the leaders' rows are remade when a change reaches
// them and handed out by version, so a reader copies them only when they
// changed.
class RankCopy {
 public:
  explicit RankCopy(std::size_t nLeaderCount);

  // Sets each member's player, in order.
  void Apply(const std::vector<std::string>& members);
  // Swaps in a copy loaded whole; the old one answered until now.
  void Replace(std::unique_ptr<SkipListRankIndex> index);

  [[nodiscard]] std::optional<RankedPlayer> FindPlayer(const PlayerId& id) const;
  [[nodiscard]] std::optional<Standing> Find(const PlayerId& id) const;
  [[nodiscard]] std::vector<Standing> Leaders(std::size_t count) const;
  [[nodiscard]] std::size_t Size() const;
  // The leaders' rows into `rows` when their version is not `nVersion`,
  // which then becomes theirs.
  void CopyLeaderRows(std::uint64_t& nVersion, std::string& rows) const;

 private:
  void RemakeLeaderRows();

  const std::size_t m_nLeaderCount;
  mutable std::shared_mutex m_mutex;
  std::unique_ptr<SkipListRankIndex> m_index;
  std::string m_strLeaderRows;
  // Written under the lock for writing; read without a lock first, so that
  // the usual reader, whose rows are current, takes no lock.
  std::atomic<std::uint64_t> m_nLeaderVersion = 1;
};

}  // namespace qserver
