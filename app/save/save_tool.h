#pragma once

#include <cstdint>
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

}  // namespace savetool
