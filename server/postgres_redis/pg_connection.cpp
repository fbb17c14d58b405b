/*
 * Opens one libpq connection, runs statements on it and closes it when the object goes. Failures
 * come back as values: a caller passes each result to Ok, and to SqlState to learn the kind of
 * error. Prepared statements belong to the server session, so they must be prepared again once
 * Reconnect reports a reset, before RunPrepared can use their names.
 */
#include "server/postgres_redis/pg_connection.h"

#include <array>
#include <fstream>

namespace qserver {
namespace {

// The password file's first line, or nothing when there is no file.
std::optional<std::string> ReadPassword(const std::string& file, std::string& error) {
  // No file named is a success with an empty password; a named file that is missing or has no line
  // at all is an error.
  if (file.empty()) return std::string();
  std::ifstream in(file);
  std::string password;
  if (!in || !std::getline(in, password)) {
    error = "cannot read the database password file " + file;
    return std::nullopt;
  }
  return password;
}

// The pointers borrow from `params`, which must outlive them unchanged. An empty string stays an
// empty value: SQL NULL cannot be passed this way.
std::vector<const char*> Pointers(const std::vector<std::string>& params) {
  std::vector<const char*> pointers;
  pointers.reserve(params.size());
  for (const std::string& param : params) pointers.push_back(param.c_str());
  return pointers;
}

}  // namespace

std::unique_ptr<PgConnection> PgConnection::Open(const SharedServers& servers, std::string& error) {
  const std::optional<std::string> password = ReadPassword(servers.strPgPasswordFile, error);
  if (!password) return nullptr;
  const std::string port = std::to_string(servers.nPgPort);
  // Keywords and values apart: no value is parsed as a connection string.
  // Without a password here, libpq looks in PGPASSWORD and ~/.pgpass.
  // Notices ("the table exists already") would go to standard error.
  std::array<const char*, 8> keywords = {"host", "port", "dbname", "user", "application_name", "options", "password",
                                         nullptr};
  std::array<const char*, 8> values = {servers.strPgHost.c_str(),     port.c_str(),
                                       servers.strPgDatabase.c_str(), servers.strPgUser.c_str(),
                                       "quorvane-server",             "-c client_min_messages=warning",
                                       password->c_str(),             nullptr};
  // libpq stops at the first null keyword, so this cuts the list to six entries. A blank first
  // line in the file ends up here too.
  if (password->empty()) keywords[6] = values[6] = nullptr;
  PGconn* conn = PQconnectdbParams(keywords.data(), values.data(), 0);
  // A failed attempt still yields a connection object, which holds the message and must be freed:
  // the error is copied out before PQfinish.
  if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
    error = "PostgreSQL at " + servers.strPgHost + ":" + port + ": " +
            (conn != nullptr ? PQerrorMessage(conn) : "out of memory");
    PQfinish(conn);
    return nullptr;
  }
  return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

PgConnection::~PgConnection() { PQfinish(m_conn); }

// PQstatus sends nothing, so a broken link shows only after some call has failed on it.
// `bWasReset` is true even when the reset did not succeed.
bool PgConnection::Reconnect(bool& bWasReset) {
  bWasReset = PQstatus(m_conn) != CONNECTION_OK;
  if (bWasReset) PQreset(m_conn);
  return PQstatus(m_conn) == CONNECTION_OK;
}

PgResult PgConnection::Run(const char* sql, const std::vector<std::string>& params) {
  const std::vector<const char*> values = Pointers(params);
  // Null types let the server infer each parameter's type; parameters and results both travel as
  // text.
  return PgResult(PQexecParams(m_conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr,
                               0));
}

bool PgConnection::Prepare(const char* name, const char* sql, std::string& error) {
  const PgResult result(PQprepare(m_conn, name, sql, 0, nullptr));
  if (Ok(result)) return true;
  error = std::string("cannot prepare a statement: ") + PQerrorMessage(m_conn);
  return false;
}

PgResult PgConnection::RunPrepared(const char* name, const std::vector<std::string>& params) {
  const std::vector<const char*> values = Pointers(params);
  return PgResult(
      PQexecPrepared(m_conn, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
}

bool PgConnection::Ok(const PgResult& result) {
  if (!result) return false;
  const ExecStatusType status = PQresultStatus(result.get());
  // A query that finds no rows is still PGRES_TUPLES_OK.
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string PgConnection::SqlState(const PgResult& result) {
  // Errors raised by libpq itself, such as a lost connection, may carry no SQLSTATE; they give an
  // empty string, as success does.
  const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  return state != nullptr ? state : "";
}

}  // namespace qserver
