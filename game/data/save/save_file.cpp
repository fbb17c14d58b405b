#include "game/data/save/save_file.h"

#include <cstdio>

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

ParsedSave ReadSave(const engine::FileStore& files, const std::string& name) {
  const auto bytes = files.Read(name);
  if (!bytes) return {nullptr, "cannot be read"};
  return ParseSaveFile(*bytes);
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
  if (bytes.empty()) return {nullptr, "the file is empty"};
  auto read = DeserializeAccount(bytes);
  if (!read) return {nullptr, read.GetError().Describe()};
  auto account = std::make_shared<Account>(std::move(read).GetValue());
  std::string problem = CheckPlayable(*account);
  if (!problem.empty()) return {nullptr, std::move(problem)};
  return {std::move(account), {}};
}

bool SaveGameData(engine::FileStore& files, const Account& account) {
  auto bytes = SerializeAccountInPlace(account);
  if (!bytes) {
    engine::Log("save: the account cannot be written: " + bytes.GetError().Describe());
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
  if (!files.Exists(Save::FILE)) return outcome;
  ParsedSave current = ReadSave(files, Save::FILE);
  if (current.account) {
    outcome.eStatus = LoadOutcome::Status::e_Loaded;
    outcome.account = std::move(current.account);
    return outcome;
  }
  outcome.strProblem = current.strProblem;
  outcome.strMovedTo = DamagedName(files, now);
  engine::Log("load: " + std::string(Save::FILE) + " is damaged (" + outcome.strProblem + "); kept as " + outcome.strMovedTo);
  if (!files.Rename(Save::FILE, outcome.strMovedTo)) {
    // Where it cannot be renamed, a copy keeps it before anything replaces it.
    const auto damaged = files.Read(Save::FILE);
    if (!damaged || !files.WriteAtomic(outcome.strMovedTo, *damaged)) {
      engine::Log("load: the damaged file cannot be kept aside; it stays where it is");
      outcome.strMovedTo.clear();
    }
  }
  ParsedSave backup = files.Exists(Save::BACKUP) ? ReadSave(files, Save::BACKUP) : ParsedSave{};
  if (backup.account) {
    // Put the good copy back in place at once: a crash before the next save
    // must not turn this player into a new one.
    if (const auto bytes = files.Read(Save::BACKUP)) files.WriteAtomic(Save::FILE, *bytes);
    outcome.eStatus = LoadOutcome::Status::e_Restored;
    outcome.account = std::move(backup.account);
    return outcome;
  }
  outcome.eStatus = LoadOutcome::Status::e_Lost;
  return outcome;
}

}  // namespace game
