#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/headless/scripted_http.h"
#include "game/online/php.h"
#include "game/online/rank_list.h"
#include "game/online/rank_user_add_list.h"
#include "tests/play/play_fixture.h"

namespace game {

// A play scene whose game server is the scripted one; the log is kept so
// that tests can read what the client wrote there.
class OnlineScene : public PlayScene {
 protected:
  void SetUp() override {
    m_previousSink = engine::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    StartGame();
    Commands().FinishTutorial();  // the rank button is out of reach while the tutorial runs
  }
  void TearDown() override { engine::SetLogSink(m_previousSink); }

  engine::ScriptedHttp& Server() { return session->GetPlatform().Http(); }
  void Reply(const std::string& text) { Server().QueueReply(engine::HttpResult::Answer(text)); }
  const std::vector<std::string>& Asked() { return Server().GetRequestedUrls(); }
  PHP& Client() { return PHP::Instance(Scene()); }
  RankList& Rank() { return Manager().GetRankList(); }
  RankUserAddList& View() { return *Object("objRankGrid").GetComponent<RankUserAddList>(); }
  bool Waiting() { return Manager().GetWaiting().IsShowing(); }
  // Two frames: the answer is parsed as it comes and dispatched by the
  // client's step, which may run after the network step of the same frame.
  void Deliver() {
    Frame();
    Frame();
  }

  std::vector<std::string> log;

 private:
  engine::LogSink m_previousSink;
};

}  // namespace game
