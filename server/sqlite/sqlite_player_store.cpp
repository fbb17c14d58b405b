/*
 * Stores players, logins and advert counts in one SQLite file, through statements prepared once
 * and reused. Open sets up the connection, schema, statements, salt and name keys in that order,
 * and starts the checkpointer last. Commit then writes a whole batch in one transaction, with
 * Apply doing the rows between BEGIN and COMMIT, while the read methods step their own statements
 * outside it. Each use of a shared statement must end in a reset, because the next caller binds
 * the same object. Neither the connection nor its statements are locked here, so calls must not
 * overlap across threads.
 */
#include "server/sqlite/sqlite_player_store.h"

#include <sqlite3.h>

#include <array>
#include <random>
#include <vector>

#include "server/core/names/name_key.h"

namespace qserver {

// A prepared statement with its parameters bound by position (from 1).
class SqlitePlayerStore::Statement {
 public:
  // A failed prepare leaves m_statement null and shows only in bOk, so the caller must look at bOk
  // before using the object.
  Statement(sqlite3* db, const char* sql, bool& bOk) {
    bOk = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(m_statement); }
  // A copy would finalize the same sqlite3_stmt twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const PlayerId& id) {
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so a temporary may be bound.
    // Returning the statement lets binds be chained up to Run.
    sqlite3_bind_blob(m_statement, index, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, const std::string& text) {
    sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
  }
  // A time in Unix seconds, 0 meaning unknown: stored as NULL, so that a
  // known time given later still takes its place.
  Statement& BindTime(int index, std::int64_t nSeconds) {
    if (nSeconds == 0) {
      sqlite3_bind_null(m_statement, index);
      return *this;
    }
    return Bind(index, nSeconds);
  }
  // True while a row is there to read; false at the end and on an error,
  // which Done tells apart.
  bool Step() {
    m_nLastCode = sqlite3_step(m_statement);
    return m_nLastCode == SQLITE_ROW;
  }
  // Runs a statement that returns no rows; true on success.
  bool Run() {
    // A returned row counts as failure here. The code is kept in m_nLastCode, which Reset leaves
    // alone.
    const bool bOk = !Step() && m_nLastCode == SQLITE_DONE;
    Reset();
    return bOk;
  }
  void Reset() {
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bound values; without this, a parameter left unbound next time would
    // silently reuse the last player's value.
    sqlite3_clear_bindings(m_statement);
  }
  [[nodiscard]] bool Done() const { return m_nLastCode == SQLITE_DONE; }

  std::int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }
  std::string Text(int column) const {
    // The text is fetched before its length, since the fetch may convert the value and change its
    // byte count. NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
  }
  // A player id column; false when the stored blob has another size.
  bool Id(int column, PlayerId& id) const {
    // Checked before the copy, which reads exactly id.size() bytes. A NULL column has 0 bytes and
    // is turned down too.
    if (sqlite3_column_bytes(m_statement, column) != static_cast<int>(id.size())) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
    std::copy(bytes, bytes + id.size(), id.begin());
    return true;
  }

 private:
  sqlite3_stmt* m_statement = nullptr;
  int m_nLastCode = SQLITE_OK;
};

namespace {

// Run at each open. A players table that exists already keeps its old columns, which is why
// AddMissingColumns follows. UNIQUE lets many rows have a NULL name, as players known only from a
// login do. Nothing here makes name_key unique: ApplyClaim keeps that rule.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (
  key TEXT PRIMARY KEY NOT NULL,
  value TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS players (
  id_hash BLOB PRIMARY KEY NOT NULL,
  name TEXT UNIQUE,
  level INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  reached_at INTEGER NOT NULL DEFAULT 0,
  logins INTEGER NOT NULL DEFAULT 0,
  play_count INTEGER NOT NULL DEFAULT 0,
  version TEXT,
  device TEXT,
  name_key TEXT,
  first_report INTEGER
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS advert_views (
  id_hash BLOB NOT NULL,
  type INTEGER NOT NULL,
  views INTEGER NOT NULL,
  PRIMARY KEY (id_hash, type)
) WITHOUT ROWID;
)sql";

// Columns added since the first schema, to a store made before them.
constexpr std::array<std::pair<const char*, const char*>, 2> kAddedColumns = {{
    {"name_key", "TEXT"},
    {"first_report", "INTEGER"},
}};

// After the added columns: indexes over them.
constexpr const char* kIndexes = R"sql(
CREATE INDEX IF NOT EXISTS players_by_name_key ON players (name_key);
)sql";

// A claim gives a name to a player who may have a row already (from a login)
// or none; a player's stamp is set only when their row first gets a name.
constexpr const char* kClaimName = R"sql(
INSERT INTO players (id_hash, name, reached_at, name_key, first_report) VALUES (?1, ?2, ?3, ?4, ?5)
ON CONFLICT (id_hash) DO UPDATE SET
  name = excluded.name,
  name_key = excluded.name_key,
  first_report = COALESCE(players.first_report, excluded.first_report),
  reached_at = CASE WHEN players.name IS NULL THEN excluded.reached_at ELSE players.reached_at END
)sql";

// Logins add up, while play count, version and device take the latest report: a row with 3 logins
// and a report of 2 ends at 5. The first known first_report stays. A row made here has no name
// until a claim gives it one.
constexpr const char* kRecordLogin = R"sql(
INSERT INTO players (id_hash, logins, play_count, version, device, first_report) VALUES (?1, ?2, ?3, ?4, ?5, ?6)
ON CONFLICT (id_hash) DO UPDATE SET
  logins = logins + excluded.logins,
  first_report = COALESCE(players.first_report, excluded.first_report),
  play_count = excluded.play_count,
  version = excluded.version,
  device = excluded.device
)sql";

// One row for each player and advert type; reports of 2 and then 3 views leave 5.
constexpr const char* kCountAdvert = R"sql(
INSERT INTO advert_views (id_hash, type, views) VALUES (?1, ?2, ?3)
ON CONFLICT (id_hash, type) DO UPDATE SET views = views + excluded.views
)sql";

// 32 hex digits of 4 random bits each, so 128 bits in all.
std::string NewSalt() {
  std::random_device device;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string salt;
  for (int i = 0; i < 32; ++i) salt += kDigits[device() & 0x0FU];
  return salt;
}

}  // namespace

std::unique_ptr<SqlitePlayerStore> SqlitePlayerStore::Open(const std::filesystem::path& file, std::string& error,
                                                           std::chrono::milliseconds checkpointEvery) {
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own locking of the connection, so the threads that use the store
  // have to take turns.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // The message belongs to the handle, so it is copied out before the close. A failed open
    // usually still returns a handle that must be closed.
    error = file.string() + ": " + (db != nullptr ? sqlite3_errmsg(db) : "cannot be opened");
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the connection, and every early return closes it through the
  // destructor. A negative cache_size counts KiB, so -262144 is 256 MiB. The busy timeout lets a
  // commit wait up to 5 seconds for a lock, such as the one the checkpointer takes to cut the log.
  std::unique_ptr<SqlitePlayerStore> store(new SqlitePlayerStore(db));
  // The whole list fits in the page cache (about 150 MB for a million
  // players): commits of scores spread over every player then cost no
  // reads.
  const bool bReady = store->Execute("PRAGMA journal_mode=WAL") && store->Execute("PRAGMA synchronous=FULL") &&
                      store->Execute("PRAGMA busy_timeout=5000") && store->Execute("PRAGMA cache_size=-262144") &&
                      store->Execute(("PRAGMA journal_size_limit=" + std::to_string(SqliteCheckpointer::kLogBytesKept)).c_str()) &&
                      store->Execute(kSchema) && store->AddMissingColumns() && store->Execute(kIndexes);
  // The order matters: the index needs the name_key column, and FillMissingNameKeys runs the BEGIN
  // and COMMIT that Prepare made. Steps that set no message of their own get the connection's last
  // one.
  if (!bReady || !store->Prepare(error) || !store->LoadOrCreateSalt(error) || !store->FillMissingNameKeys()) {
    if (error.empty()) error = file.string() + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  // Started once the file exists and is in WAL mode, since the checkpointer opens it without the
  // flag to create it.
  store->m_checkpointer = SqliteCheckpointer::Start(file, checkpointEvery, error);
  if (!store->m_checkpointer) return nullptr;
  return store;
}

SqlitePlayerStore::SqlitePlayerStore(sqlite3* db) : m_db(db) {}

SqlitePlayerStore::~SqlitePlayerStore() {
  // Joins the checkpoint thread and closes its connection first.
  m_checkpointer.reset();
  // Statements go before the connection that made them.
  m_begin.reset();
  m_commit.reset();
  m_rollback.reset();
  m_findHolder.reset();
  m_claimName.reset();
  m_updateScore.reset();
  m_recordLogin.reset();
  m_countAdvert.reset();
  m_selectNamed.reset();
  m_selectAdverts.reset();
  m_selectLogins.reset();
  m_selectFirstReport.reset();
  // sqlite3_close refuses while a statement is still unfinalized, so a slot added to Prepare needs
  // its reset above as well.
  sqlite3_close(m_db);
}

bool SqlitePlayerStore::Execute(const char* sql) {
  return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Preparing a SELECT of a column fails when the column is missing, so the probe is never stepped.
// If the prepare failed for another reason, the ALTER is expected to fail too and ends the open.
bool SqlitePlayerStore::AddMissingColumns() {
  for (const auto& [column, type] : kAddedColumns) {
    bool bPresent = false;
    Statement probe(m_db, (std::string("SELECT ") + column + " FROM players LIMIT 0").c_str(), bPresent);
    if (!bPresent && !Execute((std::string("ALTER TABLE players ADD COLUMN ") + column + " " + type).c_str())) return false;
  }
  return true;
}

// Gives a key to named rows stored without one. m_findHolder searches by name_key alone, so such a
// row would not be seen as holding its name.
bool SqlitePlayerStore::FillMissingNameKeys() {
  bool bSelectOk = false;
  bool bUpdateOk = false;
  Statement select(m_db, "SELECT id_hash, name FROM players WHERE name IS NOT NULL AND name_key IS NULL", bSelectOk);
  Statement update(m_db, "UPDATE players SET name_key = ?2 WHERE id_hash = ?1", bUpdateOk);
  if (!bSelectOk || !bUpdateOk) return false;
  // Read first, then write: rows changed under a running scan of their own
  // index may be skipped.
  std::vector<std::pair<PlayerId, std::string>> missing;
  PlayerId id{};
  while (select.Step()) {
    if (select.Id(0, id)) missing.emplace_back(id, NameKey(select.Text(1)));
  }
  // Step also returns false on an error; a partly read list must not pass for the whole.
  if (!select.Done()) return false;
  if (missing.empty()) return true;
  // One transaction for all rows: a failure leaves them without keys, and the next open finds them
  // again.
  if (!m_begin->Run()) return false;
  for (const auto& [player, key] : missing) {
    if (!update.Bind(1, player).Bind(2, key).Run()) {
      static_cast<void>(m_rollback->Run());
      return false;
    }
  }
  return m_commit->Run();
}

bool SqlitePlayerStore::Prepare(std::string& error) {
  // The array size must match the list: a spare entry would hold a null slot, which the loop
  // dereferences. BEGIN IMMEDIATE takes the write lock at once, so a busy database shows before
  // any row of a batch is written.
  const std::array<std::pair<std::unique_ptr<Statement>*, const char*>, 12> statements = {{
      {&m_begin, "BEGIN IMMEDIATE"},
      {&m_commit, "COMMIT"},
      {&m_rollback, "ROLLBACK"},
      {&m_findHolder, "SELECT id_hash FROM players WHERE name_key = ?1"},
      {&m_claimName, kClaimName},
      {&m_updateScore, "UPDATE players SET level = ?2, score = ?3, reached_at = ?4 WHERE id_hash = ?1"},
      {&m_recordLogin, kRecordLogin},
      {&m_countAdvert, kCountAdvert},
      {&m_selectNamed,
       "SELECT id_hash, name, level, score, reached_at, first_report FROM players WHERE name IS NOT NULL"},
      {&m_selectFirstReport, "SELECT first_report FROM players WHERE id_hash = ?1 AND first_report IS NOT NULL"},
      {&m_selectAdverts, "SELECT views FROM advert_views WHERE id_hash = ?1 AND type = ?2"},
      {&m_selectLogins, "SELECT logins FROM players WHERE id_hash = ?1"},
  }};
  for (const auto& [slot, sql] : statements) {
    bool bOk = false;
    *slot = std::make_unique<Statement>(m_db, sql, bOk);
    if (!bOk) {
      error = std::string("cannot prepare a statement: ") + sqlite3_errmsg(m_db);
      return false;
    }
  }
  return true;
}

bool SqlitePlayerStore::LoadOrCreateSalt(std::string& error) {
  // Returns the first column of the first row, or an empty string when there is no row or the
  // statement fails.
  const auto rowOf = [this](const char* sql, const std::string& value) {
    bool bOk = false;
    Statement statement(m_db, sql, bOk);
    if (!bOk) return std::string();
    statement.Bind(1, value);
    return statement.Step() ? statement.Text(0) : std::string();
  };
  // INSERT OR IGNORE keeps the salt of an existing store whatever happens here.
  static_cast<void>(rowOf("INSERT OR IGNORE INTO meta (key, value) VALUES ('salt', ?1)", NewSalt()));
  // Read back rather than taken from NewSalt, because an existing salt wins over the new one. A
  // failed insert into an empty store also shows here, as an empty result.
  m_strSalt = rowOf("SELECT value FROM meta WHERE key = ?1", "salt");
  if (m_strSalt.empty()) error = "the store holds no salt";
  return !m_strSalt.empty();
}

// Walks the one shared statement, so `visit` must not start another walk: that would step and
// reset this one. The column numbers follow the SELECT in Prepare.
void SqlitePlayerStore::ForEachNamedPlayer(const std::function<void(StoredPlayer)>& visit) const {
  Statement& select = *m_selectNamed;
  while (select.Step()) {
    StoredPlayer player;
    if (!select.Id(0, player.id)) continue;
    player.strName = select.Text(1);
    player.nLevel = static_cast<std::int32_t>(select.Integer(2));
    player.nScore = select.Integer(3);
    player.nReachedAt = static_cast<std::uint64_t>(select.Integer(4));
    player.nFirstReport = select.Integer(5);  // NULL reads as 0: unknown
    visit(std::move(player));
  }
  select.Reset();
}

// The return value tells whether the store worked, bAccepted whether the name was free. A refused
// claim returns true and writes nothing, so the rest of the batch goes on.
bool SqlitePlayerStore::ApplyClaim(const NameClaim& claim, bool& bAccepted) {
  Statement& find = m_findHolder->Bind(1, claim.strNameKey);
  PlayerId holder{};
  const bool bHeld = find.Step() && find.Id(0, holder);
  // No holder is believed only when the search ran to its end. An error, or a holder whose id has
  // the wrong size, fails the batch instead of giving the name away.
  const bool bFailed = !bHeld && !find.Done();
  find.Reset();
  if (bFailed) return false;
  // Players may claim a key they hold already. Earlier claims of the same batch are visible here,
  // so of two players claiming one free key the first gets it.
  bAccepted = !bHeld || holder == claim.id;
  if (!bAccepted) return true;
  return m_claimName->Bind(1, claim.id).Bind(2, claim.strName).Bind(3, static_cast<std::int64_t>(claim.nReachedAt))
      .Bind(4, claim.strNameKey).BindTime(5, claim.nFirstReport).Run();
}

// Claims go first because a score is a plain UPDATE: for a new player it finds the row their claim
// has just inserted, and without a row it changes nothing yet still succeeds. Outcomes are in the
// order of the claims.
bool SqlitePlayerStore::Apply(const WriteBatch& batch, ClaimOutcomes& outcomes) {
  for (const NameClaim& claim : batch.claims) {
    bool bAccepted = false;
    if (!ApplyClaim(claim, bAccepted)) return false;
    outcomes.push_back(bAccepted);
  }
  for (const ScoreUpdate& update : batch.scores) {
    if (!m_updateScore->Bind(1, update.id).Bind(2, update.nLevel).Bind(3, update.nScore)
             .Bind(4, static_cast<std::int64_t>(update.nReachedAt)).Run()) {
      return false;
    }
  }
  for (const LoginReport& login : batch.logins) {
    if (!m_recordLogin->Bind(1, login.id).Bind(2, std::int64_t{login.nLogins}).Bind(3, login.nPlayCount)
             .Bind(4, login.strVersion).Bind(5, login.strDevice).BindTime(6, login.nReportedAt).Run()) {
      return false;
    }
  }
  for (const AdvertReport& advert : batch.adverts) {
    if (!m_countAdvert->Bind(1, advert.id).Bind(2, advert.nType).Bind(3, std::int64_t{advert.nViews}).Run()) {
      return false;
    }
  }
  return true;
}

std::optional<ClaimOutcomes> SqlitePlayerStore::Commit(const WriteBatch& batch) {
  if (!m_begin->Run()) return std::nullopt;
  ClaimOutcomes outcomes;
  if (!Apply(batch, outcomes) || !m_commit->Run()) {
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The
    // result is ignored since SQLite may have rolled back by itself. The outcomes are withheld, as
    // no accepted claim was kept.
    static_cast<void>(m_rollback->Run());
    return std::nullopt;
  }
  return outcomes;
}

std::int64_t SqlitePlayerStore::CountAdvertViews(const PlayerId& id, std::int32_t nType) const {
  Statement& select = m_selectAdverts->Bind(1, id).Bind(2, nType);
  const std::int64_t views = select.Step() ? select.Integer(0) : 0;
  // The value is read before the reset, which ends the row. A statement left on a row would keep
  // its read snapshot open and hold back the cutting of the log.
  select.Reset();
  return views;
}

// The query leaves out NULL, so an unknown time gives nullopt, like a missing player, and not 0.
std::optional<std::int64_t> SqlitePlayerStore::FirstReportOf(const PlayerId& id) const {
  Statement& select = m_selectFirstReport->Bind(1, id);
  const std::optional<std::int64_t> first = select.Step() ? std::optional(select.Integer(0)) : std::nullopt;
  select.Reset();
  return first;
}

// Needs no name: a player known only from logins is counted, and one without a row gives 0.
std::int64_t SqlitePlayerStore::CountLogins(const PlayerId& id) const {
  Statement& select = m_selectLogins->Bind(1, id);
  const std::int64_t logins = select.Step() ? select.Integer(0) : 0;
  select.Reset();
  return logins;
}

}  // namespace qserver
