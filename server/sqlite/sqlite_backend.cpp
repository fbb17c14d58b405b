/*
 * Opens the SQLite store in the data folder and builds the in-process back end on it.
 */
#include "server/sqlite/sqlite_backend.h"

#include "server/sqlite/sqlite_player_store.h"

namespace qserver {

std::optional<Backend> OpenSqliteBackend(const BackendSettings& settings, std::string& error) {
  std::error_code made;
  // Its error is dropped: a missing folder makes Open fail.
  std::filesystem::create_directories(settings.dataDir, made);
  std::unique_ptr<SqlitePlayerStore> store = SqlitePlayerStore::Open(settings.dataDir / "players.sqlite3", error);
  if (!store) return std::nullopt;
  return InProcessBackend(std::move(store), settings, error);
}

}  // namespace qserver
