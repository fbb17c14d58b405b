/*
 * Keeps a rank index and the ready-made text of its leaders' rows behind one reader-writer lock.
 * Changes come in as encoded members, either a few applied in place or a whole index swapped in,
 * and both paths remake the rows before they let go of the lock. Readers share the lock, so they
 * see a batch of moves entirely or not at all.
 */
#include "server/postgres_redis/rank_copy.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "server/core/protocol/answers.h"
#include "server/postgres_redis/rank_member.h"

namespace qserver {

std::optional<RankMove> PutMember(RankIndex& index, std::string_view member) {
  std::optional<RankMember> decoded = DecodeRankMember(member);
  if (!decoded) return std::nullopt;
  return index.Put(decoded->id, std::move(decoded->player));
}

RankCopy::RankCopy(std::size_t nLeaderCount)
    : m_nLeaderCount(nLeaderCount), m_index(std::make_unique<SkipListRankIndex>()) {}

void RankCopy::Apply(const std::vector<std::string>& members) {
  const std::unique_lock lock(m_mutex);
  bool bLeadersMoved = false;
  for (const std::string& member : members) {
    const std::optional<RankMove> moved = PutMember(*m_index, member);
    if (!moved) continue;
    // A newcomer's place before is 0, which is no place among the leaders.
    const std::uint64_t nHighest = moved->nFrom == 0 ? moved->nTo : std::min(moved->nFrom, moved->nTo);
    // Either end of a move can touch the leaders, so the better place decides. With 100 leaders, a
    // move from 150 to 90 gives 90 and one from 40 to 200 gives 40: both remake the rows, while
    // 300 to 200 does not.
    bLeadersMoved = bLeadersMoved || nHighest <= m_nLeaderCount;
  }
  if (bLeadersMoved) RemakeLeaderRows();
}

void RankCopy::Replace(std::unique_ptr<SkipListRankIndex> index) {
  std::unique_ptr<SkipListRankIndex> old;
  {
    const std::unique_lock lock(m_mutex);
    old = std::exchange(m_index, std::move(index));
    RemakeLeaderRows();
  }
  // A million players take a while to free: not while readers wait.
  old.reset();
}

// The caller holds the lock for writing, since the rows and their version must change together.
void RankCopy::RemakeLeaderRows() {
  m_strLeaderRows.clear();
  for (const Standing& leader : m_index->Leaders(m_nLeaderCount)) {
    AppendRankRow(m_strLeaderRows, {leader.nRank, leader.player.strName, leader.player.nLevel, leader.player.nScore});
  }
  m_nLeaderVersion.fetch_add(1, std::memory_order_release);
}

std::optional<RankedPlayer> RankCopy::FindPlayer(const PlayerId& id) const {
  const std::shared_lock lock(m_mutex);
  return m_index->FindPlayer(id);
}

std::optional<Standing> RankCopy::Find(const PlayerId& id) const {
  const std::shared_lock lock(m_mutex);
  return m_index->Find(id);
}

std::vector<Standing> RankCopy::Leaders(std::size_t count) const {
  const std::shared_lock lock(m_mutex);
  return m_index->Leaders(count);
}

std::size_t RankCopy::Size() const {
  const std::shared_lock lock(m_mutex);
  return m_index->Size();
}

void RankCopy::CopyLeaderRows(std::uint64_t& nVersion, std::string& rows) const {
  if (nVersion == m_nLeaderVersion.load(std::memory_order_acquire)) return;
  const std::shared_lock lock(m_mutex);
  // Read again under the lock: the version may have moved on since the first look, and the number
  // handed out must belong to the rows copied with it.
  nVersion = m_nLeaderVersion.load(std::memory_order_relaxed);
  rows = m_strLeaderRows;
}

}  // namespace qserver
