// quorvane-server: the game's rank list and name registration over HTTP.
//   quorvane-server [--config FILE] [--backend NAME] [--address A] [--port P] [--data-dir DIR] [--threads N]
//                   [--idle-timeout S] [--player-rate R] [--address-rate R] [--seed-players N] [--seed S]
//                   [--pg-host H] [--pg-port P] [--pg-database D] [--pg-user U] [--pg-password-file F]
//                   [--redis-host H] [--redis-port P]
// Prints "listening on ADDRESS:PORT" once it serves, and stops cleanly on
// SIGINT or SIGTERM after writing everything it acknowledged.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "server/backends/backends.h"
#include "server/core/log.h"
#include "server/core/service/game_service.h"
#include "server/core/service/write_behind.h"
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
  std::string strBackend{qserver::kDefaultBackend};
  qserver::BackendSettings backend{DefaultDataDir()};
};

int Serve(const Options& options) {
  std::string error;
  std::optional<qserver::Backend> backend = qserver::OpenBackend(options.strBackend, options.backend, error);
  if (!backend) {
    qserver::Log(error);
    return 1;
  }
  qserver::WriteBehind writer(*backend->store, {});
  qserver::GameService service(*backend, writer);
  qserver::Log("ranking " + std::to_string(backend->index->Size()) + " players on the " + options.strBackend +
               " back end from " + options.backend.dataDir.string());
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
  app.set_config("--config", "", "A file of settings, one 'flag = value' a line (without the dashes); a flag wins");
  // A mistyped setting must not pass for a default one.
  app.allow_config_extras(CLI::config_extras_mode::error);
  app.add_option("--backend", options.strBackend, "Where players and the rank list live: " + qserver::KnownBackends())
      ->capture_default_str();
  app.add_option("--address", options.http.strAddress, "Address to listen on")->capture_default_str();
  app.add_option("--port", options.http.nPort, "Port to listen on; 0 picks a free one")->capture_default_str();
  app.add_flag(
      "--reuse-port", options.http.bReusePort,
      "Share the port with other server processes of this user that ask for it too; the kernel spreads connections");
  app.add_option("--data-dir", options.backend.dataDir, "Folder of the database")->capture_default_str();
  app.add_option("--threads", options.http.nThreads, "Threads serving requests")
      ->check(CLI::Range(1U, 256U))
      ->capture_default_str();
  auto nIdleSeconds = static_cast<unsigned>(options.http.idleTimeout.count());
  app.add_option("--idle-timeout", nIdleSeconds, "Seconds after which an idle connection is closed")
      ->check(CLI::Range(1U, 3600U))
      ->capture_default_str();
  app.add_option("--player-rate", options.http.playerLimit.fPerSecond,
                 "Requests a second one player may make on average (bursts of twice as many); 0: no limit")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  app.add_option("--address-rate", options.http.addressLimit.fPerSecond,
                 "Requests a second one address may make on average (bursts of twice as many); 0: no limit")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  app.add_option("--seed-players", options.backend.nSeedPlayers, "Add this many synthetic players before serving");
  app.add_option("--seed", options.backend.nSeed, "Random seed of the synthetic players")->capture_default_str();
  qserver::SharedServers& shared = options.backend.shared;
  app.add_option("--pg-host", shared.strPgHost, "PostgreSQL's host, or the folder of its socket")->capture_default_str();
  app.add_option("--pg-port", shared.nPgPort, "PostgreSQL's port")->capture_default_str();
  app.add_option("--pg-database", shared.strPgDatabase, "PostgreSQL database")->capture_default_str();
  app.add_option("--pg-user", shared.strPgUser, "PostgreSQL user")->capture_default_str();
  app.add_option("--pg-password-file", shared.strPgPasswordFile,
                 "A file whose first line is the PostgreSQL password (else PGPASSWORD or ~/.pgpass)");
  app.add_option("--redis-host", shared.strRedisHost, "Redis host")->capture_default_str();
  app.add_option("--redis-port", shared.nRedisPort, "Redis port")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  options.http.idleTimeout = std::chrono::seconds(nIdleSeconds);
  options.http.playerLimit.fBurst = 2 * options.http.playerLimit.fPerSecond;
  options.http.addressLimit.fBurst = 2 * options.http.addressLimit.fPerSecond;
  return Serve(options);
}
