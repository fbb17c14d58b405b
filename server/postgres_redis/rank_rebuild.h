#pragma once

#include "server/core/backend/shared_servers.h"
#include "server/postgres_redis/redis_link.h"

namespace qserver {

// Readies a new link to the rank server: when Redis holds no complete list
// (a first start, or a restart that emptied it), one process rebuilds it
// from the database, under a lock in Redis, while the others wait for it.
// False when the list could not be rebuilt or waited for.
[[nodiscard]] bool ReadyRankServer(RedisLink& link, const SharedServers& servers);

// Drops the mark of a complete list, so that the next ready link rebuilds
// it: after players were added to the database behind the rank server.
[[nodiscard]] bool MarkRankServerStale(RedisLink& link);

}  // namespace qserver
