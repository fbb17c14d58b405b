// The real client against the real game server on loopback: headless games
// that register names, are refused a taken one, read the rank list and send
// their reports, through the driver's own commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim/script_runner.h"
#include "engine/base/log.h"
#include "engine/curl/curl_http.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/online/php.h"
#include "game/online/protocol.h"
#include "game/online/rank_user_add_list.h"
#include "tests/server/integration/server_process.h"
#include "tests/server/support/temp_dir.h"
#include "tests/support/game_session.h"

namespace {

// One player: a game with a device of its own, pointed at the server.
class Player {
 public:
  // The device identifier is set before the runner starts PlayScene, so the scene already has it
  // on its first run. A constructor cannot hold a fatal ASSERT, hence the EXPECT on the server
  // address.
  Player(const std::string& device, std::uint16_t port) {
    session = testsupport::NewSession();
    session->GetPlatform().Device().identifier = device;
    runner = std::make_unique<sim::ScriptRunner>(*session, out, [] { return engine::MakeCurlHttpClient(); });
    EXPECT_EQ(runner->UseServer("http://127.0.0.1:" + std::to_string(port)), "");
    Run("scene PlayScene\ntutorial done\nseconds 1\n");
  }
  void Run(const std::string& script) {
    // A fatal assertion leaves only this helper: a failed script is recorded with its error text,
    // but the calling test runs on.
    std::string error;
    ASSERT_TRUE(runner->Run(sim::ParseScript(script), error)) << error;
  }
  void Register(const std::string& name) {
    // The script goes from the main screen through the rank panel to the name field, so it needs a
    // player whose registration panel is still closed. The network wait comes last, so callers
    // check the state after it.
    Run("tap btnRank\ntap btnRegist\ntype ipRegistration " + name + "\ntap btnRegistName\nwait-network 20\n");
  }
  engine::Scene& Scene() { return *session->GetEngine().GetActiveScene(); }
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* object = Scene().Find(path);
    // Throwing instead of returning null makes a mistyped path fail the test with its name.
    if (object == nullptr) throw std::runtime_error("no object " + path);
    return *object;
  }
  std::string Text(const std::string& path) {
    const auto* label = Object(path).GetComponent<engine::Label>();
    return label != nullptr ? label->GetText() : "(no label)";
  }
  bool Shown(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
  game::DataManager& Registry() { return session->GetRegistry(); }

  // Members are destroyed in reverse order, so the runner goes before the stream and the session
  // it was given.
  std::unique_ptr<sim::HeadlessSession> session;
  std::ostringstream out;
  std::unique_ptr<sim::ScriptRunner> runner;
};

class OnlineServer : public testing::Test {
 protected:
  void SetUp() override {
    // Each line is copied into a string, because the view may not outlive the call.
    m_previousSink = engine::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  // The old sink must be back before the fixture's members are destroyed; otherwise a later log
  // line would be written into a dead vector.
  void TearDown() override { engine::SetLogSink(m_previousSink); }

  // Declared before the server, whose initialiser needs its path; it is also destroyed after it,
  // so the directory outlives the process using it.
  servertest::TempDir dataDir;
  servertest::ServerProcess server{dataDir.Path(), {"--seed-players", "60"}};
  std::vector<std::string> log;

 private:
  engine::LogSink m_previousSink;
};

TEST_F(OnlineServer, NewPlayerRegistersAndSeesTheirRowAndTheLeaders) {
  Player ann("device-ann", server.Port());
  ann.Register("Ann & Bob");
  EXPECT_EQ(ann.Registry().GetAccount().GetName(), "Ann & Bob");
  EXPECT_FALSE(ann.Shown("objWaiting"));
  EXPECT_TRUE(ann.Shown("objPlayerRank"));
  EXPECT_EQ(ann.Text("objPlayerRank/lbName"), "Ann & Bob");
  EXPECT_NE(ann.Text("objPlayerRank/lbRank"), "0");
  // 60 seeded players and Ann: the list holds the 49 leaders after her row.
  EXPECT_EQ(game::PHP::Instance(ann.Scene()).GetRankRows().size(), static_cast<std::size_t>(game::Contents::MAX_RANK));
  auto* view = ann.Object("objRankGrid").GetComponent<game::RankUserAddList>();
  ASSERT_NE(view, nullptr);
  // Her own row is among the 50 received but is shown in objPlayerRank, so the list counts 50 - 1
  // = 49.
  EXPECT_EQ(view->GetListCount(), game::Contents::MAX_RANK - 1);
  EXPECT_EQ(ann.Text("RankOnPlayer_01/lbRank"), "1");
  EXPECT_FALSE(ann.Text("RankOnPlayer_01/lbName").empty());
  // The device identifier must stay out of the log, and this covers every line since SetUp,
  // registration included.
  for (const std::string& line : log) EXPECT_EQ(line.find("device-ann"), std::string::npos) << line;
}

TEST_F(OnlineServer, TakenNameIsRefusedWithTheRefusalText) {
  Player ann("device-ann", server.Port());
  ann.Register("Ann");
  Player other("device-other", server.Port());
  other.Register("Ann");
  EXPECT_TRUE(other.Shown("objRagistration"));
  EXPECT_EQ(other.Text("lbRegistMessage"), other.Registry().GetText(1047));
  // A name never set and an empty one both pass: either way the refusal registered nothing.
  EXPECT_EQ(other.Registry().GetAccount().GetName().value_or(""), "");
  // Another name goes through.
  other.Run("type ipRegistration 2\ntap btnRegistName\nwait-network 20\n");
  // The field still held "Ann" after the refusal and typing appends to it, so the "2" makes
  // "Ann2".
  EXPECT_EQ(other.Registry().GetAccount().GetName(), "Ann2");
  EXPECT_EQ(other.Text("objPlayerRank/lbName"), "Ann2");
}

TEST_F(OnlineServer, ReportsAreAnsweredAndAwaitNothing) {
  Player ann("device-ann", server.Port());
  game::PHP& client = game::PHP::Instance(ann.Scene());
  client.SendPacket(game::LoginRequest("device-ann", 1), true);
  client.SendPacket(game::AdvertRequest("device-ann", 3), true);
  client.SendPacket(game::InterstitialRequest("device-ann"), true);
  ann.Run("wait-network 20\n");
  for (const char* endpoint : {"loginAccount.php", "updateADS.php", "updateinterADS.php"}) {
    // The search compares whole lines, so nothing may follow the colon and space: an answer
    // carrying any text would not match.
    const std::string answered = std::string("server: ") + endpoint + " answered: ";
    EXPECT_NE(std::find(log.begin(), log.end(), answered), log.end()) << endpoint;
  }
  EXPECT_FALSE(client.IsPacketSend());
}

TEST_F(OnlineServer, StoppedServerGivesTheNoAnswerBox) {
  Player ann("device-ann", server.Port());
  ann.Register("Ann");
  // The first player proves that the server worked; the second then meets a port where it no
  // longer runs.
  EXPECT_EQ(server.Terminate(), 0);
  Player late("device-late", server.Port());
  late.Register("Late");
  // The box is looked for only after 31 more seconds, which leaves room for the client to give up
  // waiting.
  late.Run("seconds 31\n");
  EXPECT_FALSE(late.Shown("objWaiting"));
  EXPECT_TRUE(late.Shown("objMessageBox"));
  EXPECT_EQ(late.Text("lbMessage"), late.Registry().GetText(1039));
}

}  // namespace
