// What a kill -9 under full-speed score moves loses of the scores the server
// acknowledged, and how long before the kill the oldest of them was
// acknowledged. Run by hand, not in CI:
//   quorvane_kill_loss SERVER_BINARY [PLAYERS] [MOVED] [SECONDS] [CONNECTIONS] [-- SERVER_FLAGS...]
// It starts the server on a free loopback port with PLAYERS seeded players
// (default 1000000) in a folder of its own, moves the first MOVED of them
// (default 100000) from CONNECTIONS kept-alive connections (default 64),
// each answer awaited before the next request, kills the server after
// SECONDS (default 10), then reads the store and compares. Flags after "--"
// go to the server (such as "--player-rate 0 --address-rate 0", without
// which its request budgets refuse most of the load).

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/core/players/player_id.h"
#include "server/sqlite/sqlite_player_store.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kFirstScore = 1000000000;

pid_t StartServer(const std::string& binary, const std::filesystem::path& dir, std::size_t nPlayers,
                  const std::vector<std::string>& flags, int& port) {
  int out[2];
  if (pipe(out) != 0) std::exit(2);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    std::vector<std::string> args = {binary, "--port", "0", "--data-dir", dir.string(), "--seed-players",
                                     std::to_string(nPlayers)};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  port = std::atoi(line.substr(line.rfind(':') + 1).c_str());
  return pid;
}

// One kept-alive connection; false once the server is gone.
class Client {
 public:
  explicit Client(int port) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    m_bOpen = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~Client() { close(m_fd); }

  bool Move(std::size_t nPlayer, std::int64_t nScore) {
    const std::string number = std::to_string(nPlayer);
    const std::string request = "GET /quorvane/readRankList.php?id=synthetic-" + number + "&name=Seed" + number +
                                "&level=10&score=" + std::to_string(nScore) + " HTTP/1.1\r\nHost: b\r\n\r\n";
    if (!m_bOpen || send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
      return false;
    }
    return ReadAnswer();
  }

 private:
  bool ReadAnswer() {
    for (;;) {
      const std::size_t end = m_buffer.find("\r\n\r\n");
      if (end != std::string::npos) {
        const std::size_t length = m_buffer.find("Content-Length: ");
        const std::size_t total = end + 4 + std::stoul(m_buffer.substr(length + 16));
        if (m_buffer.size() >= total) {
          const bool bOk = m_buffer.compare(0, 12, "HTTP/1.1 200") == 0;
          m_buffer.erase(0, total);
          return bOk;
        }
      }
      char chunk[8192];
      const ssize_t n = recv(m_fd, chunk, sizeof(chunk), 0);
      if (n <= 0) return false;
      m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
  }

  int m_fd;
  bool m_bOpen = false;
  std::string m_buffer;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> flags;
  if (const auto dashes = std::find(args.begin(), args.end(), "--"); dashes != args.end()) {
    flags.assign(dashes + 1, args.end());
    args.erase(dashes, args.end());
  }
  if (args.empty()) {
    std::fprintf(stderr, "usage: %s SERVER_BINARY [PLAYERS] [MOVED] [SECONDS] [CONNECTIONS] [-- SERVER_FLAGS...]\n",
                 argv[0]);
    return 2;
  }
  const std::size_t nPlayers = args.size() > 1 ? std::stoul(args[1]) : 1000000;
  const std::size_t nMoved = args.size() > 2 ? std::stoul(args[2]) : 100000;
  const int nSeconds = args.size() > 3 ? std::stoi(args[3]) : 10;
  const std::size_t nConnections = args.size() > 4 ? std::stoul(args[4]) : 64;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quorvane-kill-" + std::to_string(getpid()));

  int port = 0;
  const pid_t server = StartServer(args[0], dir, nPlayers, flags, port);
  std::printf("server on port %d with %zu players; moving %zu of them from %zu connections for %d s\n", port,
              nPlayers, nMoved, nConnections, nSeconds);
  // acked[p][k]: when the server acknowledged player p's k-th score
  // (kFirstScore + k).
  std::vector<std::vector<Clock::time_point>> acked(nMoved + 1);
  std::atomic<bool> bKilled{false};
  std::vector<std::thread> clients;
  for (std::size_t c = 0; c < nConnections; ++c) {
    clients.emplace_back([&, c] {
      Client client(port);
      for (std::size_t round = 0; !bKilled; ++round) {
        for (std::size_t p = 1 + c; p <= nMoved && !bKilled; p += nConnections) {
          const std::int64_t score = kFirstScore + static_cast<std::int64_t>(acked[p].size());
          if (!client.Move(p, score)) return;
          acked[p].push_back(Clock::now());
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(nSeconds));
  kill(server, SIGKILL);
  const Clock::time_point killedAt = Clock::now();
  bKilled = true;
  waitpid(server, nullptr, 0);
  for (std::thread& client : clients) client.join();

  std::string error;
  const auto store = qserver::SqlitePlayerStore::Open(dir / "players.sqlite3", error);
  if (!store) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::unordered_map<qserver::PlayerId, std::int64_t, qserver::PlayerIdHash> stored;
  store->ForEachNamedPlayer([&stored](const qserver::StoredPlayer& player) { stored[player.id] = player.nScore; });
  std::size_t nAcked = 0;
  std::size_t nLost = 0;
  std::size_t nPlayersLosing = 0;
  double oldestLostMs = 0;
  for (std::size_t p = 1; p <= nMoved; ++p) {
    nAcked += acked[p].size();
    if (acked[p].empty()) continue;
    const qserver::PlayerId id = qserver::HashDeviceId(store->GetSalt(), "synthetic-" + std::to_string(p));
    const std::int64_t kept = stored[id];
    // Scores acknowledged after the one the store kept are lost.
    const std::size_t nKept = kept >= kFirstScore ? static_cast<std::size_t>(kept - kFirstScore) + 1 : 0;
    if (nKept >= acked[p].size()) continue;
    ++nPlayersLosing;
    nLost += acked[p].size() - nKept;
    const std::chrono::duration<double, std::milli> age = killedAt - acked[p][nKept];
    oldestLostMs = std::max(oldestLostMs, age.count());
  }
  std::printf("acknowledged %zu scores; lost %zu of them (%zu players' latest), the oldest acknowledged %.0f ms "
              "before the kill\n",
              nAcked, nLost, nPlayersLosing, oldestLostMs);
  std::filesystem::remove_all(dir);
  return 0;
}
