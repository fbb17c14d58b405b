#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "server/core/rank/rank_index.h"

namespace qserver {

// The rank index in memory: a skip list whose links count how many players
// they pass over, so that a player's rank is the sum of the links walked to
// reach them, in O(log n) as the list grows. SQLite would count the players
// ahead row by row. Node heights come from a fixed-seed generator, so the same
// operations build the same list.
class SkipListRankIndex final : public RankIndex {
 public:
  SkipListRankIndex();
  ~SkipListRankIndex() override;
  SkipListRankIndex(const SkipListRankIndex&) = delete;
  SkipListRankIndex& operator=(const SkipListRankIndex&) = delete;

  RankMove Put(const PlayerId& id, RankedPlayer player) override;
  [[nodiscard]] std::optional<Standing> Find(const PlayerId& id) const override;
  [[nodiscard]] std::optional<RankedPlayer> FindPlayer(const PlayerId& id) const override;
  [[nodiscard]] std::vector<Standing> Leaders(std::size_t count) const override;
  [[nodiscard]] std::size_t Size() const override { return m_nodes.size(); }

 private:
  static constexpr std::size_t kMaxHeight = 24;  // ample for 4^24 players at p = 1/4

  struct Node;
  struct Link {
    Node* next = nullptr;
    std::size_t nSpan = 0;  // players passed from this node to `next`, `next` included
  };
  struct Node {
    PlayerId id{};
    RankedPlayer player;
    std::vector<Link> links;
  };

  static bool IsBefore(const Node& a, const Node& b);
  std::size_t DrawHeight();
  // Both answer the node's rank, counted on the walk they make anyway.
  std::uint64_t InsertNode(Node& node);
  std::uint64_t RemoveNode(const Node& node);
  std::uint64_t RankOf(const Node& node) const;

  std::unordered_map<PlayerId, std::unique_ptr<Node>, PlayerIdHash> m_nodes;
  Node m_head;
  std::size_t m_nHeight = 1;
  std::uint64_t m_nRandomState = 0x9E3779B97F4A7C15ULL;
};

}  // namespace qserver
