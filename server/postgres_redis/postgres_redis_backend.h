#pragma once

#include <optional>
#include <string>

#include "server/core/backend/backend.h"

namespace qserver {

// The back end that several server processes share: the players, names,
// counters and the salt in PostgreSQL, the rank index, held names and order
// stamps in Redis, rebuilt from PostgreSQL whenever Redis comes up empty,
// and a copy of the rank index in this process, following Redis, that
// answers the reads. nullopt with the reason in `error` when either cannot be
// reached at start.
[[nodiscard]] std::optional<Backend> OpenPostgresRedisBackend(const BackendSettings& settings, std::string& error);

}  // namespace qserver
