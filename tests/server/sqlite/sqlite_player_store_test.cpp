/*
 * Runs the SQLite player store against real database files in a temporary directory and checks
 * what it reads back, mostly after closing and reopening it. The fixture holds one store at a
 * time, and a test opens it before asking for ids or names, because both come from the open store.
 * Player ids depend on a salt kept in the database, so an id worked out before a reopening still
 * finds its player afterwards. Two tests also go beneath the store: one watches the size of its
 * log file, the other rebuilds a table through plain SQLite calls.
 */
#include "server/sqlite/sqlite_player_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/core/names/name_key.h"
#include "server/core/store/synthetic_players.h"
#include "tests/server/support/temp_dir.h"

namespace qserver {
namespace {

class SqlitePlayerStoreTest : public ::testing::Test {
 protected:
  SqlitePlayerStore& Reopen() {
    // Closes the old store before the new one opens the same file, so what a test reads next comes
    // from the disk and not from the old object's memory.
    m_store.reset();
    std::string error;
    m_store = SqlitePlayerStore::Open(m_dir.Path() / "players.sqlite3", error);
    EXPECT_NE(m_store, nullptr) << error;
    return *m_store;
  }

  std::vector<StoredPlayer> Named() const {
    std::vector<StoredPlayer> players;
    m_store->ForEachNamedPlayer([&players](StoredPlayer player) { players.push_back(std::move(player)); });
    // Sorting by name lets tests index the result whatever order the store visits players in:
    // "Alice" comes before "Alicia" because 'e' sorts before 'i' at the fifth letter.
    std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.strName < b.strName; });
    return players;
  }

  PlayerId Id(std::string_view device) const { return HashDeviceId(m_store->GetSalt(), device); }

  // Declared before the store, so it is destroyed after it: the database is closed before its
  // directory object goes.
  servertest::TempDir m_dir;
  std::unique_ptr<SqlitePlayerStore> m_store;
};

TEST_F(SqlitePlayerStoreTest, KeepsItsSaltAcrossOpenings) {
  const std::string salt = Reopen().GetSalt();
  EXPECT_EQ(salt.size(), 32U);
  EXPECT_EQ(Reopen().GetSalt(), salt);
  // A second database must draw its own salt, so the same device gets a different id there.
  servertest::TempDir other;
  std::string error;
  EXPECT_NE(SqlitePlayerStore::Open(other.Path() / "players.sqlite3", error)->GetSalt(), salt);
}

TEST_F(SqlitePlayerStoreTest, NamesScoresAndReportsSurviveReopening) {
  Reopen();
  const PlayerId alice = Id("alice-device");
  const PlayerId bob = Id("bob-device");
  WriteBatch first;
  first.logins = {{bob, "1.0.0", 3, "android", 2}};
  // Claims are decided in order within the batch. Bob's second one asks for the key Alice took two
  // entries earlier, so it alone is refused, and he stays "Bob" while the rest of the batch is
  // kept.
  first.claims = {{alice, "Alice", 5, "alice"}, {bob, "Bob", 6, "bob"}, {bob, "Alice", 7, "alice"}};
  first.scores = {{alice, 12, 9000, 8}};
  first.adverts = {{alice, 3, 2}, {alice, 0, 1}};
  ASSERT_EQ(m_store->Commit(first), (ClaimOutcomes{true, true, false}));

  WriteBatch second;
  second.logins = {{bob, "1.0.1", 4, "android", 1}};
  second.adverts = {{alice, 3, 1}};
  ASSERT_TRUE(m_store->Commit(second).has_value());

  Reopen();
  const std::vector<StoredPlayer> named = Named();
  ASSERT_EQ(named.size(), 2U);
  EXPECT_EQ(named[0].id, alice);
  EXPECT_EQ(named[0].strName, "Alice");
  EXPECT_EQ(named[0].nLevel, 12);
  EXPECT_EQ(named[0].nScore, 9000);
  // The score's stamp, 8, has replaced the 5 set by the claim.
  EXPECT_EQ(named[0].nReachedAt, 8U);
  EXPECT_EQ(named[1].id, bob);
  EXPECT_EQ(named[1].strName, "Bob");
  EXPECT_EQ(named[1].nReachedAt, 6U) << "a player who only logged in before gets the claim's stamp";
  // Login and advert counts add up across batches: 2 and then 1 login make 3, as do 2 and then 1
  // views of type 3.
  EXPECT_EQ(m_store->CountLogins(bob), 3);
  EXPECT_EQ(m_store->CountAdvertViews(alice, 3), 3);
  EXPECT_EQ(m_store->CountAdvertViews(alice, 0), 1);
  EXPECT_EQ(m_store->CountAdvertViews(bob, 3), 0);
}

TEST_F(SqlitePlayerStoreTest, ARenameFreesTheOldNameAndKeepsTheStamp) {
  Reopen();
  const PlayerId alice = Id("alice-device");
  const PlayerId carol = Id("carol-device");
  ASSERT_EQ(m_store->Commit({{{alice, "Alice", 1, "alice"}}, {}, {}, {}}), (ClaimOutcomes{true}));
  // Carol gets "Alice" only because the rename ahead of her in the same batch has already freed
  // it.
  ASSERT_EQ(m_store->Commit({{{alice, "Alicia", 9, "alicia"}, {carol, "Alice", 10, "alice"}}, {}, {}, {}}), (ClaimOutcomes{true, true}));
  const std::vector<StoredPlayer> named = Named();
  ASSERT_EQ(named.size(), 2U);
  EXPECT_EQ(named[0].strName, "Alice");
  EXPECT_EQ(named[0].id, carol);
  EXPECT_EQ(named[1].strName, "Alicia");
  // The rename carried stamp 9, but the first claim's 1 stays.
  EXPECT_EQ(named[1].nReachedAt, 1U);
}

TEST_F(SqlitePlayerStoreTest, SyntheticPlayersCarryOnAfterTheOnesThere) {
  Reopen();
  const SyntheticPlayersReport first = AddSyntheticPlayers(*m_store, 30, 7);
  EXPECT_TRUE(first.bCommitted);
  EXPECT_EQ(first.nAdded, 30U);
  const SyntheticPlayersReport second = AddSyntheticPlayers(*m_store, 20, 7);
  EXPECT_EQ(second.nAdded, 20U);
  const std::vector<StoredPlayer> named = Named();
  ASSERT_EQ(named.size(), 50U);
  // The second run adds 20 to the 30 there, so "Seed50" shows that numbering went on instead of
  // starting again.
  EXPECT_TRUE(std::any_of(named.begin(), named.end(), [](const auto& p) { return p.strName == "Seed50"; }));
  for (const StoredPlayer& player : named) {
    EXPECT_GE(player.nLevel, 1);
    EXPECT_LE(player.nLevel, 34);
    EXPECT_GE(player.nScore, 0);
  }
}

// A burst of writes (here a seeding) leaves a log of many megabytes; while
// the store stays open and nothing more is written, the log is copied into
// the database and the file cut back.
TEST_F(SqlitePlayerStoreTest, CutsTheLogBackWhileOpen) {
  std::string error;
  const std::filesystem::path file = m_dir.Path() / "players.sqlite3";
  // Looks far enough apart that the log is measured before the second one,
  // which is the first that can cut it.
  m_store = SqlitePlayerStore::Open(file, error, std::chrono::milliseconds(250));
  ASSERT_NE(m_store, nullptr) << error;
  ASSERT_TRUE(AddSyntheticPlayers(*m_store, 60000, 1).bCommitted);
  std::filesystem::path log = file;
  // SQLite names the log by adding "-wal" to the whole file name; += appends it without a path
  // separator.
  log += "-wal";
  std::uintmax_t nLogBytes = std::filesystem::file_size(log);
  ASSERT_GT(nLogBytes, SqliteCheckpointer::kLogBytesKept) << "the burst is too small to show the cut";
  // A guard against a hang, not a speed limit.
  for (int waited = 0; waited < 2000 && nLogBytes > SqliteCheckpointer::kLogBytesKept; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    nLogBytes = std::filesystem::file_size(log);
  }
  EXPECT_LE(nLogBytes, SqliteCheckpointer::kLogBytesKept);
  EXPECT_EQ(Reopen().GetSalt().size(), 32U);
  EXPECT_EQ(Named().size(), 60000U) << "everything the log held is in the database";
}

// A store made before names had keys gets them at its next opening, and
// then refuses a look-alike of a name it held already.
TEST_F(SqlitePlayerStoreTest, GivesOldNamesTheirKeysAndRefusesTheirLookAlikes) {
  Reopen();
  const PlayerId alice = Id("alice-device");
  const std::string salt = m_store->GetSalt();
  m_store.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((m_dir.Path() / "players.sqlite3").c_str(), &db), SQLITE_OK);
  // The players table as it was made before the key's column.
  const std::string old = "DROP TABLE players; CREATE TABLE players (id_hash BLOB PRIMARY KEY NOT NULL, name TEXT UNIQUE, "
                          "level INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0, reached_at INTEGER NOT NULL "
                          "DEFAULT 0, logins INTEGER NOT NULL DEFAULT 0, play_count INTEGER NOT NULL DEFAULT 0, version TEXT, "
                          "device TEXT) WITHOUT ROWID; DROP INDEX IF EXISTS players_by_name_key;";
  // Runs the statements of the string in turn. Dropping the table already drops its indexes, hence
  // the IF EXISTS on the last one.
  ASSERT_EQ(sqlite3_exec(db, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO players (id_hash, name, reached_at) VALUES (?1, 'Alice', 1)", -1, &insert, nullptr),
            SQLITE_OK);
  sqlite3_bind_blob(insert, 1, alice.data(), static_cast<int>(alice.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
  // The statement must be finalized first, or sqlite3_close reports busy and leaves the connection
  // open.
  sqlite3_finalize(insert);
  sqlite3_close(db);

  Reopen();
  ASSERT_EQ(Named().size(), 1U);
  const PlayerId mallory = Id("mallory-device");
  // "ALICE" and "Alice" differ as text, so the UNIQUE name column would let both in. The refusal
  // shows that reopening gave the old row its key.
  EXPECT_EQ(m_store->Commit({{{mallory, "ALICE", 2, NameKey("ALICE")}}, {}, {}, {}}), (ClaimOutcomes{false}));
  EXPECT_EQ(m_store->Commit({{{alice, "ALICE", 3, NameKey("ALICE")}}, {}, {}, {}}), (ClaimOutcomes{true}))
      << "its holder may change to a look-alike of their own name";
}

}  // namespace
}  // namespace qserver
