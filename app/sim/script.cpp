/*
 * Turns script text into commands line by line: each line is trimmed, blank and comment lines are
 * dropped, and the rest is kept both as separate words and as one trimmed tail with its inner
 * spacing intact.
 */
#include "app/sim/script.h"

#include <sstream>

namespace sim {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<ScriptLine> ParseScript(const std::string& text) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Skipped lines count too, so a problem is reported under the script's own line number.
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    ScriptLine parsed;
    parsed.number = number;
    std::istringstream words(line);
    words >> parsed.command;
    for (std::string word; words >> word;) parsed.arguments.push_back(word);
    const auto space = line.find_first_of(" \t");
    parsed.rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
    lines.push_back(std::move(parsed));
  }
  return lines;
}

}  // namespace sim
