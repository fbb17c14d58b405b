#pragma once

#include <string>
#include <vector>

namespace sim {

// One command of a driver script: its words and the line it came from.
struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> arguments;
  std::string rest;  // everything after the command word, trimmed (names may hold spaces)
};

// Splits a script into commands; blank lines and '#' comments are skipped.
std::vector<ScriptLine> ParseScript(const std::string& text);

}  // namespace sim
