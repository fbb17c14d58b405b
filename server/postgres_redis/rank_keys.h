#pragma once

#include <string_view>

#include "server/postgres_redis/redis_client.h"

namespace qserver {

// The keys every server process on one list shares in Redis.
struct RankKeys {
  static constexpr std::string_view kRank = "quorvane:rank";      // sorted set of rank members
  static constexpr std::string_view kMember = "quorvane:member";  // hash: player id -> their member
  static constexpr std::string_view kNames = "quorvane:names";    // hash: name key -> player id
  static constexpr std::string_view kStamp = "quorvane:stamp";    // the order stamps' counter
  // Every change of the list, in order, for the copies in each process
  // (bounded: a copy that falls further behind loads the list again); each
  // entry's id is "SEQ-1", SEQ counted by kMoveSeq.
  static constexpr std::string_view kMoves = "quorvane:moves";
  static constexpr std::string_view kMoveSeq = "quorvane:moveseq";
  // A token made by the last complete rebuild from the database: while it is
  // missing the list is not whole, and scripts that change it refuse. Its
  // name carries the members' layout, so that a Redis filled in another
  // layout counts as not built and is rebuilt.
  static constexpr std::string_view kBuilt = "quorvane:built:2";
  static constexpr std::string_view kRebuilding = "quorvane:rebuilding";  // held by the one rebuilding
};

// The scripts over those keys, each one atomic across every process. The
// two that change the list also append the member they put to kMoves and
// answer {place before (0: new), place after, the member put}.
struct RankScripts {
  // KEYS member, rank, built, stamp, moveseq, moves; ARGV id, member, the
  // stream's length. The member's stamp is decided here: the one held when
  // its score is the held one's, else the next from the counter.
  static const RedisScript& Move();
  // The same keys and arguments; a player the list holds keeps their
  // score, stamp and level there (a copy may be behind), and takes the
  // member's name, and its first report when the held one has none.
  static const RedisScript& Hold();
  // KEYS member, rank; ARGV id -> {member, place}, or {} for a player not
  // in the list.
  static const RedisScript& Place();
  static const RedisScript& NextStamp();   // KEYS stamp, built -> the new stamp
  static const RedisScript& RaiseStamp();  // KEYS stamp; ARGV floor: the counter at least there
};

}  // namespace qserver
