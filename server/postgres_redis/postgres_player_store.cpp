#include "server/postgres_redis/postgres_player_store.h"

#include <array>
#include <random>
#include <string_view>

#include "server/core/log.h"
#include "server/core/names/name_key.h"
#include "server/postgres_redis/hex.h"

namespace qserver {
namespace {

// Names and their keys compare byte for byte ("C"), as the server's own
// rules do, whatever the database's locale. The columns added since the
// first schema come after it, so that a table made before them gains them.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS players (
  id_hash BYTEA PRIMARY KEY,
  name TEXT COLLATE "C" UNIQUE,
  level INTEGER NOT NULL DEFAULT 0,
  score BIGINT NOT NULL DEFAULT 0,
  reached_at BIGINT NOT NULL DEFAULT 0,
  logins BIGINT NOT NULL DEFAULT 0,
  play_count INTEGER NOT NULL DEFAULT 0,
  version TEXT,
  device TEXT
);
ALTER TABLE players ADD COLUMN IF NOT EXISTS name_key TEXT COLLATE "C";
ALTER TABLE players ADD COLUMN IF NOT EXISTS first_report BIGINT;
CREATE UNIQUE INDEX IF NOT EXISTS players_by_name_key ON players (name_key);
CREATE TABLE IF NOT EXISTS advert_views (
  id_hash BYTEA NOT NULL,
  type INTEGER NOT NULL,
  views BIGINT NOT NULL,
  PRIMARY KEY (id_hash, type)
);
)sql";

// A player's stamp is set only when their row first gets a name; a first
// report of 0 is unknown and gives way to a known one. A key held by another
// row fails the statement with a unique violation.
constexpr const char* kClaimName = R"sql(
INSERT INTO players (id_hash, name, reached_at, name_key, first_report)
VALUES (decode($1, 'hex'), $2, $3, $4, NULLIF($5::bigint, 0))
ON CONFLICT (id_hash) DO UPDATE SET
  name = excluded.name,
  name_key = excluded.name_key,
  first_report = COALESCE(players.first_report, excluded.first_report),
  reached_at = CASE WHEN players.name IS NULL THEN excluded.reached_at ELSE players.reached_at END
)sql";

// One statement for every score of a commit: the arrays hold hexadecimal
// ids and numbers only, never a player's text. Each process writes behind
// on its own, so one player's moves through two processes can reach the
// database in either order: the later stamp wins, not the later commit.
constexpr const char* kUpdateScores = R"sql(
UPDATE players AS p SET level = u.level, score = u.score, reached_at = u.reached_at
FROM unnest($1::text[], $2::integer[], $3::bigint[], $4::bigint[]) AS u(id, level, score, reached_at)
WHERE p.id_hash = decode(u.id, 'hex') AND p.reached_at <= u.reached_at
)sql";

constexpr const char* kRecordLogin = R"sql(
INSERT INTO players (id_hash, logins, play_count, version, device, first_report)
VALUES (decode($1, 'hex'), $2, $3, $4, $5, NULLIF($6::bigint, 0))
ON CONFLICT (id_hash) DO UPDATE SET
  logins = players.logins + excluded.logins,
  first_report = COALESCE(players.first_report, excluded.first_report),
  play_count = excluded.play_count,
  version = excluded.version,
  device = excluded.device
)sql";

constexpr const char* kCountAdvert = R"sql(
INSERT INTO advert_views (id_hash, type, views) VALUES (decode($1, 'hex'), $2, $3)
ON CONFLICT (id_hash, type) DO UPDATE SET views = advert_views.views + excluded.views
)sql";

constexpr const char* kNamedPage = R"sql(
SELECT encode(id_hash, 'hex'), name, level, score, reached_at, COALESCE(first_report, 0) FROM players
WHERE name IS NOT NULL AND id_hash > decode($1, 'hex') ORDER BY id_hash LIMIT 10000
)sql";

constexpr const char* kSelectFirstReport = R"sql(
SELECT first_report FROM players WHERE id_hash = decode($1, 'hex') AND first_report IS NOT NULL
)sql";

// Rows named before the keys were kept. The earliest to reach their score
// keeps the key among look-alikes already stored: the others keep their
// names but hold no key, and so block nobody.
constexpr const char* kUnkeyedNames = R"sql(
SELECT encode(id_hash, 'hex'), name FROM players WHERE name IS NOT NULL AND name_key IS NULL ORDER BY reached_at
)sql";
constexpr const char* kFillNameKey = R"sql(
UPDATE players SET name_key = $2 WHERE id_hash = decode($1, 'hex')
AND NOT EXISTS (SELECT 1 FROM players WHERE name_key = $2)
)sql";

// Any number will do, as long as every server process takes the same lock
// while it creates the tables: two creating them at once would clash.
constexpr const char* kLockSchema = "SELECT pg_advisory_xact_lock(8470)";

std::string NewSalt() {
  std::random_device device;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string salt;
  for (int i = 0; i < 32; ++i) salt += kDigits[device() & 0x0FU];
  return salt;
}

// `{a,b,c}`: an array of values that need no quoting (digits and hex).
template <typename Field>
std::string ArrayOf(const std::vector<ScoreUpdate>& scores, Field field) {
  std::string array = "{";
  for (const ScoreUpdate& update : scores) {
    if (array.size() > 1) array += ',';
    array += field(update);
  }
  return array + "}";
}

}  // namespace

std::unique_ptr<PostgresPlayerStore> PostgresPlayerStore::Open(const SharedServers& servers, std::string& error) {
  std::unique_ptr<PgConnection> conn = PgConnection::Open(servers, error);
  if (!conn) return nullptr;
  std::unique_ptr<PostgresPlayerStore> store(new PostgresPlayerStore(std::move(conn)));
  if (!store->InitSchema(error) || !store->PrepareStatements(error)) return nullptr;
  return store;
}

bool PostgresPlayerStore::PrepareStatements(std::string& error) {
  const std::array<std::pair<const char*, const char*>, 5> statements = {{
      {"claim_name", kClaimName},
      {"select_first_report", kSelectFirstReport},
      {"update_scores", kUpdateScores},
      {"record_login", kRecordLogin},
      {"count_advert", kCountAdvert},
  }};
  for (const auto& [name, sql] : statements) {
    if (!m_conn->Prepare(name, sql, error)) return false;
  }
  return true;
}

bool PostgresPlayerStore::EnsureConnected() {
  bool bWasReset = false;
  if (!m_conn->Reconnect(bWasReset)) return false;
  if (!bWasReset) return true;
  std::string error;
  if (PrepareStatements(error)) {
    Log("store: connected to the database again");
    return true;
  }
  Log("store: " + error);
  return false;
}

bool PostgresPlayerStore::InitSchema(std::string& error) {
  PgConnection& conn = *m_conn;
  const bool bMade = conn.Execute("BEGIN") && conn.Execute(kLockSchema) && conn.Execute(kSchema) &&
                     FillMissingNameKeys() &&
                     PgConnection::Ok(conn.Run("INSERT INTO meta (key, value) VALUES ('salt', $1) "
                                               "ON CONFLICT (key) DO NOTHING",
                                               {NewSalt()})) &&
                     conn.Execute("COMMIT");
  if (!bMade) {
    error = "cannot create the tables: " + conn.LastError();
    static_cast<void>(conn.Execute("ROLLBACK"));
    return false;
  }
  const PgResult salt = conn.Run("SELECT value FROM meta WHERE key = 'salt'");
  if (!PgConnection::Ok(salt) || PQntuples(salt.get()) != 1) {
    error = "the database holds no salt";
    return false;
  }
  m_strSalt = PQgetvalue(salt.get(), 0, 0);
  return true;
}

bool PostgresPlayerStore::FillMissingNameKeys() {
  const PgResult unkeyed = m_conn->Run(kUnkeyedNames);
  if (!PgConnection::Ok(unkeyed)) return false;
  std::size_t nUnheld = 0;
  for (int row = 0; row < PQntuples(unkeyed.get()); ++row) {
    const std::string id = PQgetvalue(unkeyed.get(), row, 0);
    const PgResult filled = m_conn->Run(kFillNameKey, {id, NameKey(PQgetvalue(unkeyed.get(), row, 1))});
    if (!PgConnection::Ok(filled)) return false;
    if (std::string_view(PQcmdTuples(filled.get())) != "1") ++nUnheld;
  }
  if (nUnheld > 0) {
    Log("store: " + std::to_string(nUnheld) + " stored names look like an earlier one's and hold no key");
  }
  return true;
}

std::optional<std::int64_t> PostgresPlayerStore::FirstReportOf(const PlayerId& id) const {
  const PgResult result = m_conn->RunPrepared("select_first_report", {ToHex(id)});
  if (!PgConnection::Ok(result) || PQntuples(result.get()) != 1) return std::nullopt;
  return std::stoll(PQgetvalue(result.get(), 0, 0));
}

bool VisitNamedPlayers(PgConnection& conn, const std::function<void(StoredPlayer)>& visit) {
  std::string after = ToHex(PlayerId{});
  // The all-zero id itself, which the page condition skips, is no digest
  // anyone will meet.
  for (;;) {
    const PgResult page = conn.Run(kNamedPage, {after});
    if (!PgConnection::Ok(page)) return false;
    const int rows = PQntuples(page.get());
    for (int row = 0; row < rows; ++row) {
      const std::optional<PlayerId> id = IdFromHex(PQgetvalue(page.get(), row, 0));
      if (!id) continue;
      StoredPlayer player{*id, PQgetvalue(page.get(), row, 1),
                          static_cast<std::int32_t>(std::stol(PQgetvalue(page.get(), row, 2))),
                          std::stoll(PQgetvalue(page.get(), row, 3)),
                          static_cast<std::uint64_t>(std::stoll(PQgetvalue(page.get(), row, 4))),
                          std::stoll(PQgetvalue(page.get(), row, 5))};
      visit(std::move(player));
    }
    if (rows == 0) return true;
    after = PQgetvalue(page.get(), rows - 1, 0);
  }
}

void PostgresPlayerStore::ForEachNamedPlayer(const std::function<void(StoredPlayer)>& visit) const {
  if (!VisitNamedPlayers(*m_conn, visit)) Log("store: reading the players failed: " + m_conn->LastError());
}

bool PostgresPlayerStore::Begin() {
  if (EnsureConnected() && m_conn->Execute("BEGIN")) return true;
  // A link that broke since the last commit (the database restarted) shows
  // it only now: once more on a new one.
  return EnsureConnected() && m_conn->Execute("BEGIN");
}

std::optional<ClaimOutcomes> PostgresPlayerStore::Commit(const WriteBatch& batch) {
  if (!Begin()) return std::nullopt;
  ClaimOutcomes outcomes;
  // The transaction is durable when COMMIT returns: the server's default
  // synchronous_commit waits for the write-ahead log on disk.
  if (!Apply(batch, outcomes) || !m_conn->Execute("COMMIT")) {
    Log("store: a commit failed: " + m_conn->LastError());
    static_cast<void>(m_conn->Execute("ROLLBACK"));
    return std::nullopt;
  }
  return outcomes;
}

bool PostgresPlayerStore::Apply(const WriteBatch& batch, ClaimOutcomes& outcomes) {
  for (const NameClaim& claim : batch.claims) {
    bool bAccepted = false;
    if (!ApplyClaim(claim, bAccepted)) return false;
    outcomes.push_back(bAccepted);
  }
  if (!batch.scores.empty() && !ApplyScores(batch.scores)) return false;
  for (const LoginReport& login : batch.logins) {
    if (!PgConnection::Ok(m_conn->RunPrepared("record_login", {ToHex(login.id), std::to_string(login.nLogins),
                                                               std::to_string(login.nPlayCount), login.strVersion,
                                                               login.strDevice, std::to_string(login.nReportedAt)}))) {
      return false;
    }
  }
  for (const AdvertReport& advert : batch.adverts) {
    if (!PgConnection::Ok(m_conn->RunPrepared(
            "count_advert", {ToHex(advert.id), std::to_string(advert.nType), std::to_string(advert.nViews)}))) {
      return false;
    }
  }
  return true;
}

bool PostgresPlayerStore::ApplyClaim(const NameClaim& claim, bool& bAccepted) {
  // A taken name fails the statement; the savepoint keeps the rest of the
  // batch.
  if (!m_conn->Execute("SAVEPOINT claim")) return false;
  const PgResult result = m_conn->RunPrepared(
      "claim_name", {ToHex(claim.id), claim.strName, std::to_string(static_cast<std::int64_t>(claim.nReachedAt)),
                     claim.strNameKey, std::to_string(claim.nFirstReport)});
  bAccepted = PgConnection::Ok(result);
  if (bAccepted) return m_conn->Execute("RELEASE SAVEPOINT claim");
  return PgConnection::SqlState(result) == kPgUniqueViolation && m_conn->Execute("ROLLBACK TO SAVEPOINT claim");
}

bool PostgresPlayerStore::ApplyScores(const std::vector<ScoreUpdate>& scores) {
  return PgConnection::Ok(m_conn->RunPrepared(
      "update_scores",
      {ArrayOf(scores, [](const ScoreUpdate& u) { return ToHex(u.id); }),
       ArrayOf(scores, [](const ScoreUpdate& u) { return std::to_string(u.nLevel); }),
       ArrayOf(scores, [](const ScoreUpdate& u) { return std::to_string(u.nScore); }),
       ArrayOf(scores, [](const ScoreUpdate& u) { return std::to_string(static_cast<std::int64_t>(u.nReachedAt)); })}));
}

}  // namespace qserver
