#pragma once

#include <optional>
#include <string>

#include "server/core/backend/backend.h"

namespace qserver {

// The back end of one server process: the SQLite store in
// `DATA_DIR/players.sqlite3` (the folder made when missing) and every other
// part in memory. nullopt with the reason in `error` when it cannot open.
[[nodiscard]] std::optional<Backend> OpenSqliteBackend(const BackendSettings& settings, std::string& error);

}  // namespace qserver
