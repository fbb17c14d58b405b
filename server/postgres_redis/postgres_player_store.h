#pragma once

#include <memory>
#include <string>

#include "server/core/backend/shared_servers.h"
#include "server/core/store/player_store.h"
#include "server/postgres_redis/pg_connection.h"

namespace qserver {

// The players in PostgreSQL, shared by every server process on one list.
// A name claim is decided by the unique constraint on `players.name_key`
// (NameKey: look-alike names share it) inside the claim's transaction, never
// by what a process remembers: two processes that claim look-alike names at
// once get one acceptance between them. Used by one
// thread (the writer).
class PostgresPlayerStore final : public PlayerStore {
 public:
  // Creates the tables and the salt when the database has none; nullptr with
  // the reason in `error` when it cannot.
  [[nodiscard]] static std::unique_ptr<PostgresPlayerStore> Open(const SharedServers& servers, std::string& error);

  [[nodiscard]] std::string GetSalt() const override { return m_strSalt; }
  void ForEachNamedPlayer(const std::function<void(StoredPlayer)>& visit) const override;
  [[nodiscard]] std::optional<ClaimOutcomes> Commit(const WriteBatch& batch) override;
  [[nodiscard]] std::optional<std::int64_t> FirstReportOf(const PlayerId& id) const override;

 private:
  explicit PostgresPlayerStore(std::unique_ptr<PgConnection> conn) : m_conn(std::move(conn)) {}
  [[nodiscard]] bool InitSchema(std::string& error);
  [[nodiscard]] bool PrepareStatements(std::string& error);
  // Keys the names stored before their keys were; inside InitSchema's
  // transaction, under its lock.
  [[nodiscard]] bool FillMissingNameKeys();
  // False while the database cannot be reached.
  [[nodiscard]] bool EnsureConnected();
  [[nodiscard]] bool Begin();
  [[nodiscard]] bool Apply(const WriteBatch& batch, ClaimOutcomes& outcomes);
  // False when the claim failed for another reason than a taken name.
  [[nodiscard]] bool ApplyClaim(const NameClaim& claim, bool& bAccepted);
  [[nodiscard]] bool ApplyScores(const std::vector<ScoreUpdate>& scores);

  std::unique_ptr<PgConnection> m_conn;
  std::string m_strSalt;
};

// Every player who holds a name, read a page at a time over `conn`: the
// store's reading and the rank server's rebuild share it. False when a
// page could not be read.
[[nodiscard]] bool VisitNamedPlayers(PgConnection& conn, const std::function<void(StoredPlayer)>& visit);

}  // namespace qserver
