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
  // Counts changes among the leaders; with kBuilt, the leaders' version
  // ("BUILT:TOP:").
  static constexpr std::string_view kTop = "quorvane:top";
  // A token made by the last complete rebuild from the database: while it is
  // missing the list is not whole, and scripts that change it refuse. Its
  // name carries the members' layout, so that a Redis filled in another
  // layout counts as not built and is rebuilt.
  static constexpr std::string_view kBuilt = "quorvane:built:2";
  static constexpr std::string_view kRebuilding = "quorvane:rebuilding";  // held by the one rebuilding
};

// The scripts over those keys, each one atomic across every process.
struct RankScripts {
  static const RedisScript& Put();         // KEYS member, rank, built; ARGV id, member -> {from, to}
  // KEYS member, rank, built, top; ARGV id -> {leaders' version, member,
  // rank}, or {leaders' version} for a player not in the list.
  static const RedisScript& Find();
  static const RedisScript& NextStamp();   // KEYS stamp, built -> the new stamp
  static const RedisScript& RaiseStamp();  // KEYS stamp; ARGV floor: the counter at least there
};

}  // namespace qserver
