// quorvane-sim: the real game, headless. `script FILE` runs a driver script
// (see script_runner.h) and prints what its `show` and `account` lines ask.

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/sim/headless_session.h"
#include "app/sim/script_runner.h"
#include "engine/curl/curl_http.h"

namespace {

// An empty script is not an error: it returns true with empty text. False means that the file
// could not be opened, and `text` is then left alone.
bool ReadScript(const std::string& path, std::string& text) {
  std::ostringstream content;
  if (path == "-") {
    content << std::cin.rdbuf();
  } else {
    std::ifstream in(path);
    if (!in) return false;
    content << in.rdbuf();
  }
  text = content.str();
  return true;
}

// Takes the options by value because the loaded tables are added to them here. The session must
// exist before the runner, which works on it by reference, and it outlives the runner as it is
// declared first.
int RunScript(const std::string& path, sim::HeadlessSession::Options options, const std::string& server) {
  std::string text;
  if (!ReadScript(path, text)) {
    std::cerr << "quorvane-sim: cannot read " << path << '\n';
    return 1;
  }
  auto loaded = game::LoadGameTables(game::DefaultAssetDir());
  if (!loaded.tables) {
    std::cerr << "quorvane-sim: game data error: " << loaded.error << '\n';
    return 1;
  }
  options.tables = loaded.tables;
  std::string error;
  auto session = sim::HeadlessSession::Create(options, error);
  if (!session) {
    std::cerr << "quorvane-sim: " << error << '\n';
    return 1;
  }
  // The HTTP client is made when the runner calls this, on turning to a real server, so a run with
  // scripted replies makes none.
  sim::ScriptRunner runner(*session, std::cout, [] { return engine::MakeCurlHttpClient(); });
  if (!server.empty()) {
    // Done before the first script line, so that the whole script meets the real server; `reply`
    // lines are then refused.
    if (auto problem = runner.UseServer(server); !problem.empty()) {
      std::cerr << "quorvane-sim: --server: " << problem << '\n';
      return 1;
    }
  }
  if (!runner.Run(sim::ParseScript(text), error)) {
    // What the lines before the failing one printed is pushed out ahead of the error message.
    std::cout.flush();
    std::cerr << "quorvane-sim: " << (path == "-" ? "<stdin>" : path) << ": " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quorvane headless driver"};
  app.require_subcommand(1);
  sim::HeadlessSession::Options options;
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Save folder (default: kept in memory)");
  app.add_option("--seed", options.seed, "Random seed");
  app.add_option("--start-clock", options.startClock, "Local clock at start, YYYY-MM-DDTHH:MM:SS");
  std::string server;
  app.add_option("--server", server, "Game server, e.g. http://127.0.0.1:8470 (default: a scripted one)");
  app.add_option("--tz", options.timeZoneRule, "Time zone as a POSIX rule, e.g. CET-1CEST,M3.5.0,M10.5.0/3");
  app.add_flag("--korean", options.bKorean, "The device's language is Korean (a new account plays in Korean)");
  std::string scriptPath;
  CLI::App* script = app.add_subcommand("script", "Run a driver script ('-' reads standard input)");
  script->add_option("FILE", scriptPath)->required();
  // The options may also follow the subcommand, as people type them.
  script->fallthrough();
  CLI11_PARSE(app, argc, argv);
  // An empty string stands for an option not given; leaving dataDir unset makes the session keep
  // its files in memory.
  if (!dataDir.empty()) options.dataDir = dataDir;
  return RunScript(scriptPath, options, server);
}
