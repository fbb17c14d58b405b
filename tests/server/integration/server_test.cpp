// The real program on a loopback port, spoken to over HTTP as the game does.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "server/core/players/player_id.h"
#include "server/sqlite/sqlite_player_store.h"
#include "tests/server/integration/server_process.h"
#include "tests/server/support/temp_dir.h"

namespace servertest {
namespace {

std::string NameTarget(const std::string& device, const std::string& name) {
  return "/quorvane/updateName.php?id=" + device + "&name=" + name;
}
std::string RankTarget(const std::string& device, const std::string& name, int level, long long score) {
  return "/quorvane/readRankList.php?id=" + device + "&name=" + name + "&level=" + std::to_string(level) +
         "&score=" + std::to_string(score);
}

// For the tests that load the server as a crowd would, from one address.
const std::vector<std::string> kNoRateLimits = {"--player-rate", "0", "--address-rate", "0"};

class ServerTest : public ::testing::Test {
 protected:
  ServerProcess& Start(const std::vector<std::string>& extraArgs = {}, ServerPort port = ServerPort::kFree) {
    m_server.reset();
    m_server = std::make_unique<ServerProcess>(m_dir.Path(), extraArgs, port);
    return *m_server;
  }
  std::string Ask(const std::string& target) {
    const HttpReply reply = Get(m_server->Port(), target);
    EXPECT_EQ(reply.nStatus, 200U) << target;
    return reply.strBody;
  }

  TempDir m_dir;
  std::unique_ptr<ServerProcess> m_server;
};

TEST_F(ServerTest, RegistersRefusesATakenNameAndRanks) {
  Start();
  EXPECT_EQ(Ask(NameTarget("device-1", "Ann%20%26%20Co")), "1002|");
  EXPECT_EQ(Ask(NameTarget("device-2", "Ann%20%26%20Co")), "1003|");
  EXPECT_EQ(Ask(NameTarget("device-2", "%ED%95%9C%EA%B8%80")), "1002|");
  EXPECT_EQ(Ask(RankTarget("device-1", "Ann%20%26%20Co", 12, 5000)), "1001|1!Ann & Co!12!5000\n1!Ann & Co!12!5000\n2!\xED\x95\x9C\xEA\xB8\x80!0!0\n");
  EXPECT_EQ(Ask(RankTarget("device-2", "%ED%95%9C%EA%B8%80", 3, 9000)),
            "1001|1!\xED\x95\x9C\xEA\xB8\x80!3!9000\n1!\xED\x95\x9C\xEA\xB8\x80!3!9000\n2!Ann & Co!12!5000\n");
}

TEST_F(ServerTest, CountsAdvertReportsAndLogins) {
  Start();
  for (const char* target : {"/quorvane/loginAccount.php?id=device-1&ver=1.0.0&count=1&device=android",
                             "/quorvane/updateADS.php?id=device-1&type=2", "/quorvane/updateADS.php?id=device-1&type=2",
                             "/quorvane/updateinterADS.php?id=device-1"}) {
    EXPECT_EQ(Ask(target), "") << target;
  }
  EXPECT_EQ(m_server->Terminate(), 0);
  std::string error;
  const auto store = qserver::SqlitePlayerStore::Open(m_dir.Path() / "players.sqlite3", error);
  ASSERT_NE(store, nullptr) << error;
  const qserver::PlayerId id = qserver::HashDeviceId(store->GetSalt(), "device-1");
  EXPECT_EQ(store->CountLogins(id), 1);
  EXPECT_EQ(store->CountAdvertViews(id, 2), 2);
  EXPECT_EQ(store->CountAdvertViews(id, 0), 1);
}

// Each request is answered 4xx, and none of them registers "Mallory" or moves
// a score.
TEST_F(ServerTest, AnswersTheBadRequestCatalogueWith4xxAndChangesNothing) {
  Start();
  ASSERT_EQ(Ask(NameTarget("device-1", "Ann")), "1002|");
  const std::string before = Ask(RankTarget("device-1", "Ann", 5, 100));
  const std::string host = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  const std::string claim = "/quorvane/updateName.php?id=device-1&name=Mallory";
  const std::pair<std::string, unsigned> cases[] = {
      {"POST " + claim + host + "Content-Length: 0\r\n\r\n", 405},
      {"PUT " + claim + host + "\r\n", 405},
      {"DELETE /quorvane/updateName.php?id=device-1" + host + "\r\n", 405},
      {"GET /quorvane/updateName.php?id=device-1&name=Mallory" + host + "Content-Length: 5\r\n\r\nhello", 413},
      {"GET /quorvane/nothing.php?id=device-1" + host + "\r\n", 404},
      {"GET /elsewhere" + host + "\r\n", 404},
      {"GET /quorvane/updateName.php?name=Mallory&id=device-1" + host + "\r\n", 400},
      {"GET /quorvane/updateName.php?id=device-1" + host + "\r\n", 400},
      {"GET /quorvane/updateName.php?id=device-1&name=Mal%ZZory" + host + "\r\n", 400},
      {"GET /quorvane/updateName.php?id=&name=Mallory" + host + "\r\n", 400},
      {"GET /quorvane/updateName.php?id=%FF&name=Mallory" + host + "\r\n", 400},
      {"GET /quorvane/updateName.php?id=device-1&name=Mallory&x=1" + host + "\r\n", 400},
      {"GET /quorvane/updateName.php?id=" + std::string(2000, 'd') + "&name=Mallory" + host + "\r\n", 414},
      {"GET " + claim + host + "X-Padding: " + std::string(10000, 'p') + "\r\n\r\n", 431},
      {"GET /quorvane/readRankList.php?id=device-1&name=Ann&level=5&score=-3" + host + "\r\n", 400},
      {"GET /quorvane/readRankList.php?id=device-1&name=Ann&level=5&score=99999999999999999999" + host + "\r\n", 400},
      {"GET /quorvane/updateADS.php?id=device-1&type=99" + host + "\r\n", 400},
      {"GARBAGE\r\n\r\n", 400},
      {"GET " + claim + " HTTP/1.1\r\nHost: 127.0.0.1\r\nBad Header\r\n\r\n", 400},
  };
  for (const auto& [request, status] : cases) {
    const HttpReply reply = SendRaw(m_server->Port(), request);
    EXPECT_EQ(reply.nStatus, status) << request.substr(0, 80);
  }
  EXPECT_EQ(Ask(RankTarget("device-1", "Ann", 5, 100)), before);
  EXPECT_EQ(Ask(NameTarget("device-2", "Mallory")), "1002|") << "no bad request took the name";
}

// A name that breaks the name rules is refused as the game expects, like a
// taken one, and registers nothing.
TEST_F(ServerTest, RefusesAnInvalidNameWith1003) {
  Start();
  const std::string names[] = {"",      "Mal%C3ory", "%ED%A0%80", std::string(300, 'n'),
                               "a%21b", "a%7Cb",     "a%0Ab",     "%20Ann"};
  for (const std::string& name : names) {
    EXPECT_EQ(Ask(NameTarget("device-1", name)), "1003|") << name.substr(0, 40);
  }
  EXPECT_EQ(Ask(RankTarget("device-1", "Ann", 1, 1)), "1001|0!Ann!1!1\n") << "nobody is registered";
}

// Unless told otherwise the server listens where the game looks for it.
// The port belongs to the machine, not to this test: another run of these
// tests may hold it for a moment, so the test waits a while for it, then
// fails rather than pass without looking.
TEST_F(ServerTest, ListensOnTheGamesDefaultPortWithoutAPortFlag) {
  constexpr std::uint16_t kGamesPort = 8470;
  bool bFree = CanListenOnLoopback(AF_INET, kGamesPort);
  for (int waited = 0; !bFree && waited < 100; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bFree = CanListenOnLoopback(AF_INET, kGamesPort);
  }
  ASSERT_TRUE(bFree) << "port 8470 stays in use on this machine: free it to check that the server listens there "
                        "by default";
  EXPECT_EQ(Start({}, ServerPort::kDefault).Address(), "127.0.0.1:8470");
  EXPECT_EQ(Ask(NameTarget("device-1", "Ann")), "1002|");
}

// The printed address goes into a URL as it is, so an IPv6 one is bracketed.
TEST_F(ServerTest, PrintsAnIpv6AddressInBrackets) {
  ASSERT_TRUE(CanListenOnLoopback(AF_INET6, 0))
      << "this machine has no IPv6 loopback (::1), so the server's IPv6 listening cannot be checked: enable it "
         "(sysctl net.ipv6.conf.lo.disable_ipv6=0)";
  const ServerProcess& server = Start({"--address", "::1"});
  EXPECT_EQ(server.Address(), "[::1]:" + std::to_string(server.Port()));
  EXPECT_NE(server.Port(), 0);
}

// The back end is chosen at start, by a flag or the same line in a settings
// file; a name the server does not know, or a setting it does not know (a
// mistyped one must not pass for its default), stops it before it makes
// anything.
TEST_F(ServerTest, RefusesAnUnknownBackEndOrSettingAtStart) {
  struct Case {
    std::string strSettings;  // the file's content; none when empty
    std::vector<std::string> flags;
    std::string strError;
  };
  const std::string unknown = "unknown back end 'sqlight'; this server knows: sqlite";
  const Case cases[] = {
      {"", {"--backend", "sqlight"}, unknown},
      {"backend = \"sqlight\"\n", {}, unknown},
      {"backnd = \"sqlite\"\n", {}, "backnd"},
  };
  const std::filesystem::path settings = m_dir.Path() / "server.toml";
  const std::string data = (m_dir.Path() / "data").string();
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--port", "0", "--data-dir", data};
    if (!c.strSettings.empty()) {
      std::ofstream(settings) << c.strSettings;
      args.insert(args.end(), {"--config", settings.string()});
    }
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const ServerExit exit = RunUntilExit(args);
    EXPECT_NE(exit.nStatus, 0) << c.strSettings;
    EXPECT_NE(exit.strError.find(c.strError), std::string::npos) << exit.strError;
  }
  EXPECT_FALSE(std::filesystem::exists(data)) << "no database was made";
}

TEST_F(ServerTest, AFlagWinsOverTheSettingsFile) {
  const std::filesystem::path settings = m_dir.Path() / "server.toml";
  std::ofstream(settings) << "backend = \"sqlight\"\nthreads = 2\n";
  Start({"--config", settings.string(), "--backend", "sqlite"});
  EXPECT_EQ(Ask(NameTarget("device-1", "Ann")), "1002|");
}

std::string KeptAlive(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

// Requests sent back to back on one connection, a refused one among them,
// are answered in order, each with its own length, and the connection stays
// open for more.
TEST_F(ServerTest, AKeptAliveConnectionAnswersRequestsInTheirOrder) {
  Start();
  ASSERT_EQ(Ask(NameTarget("device-1", "Ann")), "1002|");
  Connection connection(m_server->Port());
  ASSERT_TRUE(connection.Send(KeptAlive(RankTarget("device-1", "Ann", 2, 30)) + KeptAlive("/quorvane/nothing.php") +
                              KeptAlive("/quorvane/updateinterADS.php?id=device-1") +
                              KeptAlive(RankTarget("device-2", "Bob", 1, 5))));
  const HttpReply expected[] = {{200, "1001|1!Ann!2!30\n1!Ann!2!30\n"},
                                {404, "unknown path\n"},
                                {200, ""},
                                {200, "1001|0!Bob!1!5\n1!Ann!2!30\n"}};
  for (const HttpReply& want : expected) {
    const HttpReply got = connection.ReadAnswer();
    EXPECT_EQ(got.nStatus, want.nStatus);
    EXPECT_EQ(got.strBody, want.strBody);
  }
  ASSERT_TRUE(connection.Send(KeptAlive(NameTarget("device-2", "Bob"))));
  EXPECT_EQ(connection.ReadAnswer().strBody, "1002|") << "a claim answered after its commit, on the same connection";
  EXPECT_TRUE(connection.Unread().empty());
}

// A connection is closed once it has been idle for the timeout, and not
// while its requests keep coming, however long it lasts in all.
TEST_F(ServerTest, OnlyAnIdleConnectionIsClosed) {
  Start({"--idle-timeout", "2"});
  Connection silent(m_server->Port());
  Connection busy(m_server->Port());
  for (int request = 0; request < 6; ++request) {
    ASSERT_TRUE(busy.Send(KeptAlive("/quorvane/updateinterADS.php?id=device-1"))) << request;
    ASSERT_EQ(busy.ReadAnswer().nStatus, 200U) << request;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  EXPECT_TRUE(silent.WaitForClose());
  EXPECT_TRUE(busy.WaitForClose()) << "idle once it stops asking";
}

TEST_F(ServerTest, AStopBySigtermKeepsEveryAcknowledgedScore) {
  Start();
  ASSERT_EQ(Ask(NameTarget("device-1", "Ann")), "1002|");
  ASSERT_EQ(Ask(RankTarget("device-1", "Ann", 8, 777)), "1001|1!Ann!8!777\n1!Ann!8!777\n");
  EXPECT_EQ(m_server->Terminate(), 0);
  Start();
  EXPECT_EQ(Ask(RankTarget("device-2", "Bob", 1, 1)), "1001|0!Bob!1!1\n1!Ann!8!777\n");
}

// Players send ever higher scores from several threads when the server is
// told to stop: it exits cleanly, and each keeps at least the last score it
// was answered for (a later one may have been applied with its answer lost).
TEST_F(ServerTest, AStopUnderMovingScoresExitsCleanlyAndKeepsEveryAcknowledgedScore) {
  Start(kNoRateLimits);
  constexpr int kPlayers = 4;
  for (int p = 0; p < kPlayers; ++p) {
    ASSERT_EQ(Ask(NameTarget("mover-" + std::to_string(p), "M" + std::to_string(p))), "1002|");
  }
  std::vector<long long> acknowledged(kPlayers, 0);
  std::atomic<int> answers{0};
  std::vector<std::thread> clients;
  const std::uint16_t port = m_server->Port();
  for (int p = 0; p < kPlayers; ++p) {
    clients.emplace_back([&, p] {
      Connection connection(port);
      const std::string device = "mover-" + std::to_string(p);
      const std::string name = "M" + std::to_string(p);
      for (long long score = 1; score <= 20000; ++score) {
        if (!connection.Send(KeptAlive(RankTarget(device, name, 1, score)))) return;
        if (connection.ReadAnswer().nStatus != 200) return;  // stopped
        acknowledged[static_cast<std::size_t>(p)] = score;
        ++answers;
      }
    });
  }
  // Let the scores move a while; the loops end on their own after their count.
  for (int waited = 0; waited < 500 && answers < 2000; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(m_server->Terminate(), 0);
  for (std::thread& client : clients) client.join();

  Start(kNoRateLimits);
  for (int p = 0; p < kPlayers; ++p) {
    const std::string answer = Ask(RankTarget("someone", "S", 1, 0));
    const std::string row = "!M" + std::to_string(p) + "!1!";
    const std::size_t found = answer.find(row);
    ASSERT_NE(found, std::string::npos) << answer;
    const long long kept = std::stoll(answer.substr(found + row.size()));
    EXPECT_GE(kept, acknowledged[static_cast<std::size_t>(p)]) << "M" << p;
  }
}

// Clients register names and send scores from several threads; the server is
// killed without warning in the middle. Every name it acknowledged is there
// after the restart.
TEST_F(ServerTest, AKillUnderLoadLosesNoAcknowledgedName) {
  Start(kNoRateLimits);
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> acknowledged;  // device, name
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  const std::uint16_t port = m_server->Port();
  for (int t = 0; t < 4; ++t) {
    clients.emplace_back([&, t] {
      for (int k = 0; k < 2000 && !stop; ++k) {
        const std::string device = "load-" + std::to_string(t) + "-" + std::to_string(k);
        const std::string name = "L" + std::to_string(t) + "x" + std::to_string(k);
        const HttpReply claim = Get(port, NameTarget(device, name));
        if (claim.nStatus == 0) return;  // killed
        if (claim.strBody == "1002|") {
          const std::lock_guard lock(mutex);
          acknowledged.emplace_back(device, name);
        }
        if (Get(port, RankTarget(device, name, 1, k)).nStatus == 0) return;
      }
    });
  }
  // Let some names through, then kill; the loops stop on their own at the
  // latest after their count.
  for (int waited = 0; waited < 200; ++waited) {
    {
      const std::lock_guard lock(mutex);
      if (acknowledged.size() >= 40) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_server->Kill();
  stop = true;
  for (std::thread& client : clients) client.join();
  ASSERT_FALSE(acknowledged.empty());

  Start(kNoRateLimits);
  for (const auto& [device, name] : acknowledged) {
    EXPECT_EQ(Ask(NameTarget("someone-else", name)), "1003|") << name;
    EXPECT_EQ(Ask(NameTarget(device, name)), "1002|") << name;
  }
}

// An HTTP/1.0 client keeps a connection only when the answer says so; one
// that does not ask for it gets the connection closed after the answer.
TEST_F(ServerTest, AnHttp10ClientIsKeptAliveOnlyWhenItAsks) {
  Start();
  const std::string target = "/quorvane/updateinterADS.php?id=device-1";
  Connection kept(m_server->Port());
  for (int request = 0; request < 2; ++request) {
    ASSERT_TRUE(kept.Send("GET " + target + " HTTP/1.0\r\nConnection: keep-alive\r\n\r\n")) << request;
    const HttpReply reply = kept.ReadAnswer();
    EXPECT_EQ(reply.nStatus, 200U) << request;
    EXPECT_NE(kept.LastHead().find("\r\nConnection: keep-alive\r\n"), std::string::npos) << kept.LastHead();
  }
  Connection once(m_server->Port());
  ASSERT_TRUE(once.Send("GET " + target + " HTTP/1.0\r\n\r\n"));
  const HttpReply reply = once.ReadAnswer();
  EXPECT_EQ(reply.nStatus, 200U);
  EXPECT_EQ(once.LastHead().find("keep-alive"), std::string::npos) << once.LastHead();
  EXPECT_TRUE(once.WaitForClose());
}

// Seconds of processor time the process has used so far.
double ProcessorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  // The name (field 2) holds no space here; user and system time are fields 14 and 15.
  for (int n = 1; n < 14; ++n) stat >> field;
  double user = 0;
  double system = 0;
  stat >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Out of file descriptors, the server goes on serving the connections it has
// and waits to accept more instead of spinning on the failing accept; once
// some close, the waiting clients are answered.
TEST_F(ServerTest, OutOfDescriptorsItServesThoseItHasAndAcceptsLater) {
  std::vector<std::string> flags = kNoRateLimits;
  flags.insert(flags.end(), {"--threads", "1"});
  m_server = std::make_unique<ServerProcess>(m_dir.Path(), flags, ServerPort::kFree, 64);
  const std::string request = KeptAlive("/quorvane/updateinterADS.php?id=device-1");
  std::vector<std::unique_ptr<Connection>> connections;
  for (int n = 0; n < 100; ++n) {
    connections.push_back(std::make_unique<Connection>(m_server->Port()));
    ASSERT_TRUE(connections.back()->Send(request)) << n;
  }
  std::size_t nAnswered = 0;
  while (nAnswered < connections.size() && connections[nAnswered]->IsAnsweredWithin(500)) {
    ASSERT_EQ(connections[nAnswered]->ReadAnswer().nStatus, 200U) << nAnswered;
    ++nAnswered;
  }
  ASSERT_GT(nAnswered, 0U);
  ASSERT_LT(nAnswered, connections.size()) << "the limit of 64 descriptors was never reached";

  const double before = ProcessorSeconds(m_server->Pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(ProcessorSeconds(m_server->Pid()) - before, 0.5) << "the accept loop spins";

  ASSERT_TRUE(connections.front()->Send(request));
  EXPECT_EQ(connections.front()->ReadAnswer().nStatus, 200U) << "a held connection is still served";
  for (std::size_t n = 0; n < nAnswered; ++n) connections[n].reset();
  EXPECT_EQ(connections[nAnswered]->ReadAnswer().nStatus, 200U) << "a waiting client is answered once some close";
}

// Beyond its budget a player is answered 429 on every endpoint, while another
// player is not; beyond an address's budget, every player from it is.
TEST_F(ServerTest, AnswersTooManyRequestsBeyondAPlayersOrAnAddresssBudget) {
  struct Case {
    std::vector<std::string> flags;
    std::string strOther;  // the device of the request after the refusals
    unsigned nOtherStatus = 0;
  };
  const Case cases[] = {
      {{"--player-rate", "0.5", "--address-rate", "0"}, "device-2", 200},
      {{"--player-rate", "0", "--address-rate", "0.5"}, "device-2", 429},
  };
  for (const Case& c : cases) {
    Start(c.flags);
    // Half a request a second in bursts of one: the first, then none for
    // two seconds, far longer than these requests take.
    const std::string targets[] = {"/quorvane/updateinterADS.php?id=device-1",
                                   "/quorvane/loginAccount.php?id=device-1&ver=1.0.0&count=1&device=android",
                                   RankTarget("device-1", "Ann", 1, 1), NameTarget("device-1", "Ann"),
                                   "/quorvane/updateADS.php?id=device-1&type=1"};
    std::vector<unsigned> statuses;
    for (const std::string& target : targets) statuses.push_back(Get(m_server->Port(), target).nStatus);
    EXPECT_EQ(statuses[0], 200U) << c.flags[1] << c.flags[3];
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 429U), 4) << "every endpoint is budgeted: " << c.flags[1] << c.flags[3];
    EXPECT_EQ(Get(m_server->Port(), "/quorvane/updateinterADS.php?id=" + c.strOther).nStatus, c.nOtherStatus);
  }
}

}  // namespace
}  // namespace servertest
