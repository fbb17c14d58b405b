#include "app/save/save_tool.h"

#include <filesystem>
#include <vector>

#include "engine/files/file_store.h"
#include "game/data/account/account.h"
#include "game/data/save/save_binding.h"
#include "game/data/save/save_data.h"
#include "game/data/save/save_file.h"
#include "game/data/save/save_json.h"
#include "game/data/tables/game_tables.h"
#include "game/play/first_start.h"

namespace savetool {
namespace {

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
  if (file.files.Exists(file.name)) return true;
  err << path << ": cannot be opened\n";
  return false;
}

}  // namespace

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
  const SaveFileAt file(path);
  if (!Found(file, path, err)) return 1;
  const auto bytes = game::ReadSaveBytes(file.files, file.name);
  if (!bytes) {
    err << path << ": " << game::Save::UNREADABLE << '\n';
    return 1;
  }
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
