#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace savetool {

// quorvane-save's commands, callable in-process by tests. Each returns the
// process exit status: 0 done, 1 the file is not a playable save (or another
// failure), with a one-line reason on `err`. Files are read as the game reads
// its save (game::ReadSaveBytes): a file larger than any save is refused
// unread, and `Check` gives the game's own verdict (game::ReadSaveFile), with
// a line for each rule that loading brings values into range by.
int Dump(const std::string& path, std::ostream& out, std::ostream& err);
int Check(const std::string& path, std::ostream& out, std::ostream& err);

struct NewOptions {
  std::string clock = "2026-03-02T09:00:00";  // local wall time of the first save
  std::int32_t language = 10;                 // English
  std::string identifier = "quorvane-save";
};
// Writes the file that a first start of the game writes.
int New(const std::string& path, const NewOptions& options, std::ostream& err);

// The save in `dataFolder`, checked playable, copied to `outPath`, or, with
// no path, printed as one line of Base64 on `out`.
int Export(const std::filesystem::path& dataFolder, const std::optional<std::string>& outPath, std::ostream& out,
           std::ostream& err);

struct ImportOptions {
  std::filesystem::path dataFolder;
  std::string source;    // a file, or "-" for `in`
  bool bText = false;    // the source holds Base64 text, not a save file
  bool bReplace = false; // without it, only the preview is shown
};
// Judges the source as the game judges its save and prints its preview
// (level, gold, gems, cars); with bReplace, puts it in place of the save in
// the data folder, keeping the replaced one under a dated name it prints.
int Import(const ImportOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace savetool
