#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/core/store/player_store.h"
#include "server/sqlite/sqlite_checkpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qserver {

// The embedded store: one SQLite file in write-ahead-log mode, every
// statement prepared once with bound parameters. A commit reaches the disk
// (synchronous=FULL) before Commit returns. One thread at a time may use it;
// a thread of the store's own cuts the log back once the writer is quiet.
class SqlitePlayerStore final : public PlayerStore {
 public:
  static constexpr std::chrono::milliseconds kCheckpointInterval{500};

  // Opens the file, creating it and its schema on first use, and looks at
  // its log every `checkpointEvery`; nullptr with the reason in `error` when
  // that fails.
  [[nodiscard]] static std::unique_ptr<SqlitePlayerStore> Open(
      const std::filesystem::path& file, std::string& error,
      std::chrono::milliseconds checkpointEvery = kCheckpointInterval);
  ~SqlitePlayerStore() override;
  SqlitePlayerStore(const SqlitePlayerStore&) = delete;
  SqlitePlayerStore& operator=(const SqlitePlayerStore&) = delete;

  [[nodiscard]] std::string GetSalt() const override { return m_strSalt; }
  void ForEachNamedPlayer(const std::function<void(StoredPlayer)>& visit) const override;
  [[nodiscard]] std::optional<ClaimOutcomes> Commit(const WriteBatch& batch) override;
  [[nodiscard]] std::optional<std::int64_t> FirstReportOf(const PlayerId& id) const override;

  // Advert views counted for a player by type (0 for interstitials), for
  // tests and operators.
  [[nodiscard]] std::int64_t CountAdvertViews(const PlayerId& id, std::int32_t nType) const;
  // Logins reported by a player.
  [[nodiscard]] std::int64_t CountLogins(const PlayerId& id) const;

 private:
  class Statement;
  explicit SqlitePlayerStore(sqlite3* db);

  [[nodiscard]] bool Prepare(std::string& error);
  [[nodiscard]] bool LoadOrCreateSalt(std::string& error);
  [[nodiscard]] bool Apply(const WriteBatch& batch, ClaimOutcomes& outcomes);
  [[nodiscard]] bool ApplyClaim(const NameClaim& claim, bool& bAccepted);
  [[nodiscard]] bool Execute(const char* sql);
  [[nodiscard]] bool AddMissingColumns();
  // Names stored before their keys were: given theirs, in one commit.
  [[nodiscard]] bool FillMissingNameKeys();

  sqlite3* m_db;
  std::unique_ptr<SqliteCheckpointer> m_checkpointer;
  std::string m_strSalt;
  std::unique_ptr<Statement> m_begin, m_commit, m_rollback;
  std::unique_ptr<Statement> m_findHolder, m_claimName, m_updateScore, m_recordLogin, m_countAdvert;
  std::unique_ptr<Statement> m_selectNamed, m_selectAdverts, m_selectLogins, m_selectFirstReport;
};

}  // namespace qserver
