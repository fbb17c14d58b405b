#include "server/sqlite/sqlite_checkpointer.h"

#include <sqlite3.h>

#include "server/core/log.h"

namespace qserver {

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::Start(const std::filesystem::path& file,
                                                              std::chrono::milliseconds interval, std::string& error) {
  sqlite3* db = nullptr;
  // A connection knows the file is in WAL mode only once it has read it:
  // before that, a checkpoint does nothing.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = file.string() + ": " + (db != nullptr ? sqlite3_errmsg(db) : "cannot be opened") + " (for checkpoints)";
    sqlite3_close(db);
    return nullptr;
  }
  std::filesystem::path log = file;
  log += "-wal";
  return std::unique_ptr<SqliteCheckpointer>(new SqliteCheckpointer(db, std::move(log), interval));
}

SqliteCheckpointer::SqliteCheckpointer(sqlite3* db, std::filesystem::path log, std::chrono::milliseconds interval)
    : m_db(db), m_log(std::move(log)), m_interval(interval), m_thread([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    const std::lock_guard lock(m_mutex);
    m_bStopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
  sqlite3_close(m_db);
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(m_mutex);
  while (!m_wake.wait_for(lock, m_interval, [this] { return m_bStopping; })) {
    lock.unlock();
    Checkpoint();
    lock.lock();
  }
}

void SqliteCheckpointer::Checkpoint() {
  std::error_code unknown;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(m_log, unknown);
  const bool bQuiet = !unknown && written == m_lastWritten;
  m_lastWritten = written;
  const std::uintmax_t nLogBytes = std::filesystem::file_size(m_log, unknown);
  if (!bQuiet || unknown || nLogBytes <= kLogBytesKept) return;
  // A passive checkpoint takes no lock the writer waits for.
  int nLogFrames = 0;
  int nCopied = 0;
  if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &nLogFrames, &nCopied) != SQLITE_OK ||
      nCopied != nLogFrames) {
    return;
  }
  // Everything is in the database. Cutting the log takes the write lock, and
  // a commit that finds it taken sleeps in steps of up to 100 ms, which is
  // why this waits for a quiet writer. With no busy handler on this
  // connection, a commit under way makes the cut wait a round.
  if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK) {
    Log("store: the write-ahead log of " + std::to_string(nLogBytes / (1024 * 1024)) + " MB was cut back");
  }
}

}  // namespace qserver
