// Moving a save between machines: out as the save file itself or as a line
// of Base64 a player can copy, and back in. An import is outside input: it
// is judged by the same bounded reader as the game's own save, shown as a
// preview before anything is replaced, and the save it replaces is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/file_store.h"
#include "engine/time/date_time.h"
#include "game/data/save/save_file.h"

namespace game {

// What a player recognises a save by.
struct SavePreview {
  std::int32_t nLevel = 0;
  std::int64_t nGold = 0;
  std::int32_t nGems = 0;  // both pools
  int nCars = 0;           // parked and racing
};

// An import judged: the save's bytes and its preview, or why it cannot be
// played ("" when it can).
struct SaveImport {
  engine::Bytes bytes;
  SavePreview preview;
  std::string strProblem;
  bool IsPlayable() const { return strProblem.empty(); }
};

// The save file's bytes as one line of Base64.
[[nodiscard]] std::string SaveAsText(const engine::Bytes& bytes);

// Base64 text of a save, spaces and line breaks anywhere allowed (a copy
// from a chat or a mail wraps it), judged as the game judges its save file.
[[nodiscard]] SaveImport ImportSaveText(std::string_view text);
// The same for a save file's bytes (read with ReadSaveBytes).
[[nodiscard]] SaveImport ImportSaveBytes(const std::optional<engine::Bytes>& bytes);

// Puts a judged import in place of the save file. The save it replaces
// moves to a dated name first ("mg.bin.replaced-YYYYMMDD-HHMMSS"), out of
// the way of the backup that every save rotates; that name, or nothing when
// there was no save, goes to `keptAs`. False when either step failed; the
// files are then as they were.
[[nodiscard]] bool ReplaceSave(engine::FileStore& files, const SaveImport& import, engine::DateTime now,
                               std::string& keptAs);

}  // namespace game
