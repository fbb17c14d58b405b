/*
 * Turns a save into Base64 text and back, and swaps an imported save in for the current one.
 * Pasted text is stripped of whitespace and decoded, then follows the same path as raw bytes: a
 * size limit, a full parse, and a preview built from the parsed account. The replacing step takes
 * that judged result and does no parsing of its own, so the bytes must have passed an import
 * function first.
 */
#include "game/data/save/save_transfer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/data/account/account.h"
#include "game/data/account/encoded_amount.h"

namespace game {
namespace {

// Base64 grows by a third; this much text can hold no save the reader takes.
constexpr std::size_t kLongestText = Save::MAX_BYTES / 3 * 4 + 4 + (Save::MAX_BYTES >> 4);

SavePreview Preview(const Account& account) {
  const Ledger& ledger = ActiveLedger(account);
  SavePreview preview;
  preview.nLevel = ledger.GetLevel();
  preview.nGold = ledger.GetGold();
  preview.nGems = account.GetCash() + account.GetFreeCash();
  for (int nSlot = 0; nSlot < ledger.GetParkZoneCount(); ++nSlot) {
    if (ledger.GetParkingZone(nSlot).GetID() != 0) ++preview.nCars;
  }
  return preview;
}

// The stamp is only exact to the second, so a second replacement within that second finds the name
// taken and gets "-2" appended, the next one "-3".
std::string ReplacedName(const engine::FileStore& files, engine::DateTime now) {
  const engine::CivilTime t = now.ToCivil();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  const std::string base = std::string(Save::FILE) + ".replaced-" + stamp;
  std::string name = base;
  for (int n = 2; files.Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::string SaveAsText(const engine::Bytes& bytes) {
  return Base64Encoding(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SaveImport ImportSaveText(std::string_view text) {
  SaveImport import;
  // Checked before whitespace is removed, so line breaks count too. The limit leaves a sixteenth
  // of MAX_BYTES for them; two characters after every 76 need only about 3.5% of MAX_BYTES.
  if (text.size() > kLongestText) {
    import.strProblem = "the text is longer than any save";
    return import;
  }
  std::string compact;
  compact.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
               [](char c) { return std::isspace(static_cast<unsigned char>(c)) == 0; });
  if (compact.empty()) {
    import.strProblem = "the text is empty";
    return import;
  }
  const std::optional<std::string> decoded = Base64Decoding(compact);
  if (!decoded) {
    import.strProblem = "the text is not Base64";
    return import;
  }
  return ImportSaveBytes(engine::Bytes(decoded->begin(), decoded->end()));
}

SaveImport ImportSaveBytes(const std::optional<engine::Bytes>& bytes) {
  SaveImport import;
  if (!bytes) {
    import.strProblem = Save::UNREADABLE;
    return import;
  }
  if (bytes->size() > Save::MAX_BYTES) {
    import.strProblem = "larger than any save";
    return import;
  }
  const ParsedSave parsed = ParseSaveFile(*bytes);
  if (!parsed.account) {
    import.strProblem = parsed.strProblem;
    return import;
  }
  import.bytes = *bytes;
  import.preview = Preview(*parsed.account);
  return import;
}

bool ReplaceSave(engine::FileStore& files, const SaveImport& import, engine::DateTime now, std::string& keptAs) {
  keptAs.clear();
  if (!import.IsPlayable()) return false;
  if (files.Exists(Save::FILE)) {
    const std::string name = ReplacedName(files, now);
    if (!files.Rename(Save::FILE, name)) return false;
    keptAs = name;
  }
  if (files.WriteAtomic(Save::FILE, import.bytes)) return true;
  // The old save goes back under its own name when the write fails. If that rename fails as well,
  // keptAs stays filled, since it is then the only pointer to where the player's save lies.
  if (!keptAs.empty() && files.Rename(keptAs, Save::FILE)) keptAs.clear();
  return false;
}

}  // namespace game
