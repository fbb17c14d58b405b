#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/files/file_store.h"
#include "engine/time/date_time.h"
#include "game/data/account/account.h"
#include "game/data/save/account_repair.h"

namespace game {

struct Save {
  static constexpr const char* FILE = "mg.bin";
  // The file that the last good save replaced.
  static constexpr const char* BACKUP = "mg.bin.bak";
  // A full save takes some tens of KiB; a larger file than this is damaged,
  // and is not read into memory.
  static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;
  // Why a file that ReadSaveBytes refuses cannot be played.
  static constexpr const char* UNREADABLE = "it cannot be read, or is larger than a save can be";
};

// Where the save file lies on the phones: iOS keeps it in the documents folder
// beside the application's data folder, Android in the parent of the
// persistent data folder. Paths are joined with "/". Elsewhere the save folder
// is the engine's (engine::DefaultDataFolder).
std::string IosDocumentsFile(const std::string& dataPath, const std::string& fileName);
std::string AndroidDocumentsFile(const std::string& persistentDataPath, const std::string& fileName);
// The save file's path on a platform, from the folder that platform reports:
// the data folder on iOS, the persistent data folder on Android, the save
// folder itself elsewhere.
std::string pathForDocumentsFile(engine::PlatformKind ePlatform, const std::string& folder, const std::string& fileName);

bool IsHaveFile(const engine::FileStore& files, const std::string& fileName = Save::FILE);

// Writes the account as the save file, keeping the file it replaces as the
// backup; a file in place that is not a save is never kept as the backup but
// moved aside as a damaged one. False (and a log line) when it could not be
// written; the old files are then untouched.
bool SaveGameData(engine::FileStore& files, const Account& account);

// Reading the save file at a scene start. A file that cannot be played is
// never overwritten and never crashes the game: it is kept aside under a
// dated name, and the backup, if good, takes its place; so does a good backup
// beside no file. Numbers that play could not have stored are brought into
// range (RepairAccount), and each change is logged.
struct LoadOutcome {
  enum class Status {
    e_NoFile,    // a new player
    e_Loaded,
    e_Restored,  // the file was damaged; the backup was loaded and put in its place
    e_Lost,      // the file was damaged and no good backup exists: a new player
  };
  Status eStatus = Status::e_NoFile;
  std::shared_ptr<Account> account;  // for e_Loaded and e_Restored
  std::string strProblem;            // what was wrong with the damaged file
  std::string strMovedTo;            // where the damaged file now lies
};
LoadOutcome LoadGameData(engine::FileStore& files, engine::DateTime now);

// The verdict on one save file, the game's and the save tool's alike: the
// account as a scene start plays it (brought into range, with what that
// changed), or why the file cannot be played ("" when it can).
struct ParsedSave {
  std::shared_ptr<Account> account;
  std::string strProblem;
  std::vector<AccountRepair> repairs;
};
[[nodiscard]] ParsedSave ParseSaveFile(const std::vector<std::uint8_t>& bytes);

// A save file's bytes as a scene start reads them: nothing when the file is
// missing, cannot be read or is larger than Save::MAX_BYTES, and never more
// than that in memory.
[[nodiscard]] std::optional<engine::Bytes> ReadSaveBytes(const engine::FileStore& files, const std::string& name);
// Both: the verdict on the file `name` in `files`.
[[nodiscard]] ParsedSave ReadSaveFile(const engine::FileStore& files, const std::string& name);

}  // namespace game
