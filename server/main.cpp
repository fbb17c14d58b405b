// quorvane-server: the game's rank list and name registration over HTTP.
//   quorvane-server [--address A] [--port P] [--data-dir DIR] [--threads N] [--idle-timeout S] [--seed-players N]
// Prints "listening on ADDRESS:PORT" once it serves, and stops cleanly on
// SIGINT or SIGTERM after writing everything it acknowledged.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/core/log.h"
#include "server/core/rank/skip_list_rank_index.h"
#include "server/core/service/game_service.h"
#include "server/core/service/write_behind.h"
#include "server/core/store/sqlite_player_store.h"
#include "server/core/store/synthetic_players.h"
#include "server/http/http_server.h"

namespace {

// $XDG_DATA_HOME/quorvane-server, else ~/.local/share/quorvane-server.
std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / "quorvane-server";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "quorvane-server";
}

struct Options {
  qserver::HttpSettings http;
  std::filesystem::path dataDir = DefaultDataDir();
  std::size_t nSeedPlayers = 0;
  std::uint64_t nSeed = 1;
};

int Serve(const Options& options) {
  std::error_code made;
  std::filesystem::create_directories(options.dataDir, made);
  std::string error;
  const auto store = qserver::SqlitePlayerStore::Open(options.dataDir / "players.sqlite3", error);
  if (!store) {
    qserver::Log(error);
    return 1;
  }
  if (options.nSeedPlayers > 0) {
    const auto seeded = qserver::AddSyntheticPlayers(*store, options.nSeedPlayers, options.nSeed);
    if (!seeded.bCommitted) {
      qserver::Log("the synthetic players could not be stored");
      return 1;
    }
    qserver::Log("added " + std::to_string(seeded.nAdded) + " synthetic players");
  }
  qserver::SkipListRankIndex index;
  qserver::WriteBehind writer(*store, {});
  qserver::GameService service(*store, index, writer);
  qserver::Log("ranking " + std::to_string(index.Size()) + " players from " + options.dataDir.string());
  qserver::HttpServer server(service, options.http);
  if (!server.Listen(error)) {
    qserver::Log(error);
    return 1;
  }
  std::cout << "listening on " << server.BoundAddress() << std::endl;
  server.RunUntilSignalled();
  // The event loops have stopped: no answer goes out from here on. The moves
  // handed in go to the writer, which commits whatever was queued.
  service.Stop();
  writer.Stop();
  qserver::Log("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quorvane game server: rank list and name registration"};
  Options options;
  app.add_option("--address", options.http.strAddress, "Address to listen on")->capture_default_str();
  app.add_option("--port", options.http.nPort, "Port to listen on; 0 picks a free one")->capture_default_str();
  app.add_option("--data-dir", options.dataDir, "Folder of the database")->capture_default_str();
  app.add_option("--threads", options.http.nThreads, "Threads serving requests")
      ->check(CLI::Range(1U, 256U))
      ->capture_default_str();
  auto nIdleSeconds = static_cast<unsigned>(options.http.idleTimeout.count());
  app.add_option("--idle-timeout", nIdleSeconds, "Seconds after which an idle connection is closed")
      ->check(CLI::Range(1U, 3600U))
      ->capture_default_str();
  app.add_option("--seed-players", options.nSeedPlayers, "Add this many synthetic players before serving");
  app.add_option("--seed", options.nSeed, "Random seed of the synthetic players")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  options.http.idleTimeout = std::chrono::seconds(nIdleSeconds);
  return Serve(options);
}
