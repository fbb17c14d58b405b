#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/core/backend/shared_servers.h"

namespace qserver {

// A result of libpq, freed when it goes.
struct PgResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

// One connection to PostgreSQL, used by one thread at a time. Every value
// travels as a parameter apart from the statement's text, so nothing a
// player sends can change a statement.
class PgConnection {
 public:
  // nullptr with the reason in `error` (libpq's message, which never holds
  // the password) when it cannot connect.
  [[nodiscard]] static std::unique_ptr<PgConnection> Open(const SharedServers& servers, std::string& error);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs `sql` with text parameters $1, $2, ...; the result, whatever its
  // status (Ok and SqlState tell).
  [[nodiscard]] PgResult Run(const char* sql, const std::vector<std::string>& params = {});
  // Prepares `sql` once under `name`; false with the reason in `error`.
  [[nodiscard]] bool Prepare(const char* name, const char* sql, std::string& error);
  [[nodiscard]] PgResult RunPrepared(const char* name, const std::vector<std::string>& params);
  // Runs statements of our own text with no parameters (several at once, if
  // need be); true when all succeeded.
  [[nodiscard]] bool Execute(const char* sql) { return Ok(PgResult(PQexec(m_conn, sql))); }
  [[nodiscard]] std::string LastError() const { return PQerrorMessage(m_conn); }
  // Connects again when the link broke (the database restarted); true when
  // it is connected. What was prepared before is gone after a reset.
  [[nodiscard]] bool Reconnect(bool& bWasReset);

  [[nodiscard]] static bool Ok(const PgResult& result);
  // The SQLSTATE of a failed statement ("23505": a unique value taken).
  [[nodiscard]] static std::string SqlState(const PgResult& result);

 private:
  explicit PgConnection(PGconn* conn) : m_conn(conn) {}
  PGconn* m_conn;
};

inline constexpr const char* kPgUniqueViolation = "23505";

}  // namespace qserver
