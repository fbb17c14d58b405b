/*
 * Carries out the three commands on save files, using the game's own code for the format. Dump and
 * Check read a file into memory and hand the bytes to the game's parsers; New works the other way,
 * building a fresh account, serialising it and writing it out. Each step that can fail ends the
 * command with a message and status 1.
 */
#include "app/save/save_tool.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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

// An empty file gives an empty vector, not nullopt, so the parsers judge it; nullopt means only
// that the file did not open. Binary mode and raw buffer iterators keep every byte, blanks
// included.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << path << ": cannot be opened\n";
    return std::nullopt;
  }
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Asks only that the account deserialise, while Check applies ParseSaveFile.
int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
  const auto bytes = ReadFile(path, err);
  if (!bytes) return 1;
  auto account = game::DeserializeAccount(*bytes);
  if (!account) {
    err << path << ": " << account.GetError().Describe() << '\n';
    return 1;
  }
  out << game::SaveToJson(account.GetValue());
  return 0;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
  const auto bytes = ReadFile(path, err);
  if (!bytes) return 1;
  const game::ParsedSave parsed = game::ParseSaveFile(*bytes);
  if (!parsed.account) {
    err << path << ": " << parsed.strProblem << '\n';
    return 1;
  }
  out << path << ": a playable save\n";
  return 0;
}

int New(const std::string& path, const NewOptions& options, std::ostream& err) {
  // Checked first, so a mistyped time fails before the game tables are loaded.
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
  // The grants must come before serialising, or the file would lack them.
  game::GrantFirstStart(*account, options.identifier);
  game::SaveData holder;
  holder.SetAccount(account, *clock);
  auto bytes = game::SerializeAccount(holder.GetAccount());
  if (!bytes) {
    err << bytes.GetError().Describe() << '\n';
    return 1;
  }
  const std::filesystem::path target(path);
  // A bare file name has no parent path, so "." stands for the current folder. By this point the
  // bytes are complete, and an earlier failure has left the target untouched.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  engine::DiskFileStore files(folder);
  if (!files.WriteAtomic(target.filename().string(), bytes.GetValue())) {
    err << path << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace savetool
