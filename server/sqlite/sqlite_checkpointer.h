#pragma once

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace qserver {

// Cuts the write-ahead log back, on a thread and a connection of its own,
// once the writer has gone quiet: left alone, the log keeps the size of the
// largest burst (a seeding of a million players leaves over 100 MB) for as
// long as the server runs. It copies what the log still holds into the
// database first. While commits come, the writer's own small checkpoints
// (every 1000 pages) keep the log short: checkpoints of this thread then,
// flushing the database to disk beside the writer's flushes of the log,
// held up the commits of names tenfold.
class SqliteCheckpointer {
 public:
  // Starts looking at the log of `file` every `interval`; nullptr with the
  // reason in `error` when it cannot open the file.
  [[nodiscard]] static std::unique_ptr<SqliteCheckpointer> Start(const std::filesystem::path& file,
                                                                 std::chrono::milliseconds interval,
                                                                 std::string& error);
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // A log larger than this is cut to nothing once it is all in the
  // database; the writer reuses a smaller one from its start.
  static constexpr std::uintmax_t kLogBytesKept = 4 * 1024 * 1024;

 private:
  SqliteCheckpointer(sqlite3* db, std::filesystem::path log, std::chrono::milliseconds interval);
  void Run();
  void Checkpoint();

  sqlite3* m_db;
  const std::filesystem::path m_log;
  const std::chrono::milliseconds m_interval;
  // When the log was last written, as the last round saw it.
  std::filesystem::file_time_type m_lastWritten{};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_bStopping = false;
  std::thread m_thread;  // last: it starts once everything it uses exists
};

}  // namespace qserver
