// The moves of players as an index in this process makes them: the stamp
// is decided against what the index holds, then the player put.
#include "server/core/rank/rank_index.h"

namespace qserver {

RankMove RankIndex::Move(const PlayerId& id, RankedPlayer& player, OrderStamps& stamps) {
  const std::optional<RankedPlayer> held = FindPlayer(id);
  player.nReachedAt = held && held->nScore == player.nScore ? held->nReachedAt : stamps.Next();
  return Put(id, player);
}

void RankIndex::MoveAll(std::vector<PlayerMove>& moves, OrderStamps& stamps) {
  for (PlayerMove& move : moves) move.moved = Move(move.id, move.player, stamps);
}

}  // namespace qserver
