#include "game/data/save/save_file.h"

#include <cstdio>
#include <optional>

#include "engine/base/log.h"
#include "engine/files/file_store.h"
#include "game/data/save/save_binding.h"

namespace game {
namespace {

// The part of `path` before its last "/", or all of it.
std::string BeforeLastSlash(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string DamagedName(const engine::FileStore& files, engine::DateTime now) {
  const engine::CivilTime t = now.ToCivil();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::string name = std::string(Save::FILE) + ".damaged-" + stamp;
  // Two damaged files in one second keep both.
  for (int n = 2; files.Exists(name); ++n) name = std::string(Save::FILE) + ".damaged-" + stamp + "-" + std::to_string(n);
  return name;
}

ParsedSave Judge(const std::optional<engine::Bytes>& bytes) {
  if (!bytes) return {nullptr, Save::UNREADABLE, {}};
  return ParseSaveFile(*bytes);
}

// The account to play, each change of the repair told.
std::shared_ptr<Account> Play(ParsedSave&& parsed) {
  for (const AccountRepair& repair : parsed.repairs) engine::Log("load: " + repair.Describe());
  return std::move(parsed.account);
}

// Keeps a damaged save under a dated name; the name, or "" when it could not
// be kept. Where the backup is about to replace it, the file is copied and
// stays in place until then; otherwise (and when it cannot be read, so not
// copied) it is moved, which leaves a new player.
std::string SetAside(engine::FileStore& files, const std::optional<engine::Bytes>& bytes, bool bRestoring,
                     engine::DateTime now) {
  const std::string name = DamagedName(files, now);
  const bool bKept = bytes && bRestoring ? files.WriteAtomic(name, *bytes) : files.Rename(Save::FILE, name);
  return bKept ? name : std::string();
}

// Takes the damaged file out of its place: removed where a copy is kept
// aside already (`movedTo`), else (or where it cannot be removed) moved under
// a dated name, which `movedTo` then names unless it named the copy. False
// when it stays in place.
bool TakeAway(engine::FileStore& files, std::string& movedTo, engine::DateTime now) {
  if (!movedTo.empty() && files.Remove(Save::FILE)) return true;
  std::string name = DamagedName(files, now);
  if (!files.Rename(Save::FILE, name)) return false;
  if (movedTo.empty()) movedTo = std::move(name);
  return true;
}

// The good copy replaces the file in one step, written under a temporary
// name first: a crash at any moment leaves a folder from which the next start
// restores the same progress. Where it cannot be written (a full disk), the
// damaged file is taken out of its place all the same; without a file, the
// next start restores the backup again and the next save leaves it as it is.
// Where even that fails, the next save takes it away before it keeps a backup.
void PutBackupInPlace(engine::FileStore& files, LoadOutcome& outcome, engine::DateTime now) {
  const auto good = ReadSaveBytes(files, Save::BACKUP);
  if (good && files.WriteAtomic(Save::FILE, *good)) return;
  engine::Log("load: the backup cannot be put in place");
  if (files.Exists(Save::FILE) && !TakeAway(files, outcome.strMovedTo, now)) {
    engine::Log("load: the damaged " + std::string(Save::FILE) + " cannot be taken out of its place");
  }
}

// The file in place becomes the backup only when it is a save: a damaged one
// that a restore could neither replace nor take away would put the good
// backup out of reach. It is moved under a dated name first (dated by the
// save time that this save stamped on the active ledger); false when it
// cannot be, and then nothing may be written.
bool ClearTheWayForTheBackup(engine::FileStore& files, const Account& account) {
  if (!files.Exists(Save::FILE) || ReadSaveFile(files, Save::FILE).account) return true;
  std::string movedTo;
  if (!TakeAway(files, movedTo, ActiveLedger(account).m_tSaveTime)) return false;
  engine::Log("save: " + std::string(Save::FILE) + " is damaged; kept as " + movedTo);
  return true;
}

}  // namespace

std::string IosDocumentsFile(const std::string& dataPath, const std::string& fileName) {
  const std::string trimmed = dataPath.size() > 5 ? dataPath.substr(0, dataPath.size() - 5) : std::string();
  return BeforeLastSlash(trimmed) + "/Documents/" + fileName;
}

std::string AndroidDocumentsFile(const std::string& persistentDataPath, const std::string& fileName) {
  return BeforeLastSlash(persistentDataPath) + "/" + fileName;
}

std::string pathForDocumentsFile(engine::PlatformKind ePlatform, const std::string& folder, const std::string& fileName) {
  switch (ePlatform) {
    case engine::PlatformKind::IOS:
      return IosDocumentsFile(folder, fileName);
    case engine::PlatformKind::Android:
      return AndroidDocumentsFile(folder, fileName);
    default:
      return folder + "/" + fileName;
  }
}

bool IsHaveFile(const engine::FileStore& files, const std::string& fileName) { return files.Exists(fileName); }

ParsedSave ParseSaveFile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return {nullptr, "the file is empty", {}};
  auto read = DeserializeAccount(bytes);
  if (!read) return {nullptr, read.GetError().Describe(), {}};
  auto account = std::make_shared<Account>(std::move(read).GetValue());
  std::string problem = CheckPlayable(*account);
  if (!problem.empty()) return {nullptr, std::move(problem), {}};
  std::vector<AccountRepair> repairs = RepairAccount(*account);
  return {std::move(account), {}, std::move(repairs)};
}

std::optional<engine::Bytes> ReadSaveBytes(const engine::FileStore& files, const std::string& name) {
  return files.Read(name, Save::MAX_BYTES);
}

ParsedSave ReadSaveFile(const engine::FileStore& files, const std::string& name) {
  return Judge(ReadSaveBytes(files, name));
}

bool SaveGameData(engine::FileStore& files, const Account& account) {
  auto bytes = SerializeAccountInPlace(account);
  if (!bytes) {
    engine::Log("save: the account cannot be written: " + bytes.GetError().Describe());
    return false;
  }
  if (!ClearTheWayForTheBackup(files, account)) {
    engine::Log("save: " + (files.Folder() / Save::FILE).string() + " is damaged and cannot be moved; not saved");
    return false;
  }
  if (!files.WriteAtomicKeepingBackup(Save::FILE, Save::BACKUP, *bytes.GetValue())) {
    engine::Log("save: " + (files.Folder() / Save::FILE).string() + " cannot be written");
    return false;
  }
  return true;
}

LoadOutcome LoadGameData(engine::FileStore& files, engine::DateTime now) {
  LoadOutcome outcome;
  const bool bHaveFile = files.Exists(Save::FILE);
  const std::optional<engine::Bytes> bytes = bHaveFile ? ReadSaveBytes(files, Save::FILE) : std::nullopt;
  if (bHaveFile) {
    ParsedSave current = Judge(bytes);
    if (current.account) {
      outcome.eStatus = LoadOutcome::Status::e_Loaded;
      outcome.account = Play(std::move(current));
      return outcome;
    }
    outcome.strProblem = std::move(current.strProblem);
  }
  ParsedSave backup = files.Exists(Save::BACKUP) ? ReadSaveFile(files, Save::BACKUP) : ParsedSave{};
  if (!bHaveFile) {
    // A start that died while it restored the backup may have left no file
    // beside a good backup: that is damage too, and the backup the progress.
    if (!backup.account) return outcome;
    outcome.strProblem = "it is missing";
  } else {
    outcome.strMovedTo = SetAside(files, bytes, backup.account != nullptr, now);
    engine::Log("load: " + std::string(Save::FILE) + " is damaged (" + outcome.strProblem + "); " +
                (outcome.strMovedTo.empty() ? "it cannot be kept aside and stays where it is"
                                            : "kept as " + outcome.strMovedTo));
  }
  if (!backup.account) {
    outcome.eStatus = LoadOutcome::Status::e_Lost;
    return outcome;
  }
  engine::Log("load: " + std::string(Save::FILE) + " restored from " + Save::BACKUP);
  PutBackupInPlace(files, outcome, now);
  outcome.eStatus = LoadOutcome::Status::e_Restored;
  outcome.account = Play(std::move(backup));
  return outcome;
}

}  // namespace game
