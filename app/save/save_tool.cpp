/*
 * Carries out the save tool's commands on streams and paths handed in, so that nothing here
 * touches the process's own input or output. Export and Import pass the bytes through the game's
 * import check and go on only with a playable result; Dump and Check read one named file through a
 * store opened on its folder; New builds a fresh account and serialises it. Failures put a line on
 * `err` and return 1 before the command's own write to disk is reported as done.
 */
#include "app/save/save_tool.h"

#include <filesystem>
#include <vector>

#include "engine/device/system_clock.h"
#include "engine/files/file_store.h"
#include "game/data/account/account.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_data.h"
#include "game/data/save/save_file.h"
#include "game/data/save/save_json.h"
#include "game/data/save/save_transfer.h"
#include "game/data/tables/game_tables.h"
#include "game/play/first_start.h"

namespace savetool {
namespace {

// A bare name such as "my.save" has no parent path, and the store needs a folder, so "." stands
// in.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A file named on the command line, in the game's file store of its folder,
// so that the tool reads it as the game reads its save.
struct SaveFileAt {
  explicit SaveFileAt(const std::filesystem::path& path) : files(FolderOf(path)), name(path.filename().string()) {}
  engine::DiskFileStore files;
  std::string name;
};

// False, with the reason, when the path names no file.
bool Found(const SaveFileAt& file, const std::string& path, std::ostream& err) {
  // Asked before reading, so that a missing file gets a message of its own and not the one for
  // unreadable contents.
  if (file.files.Exists(file.name)) return true;
  err << path << ": cannot be opened\n";
  return false;
}

// The source of an import, read no further than a save (or its Base64) can
// reach, so that a huge file or stream is refused unread.
std::optional<engine::Bytes> ReadBounded(const ImportOptions& options, std::istream& in) {
  // Base64 turns 3 bytes into 4 characters, and an eighth of the limit is added as a margin. Were
  // MAX_BYTES 2400, the limit would be 3200 + 300 = 3500.
  const std::size_t nLimit = game::Save::MAX_BYTES / 3 * 4 + game::Save::MAX_BYTES / 8;
  if (options.source != "-") {
    const SaveFileAt file(options.source);
    return file.files.Read(file.name, nLimit);
  }
  engine::Bytes bytes;
  char buffer[4096];
  // The last block is usually short, which makes read() fail although bytes arrived; gcount()
  // keeps that block. A stream of 10000 bytes comes as 4096, 4096 and 1808.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    // Checked after each block, so at most one block beyond the limit is held in memory.
    if (bytes.size() > nLimit) return std::nullopt;
  }
  return bytes;
}

void PrintPreview(const game::SavePreview& preview, std::ostream& out) {
  out << "level " << preview.nLevel << ", gold " << preview.nGold << ", gems " << preview.nGems << ", cars "
      << preview.nCars << '\n';
}

}  // namespace

int Export(const std::filesystem::path& dataFolder, const std::optional<std::string>& outPath, std::ostream& out,
           std::ostream& err) {
  const engine::DiskFileStore files(dataFolder);
  const game::SaveImport save = game::ImportSaveBytes(game::ReadSaveBytes(files, game::Save::FILE));
  // Judged before either kind of output, so a save that is not playable leaves the target file and
  // `out` untouched.
  if (!save.IsPlayable()) {
    err << (dataFolder / game::Save::FILE).string() << ": " << save.strProblem << '\n';
    return 1;
  }
  if (!outPath) {
    out << game::SaveAsText(save.bytes) << '\n';
    return 0;
  }
  const std::filesystem::path target(*outPath);
  engine::DiskFileStore folder(FolderOf(target));
  if (!folder.WriteAtomic(target.filename().string(), save.bytes)) {
    err << *outPath << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int Import(const ImportOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::optional<engine::Bytes> source = ReadBounded(options, in);
  game::SaveImport save;
  if (!source) {
    // Leaves the rest of `save` as constructed and relies on such an import not being playable, so
    // that the check below reports this reason.
    save.strProblem = game::Save::UNREADABLE;
  } else if (options.bText) {
    // The view borrows the bytes of `source`, which lives until the function returns.
    save = game::ImportSaveText(std::string_view(reinterpret_cast<const char*>(source->data()), source->size()));
  } else {
    save = game::ImportSaveBytes(source);
  }
  if (!save.IsPlayable()) {
    err << options.source << ": not imported: " << save.strProblem << '\n';
    return 1;
  }
  PrintPreview(save.preview, out);
  // A preview ends here, before the data folder is opened, with status 0.
  if (!options.bReplace) {
    out << "nothing replaced; add --yes to put it in place of the save in " << options.dataFolder.string() << '\n';
    return 0;
  }
  engine::DiskFileStore files(options.dataFolder);
  std::string keptAs;
  if (!game::ReplaceSave(files, save, engine::SystemClock().Now(), keptAs)) {
    err << (options.dataFolder / game::Save::FILE).string() << ": cannot be replaced; nothing changed\n";
    return 1;
  }
  out << "imported";
  // `keptAs` is filled by ReplaceSave; when it stays empty, no kept save is mentioned.
  if (!keptAs.empty()) out << "; the save it replaced is " << (options.dataFolder / keptAs).string();
  out << '\n';
  return 0;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
  const SaveFileAt file(path);
  if (!Found(file, path, err)) return 1;
  const auto bytes = game::ReadSaveBytes(file.files, file.name);
  if (!bytes) {
    err << path << ": " << game::Save::UNREADABLE << '\n';
    return 1;
  }
  // Dump needs only bytes that decode, while Check below asks ReadSaveFile, whose result also
  // lists the repairs.
  auto account = game::DeserializeAccount(*bytes);
  if (!account) {
    err << path << ": " << account.GetError().Describe() << '\n';
    return 1;
  }
  out << game::SaveToJson(account.GetValue());
  return 0;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
  const SaveFileAt file(path);
  if (!Found(file, path, err)) return 1;
  const game::ParsedSave parsed = game::ReadSaveFile(file.files, file.name);
  if (!parsed.account) {
    err << path << ": " << parsed.strProblem << '\n';
    return 1;
  }
  out << path << ": a playable save\n";
  for (const game::AccountRepair& repair : parsed.repairs) out << "  on load, " << repair.Describe() << '\n';
  return 0;
}

int New(const std::string& path, const NewOptions& options, std::ostream& err) {
  // Tested first, so that a mistyped clock is reported without loading the game's tables.
  const auto clock = engine::DateTime::Parse(options.clock, engine::DateTimeKind::Local);
  if (!clock) {
    err << "not a date-time (YYYY-MM-DDTHH:MM:SS): " << options.clock << '\n';
    return 1;
  }
  const auto loaded = game::LoadGameTables(game::DefaultAssetDir());
  if (!loaded.tables) {
    err << "game data error: " << loaded.error << '\n';
    return 1;
  }
  auto account = std::make_shared<game::Account>(game::Account::Create(*loaded.tables, options.language));
  game::GrantFirstStart(*account, options.identifier);
  game::SaveData holder;
  // The holder takes the account together with the clock before anything is serialised, and the
  // bytes are then made from the account the holder gives back.
  holder.SetAccount(account, *clock);
  auto bytes = game::SerializeAccount(holder.GetAccount());
  if (!bytes) {
    err << bytes.GetError().Describe() << '\n';
    return 1;
  }
  const std::filesystem::path target(path);
  engine::DiskFileStore files(FolderOf(target));
  if (!files.WriteAtomic(target.filename().string(), bytes.GetValue())) {
    err << path << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace savetool
