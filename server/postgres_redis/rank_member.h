#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/core/players/player_id.h"
#include "server/core/rank/rank_index.h"

namespace qserver {

// A ranked player as one member of the Redis sorted set. Every member has
// the set's score 0, so Redis orders them by their bytes: the first 48 say
// the rank order (score, highest first; then the stamp, earliest first;
// then the id), big-endian so that byte order is number order. The level,
// the first report (which bounds the player's score) and the name follow,
// so that the leaders, and a player with all the service judges them by,
// come out of one read.
// Redis's own scores are doubles, which hold neither a 64-bit score exactly
// nor a tie-break beside it.
struct RankMember {
  PlayerId id{};
  RankedPlayer player;
};

[[nodiscard]] std::string EncodeRankMember(const PlayerId& id, const RankedPlayer& player);
// nullopt when `bytes` is too short to be a member.
[[nodiscard]] std::optional<RankMember> DecodeRankMember(std::string_view bytes);

}  // namespace qserver
