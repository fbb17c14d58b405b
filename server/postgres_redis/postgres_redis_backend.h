#pragma once

#include <optional>
#include <string>

#include "server/core/backend/backend.h"

namespace qserver {

// The back end that several server processes share: the players, names,
// counters and the salt in PostgreSQL, the rank index, held names, order
// stamps and leaders' rows in Redis, rebuilt from PostgreSQL whenever Redis
// comes up empty. nullopt with the reason in `error` when either cannot be
// reached at start.
[[nodiscard]] std::optional<Backend> OpenPostgresRedisBackend(const BackendSettings& settings, std::string& error);

}  // namespace qserver
