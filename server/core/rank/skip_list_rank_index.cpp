/*
 * Keeps players in rank order in a skip list, with a hash map from id to node that owns the nodes.
 * Put places or moves a player by removing and inserting its node; Find sums link spans to get a
 * rank, and Leaders walks the bottom level, which links every player. Insertion and removal must
 * adjust spans on every level in use, even those the node does not reach, or later ranks drift.
 */
#include "server/core/rank/skip_list_rank_index.h"

namespace qserver {

// The head has links at full height from the start, so raising the list never resizes it.
SkipListRankIndex::SkipListRankIndex() { m_head.links.resize(kMaxHeight); }

SkipListRankIndex::~SkipListRankIndex() = default;

bool SkipListRankIndex::IsBefore(const Node& a, const Node& b) {
  if (a.player.nScore != b.player.nScore) return a.player.nScore > b.player.nScore;
  if (a.player.nReachedAt != b.player.nReachedAt) return a.player.nReachedAt < b.player.nReachedAt;
  return a.id < b.id;
}

std::size_t SkipListRankIndex::DrawHeight() {
  // xorshift64: fast, and the same sequence on every run.
  std::size_t height = 1;
  while (height < kMaxHeight) {
    m_nRandomState ^= m_nRandomState << 13U;
    m_nRandomState ^= m_nRandomState >> 7U;
    m_nRandomState ^= m_nRandomState << 17U;
    // Two random bits must both be zero to rise, so about one node in four reaches each next
    // level.
    if ((m_nRandomState & 3U) != 0) break;
    ++height;
  }
  return height;
}

std::uint64_t SkipListRankIndex::InsertNode(Node& node) {
  std::array<Node*, kMaxHeight> before{};
  std::array<std::size_t, kMaxHeight> rankBefore{};
  Node* current = &m_head;
  for (std::size_t level = m_nHeight; level-- > 0;) {
    // `rankBefore[level]` counts the players up to and including `before[level]`; a lower level
    // continues from where the one above stopped.
    rankBefore[level] = level + 1 == m_nHeight ? 0 : rankBefore[level + 1];
    while (current->links[level].next != nullptr && IsBefore(*current->links[level].next, node)) {
      rankBefore[level] += current->links[level].nSpan;
      current = current->links[level].next;
    }
    before[level] = current;
  }
  const std::size_t height = DrawHeight();
  for (std::size_t level = m_nHeight; level < height; ++level) {
    before[level] = &m_head;
    rankBefore[level] = 0;
    // A new level's head link has no next yet, but its span must still count all the other
    // players, because the split below subtracts from it.
    m_head.links[level].nSpan = m_nodes.size() - 1;  // the new node is already counted in m_nodes
  }
  m_nHeight = std::max(m_nHeight, height);
  node.links.assign(height, {});
  for (std::size_t level = 0; level < height; ++level) {
    Link& incoming = before[level]->links[level];
    // Players between this level's predecessor and the new node. If a span of 4 is split after 2
    // players, the incoming link becomes 3 and the node's own link 2: five in total, one more than
    // before.
    const std::size_t passed = rankBefore[0] - rankBefore[level];
    node.links[level] = {incoming.next, incoming.nSpan - passed};
    incoming = {&node, passed + 1};
  }
  // Links above the node's height pass over it, so they count one more player.
  for (std::size_t level = height; level < m_nHeight; ++level) ++before[level]->links[level].nSpan;
  return rankBefore[0] + 1;
}

// Finds the node by comparing, so its player must still hold the score and stamp it was inserted
// with.
std::uint64_t SkipListRankIndex::RemoveNode(const Node& node) {
  std::uint64_t rankBefore = 0;
  Node* current = &m_head;
  for (std::size_t level = m_nHeight; level-- > 0;) {
    while (current->links[level].next != nullptr && IsBefore(*current->links[level].next, node)) {
      rankBefore += current->links[level].nSpan;
      current = current->links[level].next;
    }
    Link& incoming = current->links[level];
    if (incoming.next == &node) {
      // Joins the two spans and drops the node itself: 3 and 2 become 4.
      incoming = {node.links[level].next, incoming.nSpan + node.links[level].nSpan - 1};
    } else {
      --incoming.nSpan;
    }
  }
  while (m_nHeight > 1 && m_head.links[m_nHeight - 1].next == nullptr) --m_nHeight;
  return rankBefore + 1;
}

std::uint64_t SkipListRankIndex::RankOf(const Node& node) const {
  std::uint64_t rank = 0;
  const Node* current = &m_head;
  for (std::size_t level = m_nHeight; level-- > 0;) {
    // The negated test also steps onto the node itself, so the sum already includes it and needs
    // no 1 added.
    while (current->links[level].next != nullptr && !IsBefore(node, *current->links[level].next)) {
      rank += current->links[level].nSpan;
      current = current->links[level].next;
    }
    if (current == &node) break;
  }
  return rank;
}

RankMove SkipListRankIndex::Put(const PlayerId& id, RankedPlayer player) {
  // A new entry enlarges m_nodes before InsertNode runs, which its span arithmetic expects. Nodes
  // are held by pointer, so links to them survive a rehash.
  auto [found, inserted] = m_nodes.try_emplace(id);
  if (inserted) {
    found->second = std::make_unique<Node>();
    found->second->id = id;
  }
  Node& node = *found->second;
  RankMove move;
  if (!inserted) {
    if (node.player.nScore == player.nScore && node.player.nReachedAt == player.nReachedAt) {
      // Same place in the order: only what is shown changes.
      node.player = std::move(player);
      move.nFrom = move.nTo = RankOf(node);
      return move;
    }
    // Must come before the new player is stored, since the removal walk follows the old order.
    move.nFrom = RemoveNode(node);
  }
  node.player = std::move(player);
  move.nTo = InsertNode(node);
  return move;
}

std::optional<Standing> SkipListRankIndex::Find(const PlayerId& id) const {
  const auto found = m_nodes.find(id);
  if (found == m_nodes.end()) return std::nullopt;
  return Standing{RankOf(*found->second), found->second->player};
}

std::optional<RankedPlayer> SkipListRankIndex::FindPlayer(const PlayerId& id) const {
  const auto found = m_nodes.find(id);
  if (found == m_nodes.end()) return std::nullopt;
  return found->second->player;
}

std::vector<Standing> SkipListRankIndex::Leaders(std::size_t count) const {
  std::vector<Standing> leaders;
  leaders.reserve(std::min(count, m_nodes.size()));
  const Node* current = m_head.links[0].next;
  for (std::uint64_t rank = 1; current != nullptr && leaders.size() < count; ++rank) {
    leaders.push_back({rank, current->player});
    current = current->links[0].next;
  }
  return leaders;
}

}  // namespace qserver
