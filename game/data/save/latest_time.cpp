// The latest save time of each mode, in its own small file beside the save.

#include "game/data/save/latest_time.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {
namespace {

// One "MODE TICKS" line; false for anything else.
bool ParseLine(std::string_view line, int& nMode, std::int64_t& nTicks) {
  // Only the first space splits the line, so any further one stays in the ticks part: "2 50 7"
  // gives "50 7", where the number ends early and the line is refused.
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view mode = line.substr(0, space);
  const std::string_view ticks = line.substr(space + 1);
  const auto [modeEnd, modeError] = std::from_chars(mode.data(), mode.data() + mode.size(), nMode);
  const auto [ticksEnd, ticksError] = std::from_chars(ticks.data(), ticks.data() + ticks.size(), nTicks);
  // std::from_chars stops without an error at the first character it can't use, so both end
  // pointers must also reach the end of their part; otherwise "3x 10" would read as mode 3.
  return modeError == std::errc() && modeEnd == mode.data() + mode.size() && ticksError == std::errc() &&
         ticksEnd == ticks.data() + ticks.size();
}

}  // namespace

LatestTimes LatestTimes::Read(const engine::FileStore& files) {
  const std::optional<engine::Bytes> bytes = files.Read(FILE, MAX_BYTES);
  if (!bytes) return {};
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

LatestTimes LatestTimes::Parse(std::string_view text) {
  LatestTimes times;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack its newline. Then `end` is npos and end + 1 would wrap to 0, handing
    // back the same text forever, so that case empties the text instead.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    int mode = 0;
    std::int64_t ticks = 0;
    if (!ParseLine(line, mode, ticks) || mode < 0 || static_cast<std::size_t>(mode) >= kModes) continue;
    const std::optional<engine::DateTime> seen = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Local);
    // Going through Remember means that a mode listed twice keeps its later date, whatever the
    // order of the lines.
    if (seen) times.Remember(static_cast<GAME_MODE>(mode), *seen);
  }
  return times;
}

std::string LatestTimes::Format() const {
  std::string text;
  for (std::size_t mode = 0; mode < kModes; ++mode) {
    // A mode still at the default date gets no line, and Parse leaves it at that same default.
    if (m_tLatest[mode] == engine::DateTime()) continue;
    text += std::to_string(mode) + " " + std::to_string(m_tLatest[mode].Ticks()) + "\n";
  }
  return text;
}

engine::DateTime LatestTimes::Get(GAME_MODE eMode) const {
  const auto index = static_cast<std::size_t>(eMode);
  return index < kModes ? m_tLatest[index] : engine::DateTime();
}

void LatestTimes::Remember(GAME_MODE eMode, engine::DateTime seen) {
  const auto index = static_cast<std::size_t>(eMode);
  if (index < kModes && seen > m_tLatest[index]) m_tLatest[index] = seen;
}

bool RememberLatestTime(engine::FileStore& files, GAME_MODE eMode, engine::DateTime now) {
  // One file holds all modes, so the others are read first and written back with this one.
  LatestTimes times = LatestTimes::Read(files);
  times.Remember(eMode, now);
  const std::string text = times.Format();
  return files.WriteAtomic(LatestTimes::FILE, engine::Bytes(text.begin(), text.end()));
}

}  // namespace game
