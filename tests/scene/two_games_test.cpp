// Several games in one process, as the economy simulator runs them: each
// session has its own registry, account, sound, clock and save folder, and
// nothing one does reaches another.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/clock.h"
#include "engine/headless/recording_audio.h"
#include "game/data/account/account.h"
#include "game/data/save/save_file.h"
#include "game/data/save/save_json.h"
#include "game/play/race_track.h"
#include "game/scene/play_manager.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

std::unique_ptr<sim::HeadlessSession> StartedGame(std::uint64_t seed, const std::string& clock) {
  sim::HeadlessSession::Options options;
  options.seed = seed;
  options.startClock = clock;
  auto session = testsupport::NewSession(options);
  EXPECT_TRUE(session->GetEngine().LoadSceneNow("PlayScene"));
  return session;
}

RaceTrack& TrackOf(sim::HeadlessSession& session) {
  return *session.GetEngine().GetActiveScene()->GetServices().Find<RaceTrack>();
}

// Two cars racing for a minute of game time, then the account as JSON.
std::string PlayAMinute(sim::HeadlessSession& session) {
  Ledger& ledger = ActiveLedger(session.GetRegistry().GetAccount());
  ledger.ParkCar(0, 1005);
  ledger.ParkCar(1, 1003);
  TrackOf(session).SendToTrack(0);
  TrackOf(session).SendToTrack(1);
  for (int frame = 0; frame < 3600; ++frame) session.Frame(kFrame);
  return SaveToJson(session.GetRegistry().GetAccount());
}

TEST(TwoGames, PlaySideBySideWithoutSharingAnything) {
  auto first = StartedGame(1, "2026-03-02T09:00:00");
  auto second = StartedGame(2, "2027-01-01T12:00:00");

  ActiveLedger(first->GetRegistry().GetAccount()).ParkCar(0, 1004);
  first->GetRegistry().GetAccount().SetTutorial(true);
  first->Frame(kFrame);
  second->Frame(kFrame);

  EXPECT_NE(&first->GetRegistry(), &second->GetRegistry());
  EXPECT_EQ(ActiveLedger(first->GetRegistry().GetAccount()).GetParkingZone(0).GetID(), 1004);
  EXPECT_EQ(ActiveLedger(second->GetRegistry().GetAccount()).GetParkingZone(0).GetID(), 0);
  EXPECT_NE(first->GetPlatform().GetClock().Now().Year(), second->GetPlatform().GetClock().Now().Year());

  // A pause saves the first game alone, into its own folder.
  second->GetPlatform().GetFiles().Remove(Save::FILE);
  first->GetEngine().PostPause(true);
  first->GetEngine().DeliverEvents();
  EXPECT_TRUE(first->GetPlatform().GetFiles().Exists(Save::FILE));
  EXPECT_FALSE(second->GetPlatform().GetFiles().Exists(Save::FILE));

  // A sound of the first game is recorded by the first game alone.
  second->GetPlatform().Audio().ClearEvents();
  first->GetPlatform().Audio().ClearEvents();
  TrackOf(*first).SendToTrack(0);
  for (int frame = 0; frame < 600; ++frame) first->Frame(kFrame);
  EXPECT_FALSE(first->GetPlatform().Audio().Events().empty());
  EXPECT_TRUE(second->GetPlatform().Audio().Events().empty());
}

TEST(TwoGames, AGameEndingLeavesTheOtherPlaying) {
  auto first = StartedGame(1, "2026-03-02T09:00:00");
  auto second = StartedGame(1, "2026-03-02T09:00:00");
  first.reset();
  const std::string alone = PlayAMinute(*second);
  auto reference = StartedGame(1, "2026-03-02T09:00:00");
  EXPECT_EQ(alone, PlayAMinute(*reference));
}

// The same seeds and inputs give the same games, whether they run one after
// another or at once on threads of their own.
TEST(TwoGames, GamesOnThreadsPlayAsTheyDoAlone) {
  std::vector<std::string> alone;
  for (std::uint64_t seed : {1U, 2U, 3U, 4U}) {
    auto session = StartedGame(seed, "2026-03-02T09:00:00");
    alone.push_back(PlayAMinute(*session));
  }
  std::vector<std::string> together(alone.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < alone.size(); ++i) {
    threads.emplace_back([&together, i] {
      auto session = StartedGame(i + 1, "2026-03-02T09:00:00");
      together[i] = PlayAMinute(*session);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(together, alone);
}

}  // namespace
}  // namespace game
