#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/core/players/player_id.h"
#include "server/core/rank/order_stamps.h"

namespace qserver {

// A registered player as the rank list shows them. `nReachedAt` orders the
// players of equal score: the smaller stamp reached that score first. Stamps
// come from one counter that grows with every change of score.
struct RankedPlayer {
  std::string strName;
  std::int32_t nLevel = 0;
  std::int64_t nScore = 0;
  std::uint64_t nReachedAt = 0;
  // When the server first heard of the player (Unix seconds), which bounds
  // the score they can have reached; 0 when it does not know.
  std::int64_t nFirstReport = 0;
};

struct Standing {
  std::uint64_t nRank = 0;  // 1 for the leader
  RankedPlayer player;
};

// Where a put took a player: their rank before it (0 when they were new) and
// after it.
struct RankMove {
  std::uint64_t nFrom = 0;
  std::uint64_t nTo = 0;
};

// One player's move among several made together.
struct PlayerMove {
  PlayerId id{};
  RankedPlayer player;  // the level and score to take; the stamp kept, after
  RankMove moved;       // after
};

// The ranking of every registered player: highest score first, then the
// earlier stamp, then the smaller id (so the order is total). A back end's
// part apart from the storage: every server process on one list must rank
// against the same index. Not synchronised: the caller serialises writes
// against reads.
class RankIndex {
 public:
  virtual ~RankIndex() = default;
  // Inserts the player or replaces what the index held for them.
  virtual RankMove Put(const PlayerId& id, RankedPlayer player) = 0;
  // Puts a player's new level and score: when the score differs from the
  // one held (or the player is new here) they reach it now and take the
  // next stamp, else they keep the stamp they had. `player.nReachedAt` is
  // set to the stamp kept. A shared index decides that against what it
  // holds, in the same step as the put.
  virtual RankMove Move(const PlayerId& id, RankedPlayer& player, OrderStamps& stamps);
  // Each move as Move makes it, in order; a shared index sends them
  // together.
  virtual void MoveAll(std::vector<PlayerMove>& moves, OrderStamps& stamps);
  [[nodiscard]] virtual std::optional<Standing> Find(const PlayerId& id) const = 0;
  // What the index holds for the player, without the cost of finding their
  // place.
  [[nodiscard]] virtual std::optional<RankedPlayer> FindPlayer(const PlayerId& id) const = 0;
  // The first `count` players in rank order (fewer when there are fewer).
  [[nodiscard]] virtual std::vector<Standing> Leaders(std::size_t count) const = 0;
  [[nodiscard]] virtual std::size_t Size() const = 0;
};

}  // namespace qserver
