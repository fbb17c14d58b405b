// The drop boxes still waiting for a slot, in a small file of each mode
// beside the save.

#include "game/data/save/pending_boxes.h"

#include <charconv>

namespace game {
namespace {

constexpr int kLastCarID = Contents::FIRST_CAR_ID + Contents::MAX_CAR - 1;
constexpr int kLastBoxType = 1;

// The whole of `text` as one number; false for anything else (a sign, a
// space, nothing at all).
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// One "CARID TYPE" line of a car id there can be and a kind there is.
bool ParseBox(std::string_view line, DropBox& box) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  return ParseNumber(line.substr(0, space), box.nID) && ParseNumber(line.substr(space + 1), box.nType) &&
         box.nID >= Contents::FIRST_CAR_ID && box.nID <= kLastCarID && box.nType >= 0 && box.nType <= kLastBoxType;
}

// The next line of `text`, taken off it; nothing when no line break ends it
// (a file cut short).
std::optional<std::string_view> TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

}  // namespace

std::string PendingBoxes::FileName(GAME_MODE eMode) { return "mg.box." + std::to_string(static_cast<int>(eMode)); }

PendingBoxes::PendingBoxes(engine::DateTime tSaved, const DropBoxRing& ring) : m_nSaved(tSaved.ToRaw()) {
  for (const DropBox& box : ring) {
    if (box.nID > 0) m_Boxes.push_back(box);
  }
}

std::optional<PendingBoxes> PendingBoxes::Parse(std::string_view text) {
  PendingBoxes boxes;
  const std::optional<std::string_view> stamp = TakeLine(text);
  if (!stamp || !ParseNumber(*stamp, boxes.m_nSaved)) return std::nullopt;
  while (!text.empty()) {
    const std::optional<std::string_view> line = TakeLine(text);
    DropBox box;
    if (!line || !ParseBox(*line, box) || boxes.m_Boxes.size() == Contents::MAX_BOX) return std::nullopt;
    boxes.m_Boxes.push_back(box);
  }
  return boxes;
}

std::string PendingBoxes::Format() const {
  std::string text = std::to_string(m_nSaved) + "\n";
  for (const DropBox& box : m_Boxes) text += std::to_string(box.nID) + " " + std::to_string(box.nType) + "\n";
  return text;
}

std::vector<DropBox> ReadPendingBoxes(const engine::FileStore& files, GAME_MODE eMode, engine::DateTime tSaved) {
  const std::optional<engine::Bytes> bytes = files.Read(PendingBoxes::FileName(eMode), PendingBoxes::MAX_BYTES);
  if (!bytes) return {};
  const std::optional<PendingBoxes> boxes =
      PendingBoxes::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!boxes || !boxes->GoesWith(tSaved)) return {};
  return boxes->GetBoxes();
}

// With no box waiting no file is needed: one left from an earlier save no
// longer goes with the save, but a save in the same clock tick would match
// it, so it goes.
bool WritePendingBoxes(engine::FileStore& files, GAME_MODE eMode, engine::DateTime tSaved, const DropBoxRing& ring) {
  const PendingBoxes boxes(tSaved, ring);
  const std::string name = PendingBoxes::FileName(eMode);
  if (boxes.GetBoxes().empty()) return !files.Exists(name) || files.Remove(name);
  const std::string text = boxes.Format();
  return files.WriteAtomic(name, engine::Bytes(text.begin(), text.end()));
}

}  // namespace game
