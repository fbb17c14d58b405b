// The seams of the play context that parts ask instead of including each
// other: which panels are open, what the tutorial holds back, and the modes
// as data.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/context/mode_rules.h"
#include "game/context/open_panels.h"
#include "game/context/play_events.h"
#include "game/context/tutorial_gate.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// The listener is registered before the panels exist and stores a copy of each event, so the order
// of openings can be checked at the end. Open and closed state is asked of the panels directly.
TEST(OpenPanels, EachPanelIsOpenUntilItsOwnCloseAndEveryOpeningIsHeard) {
  PlayEvents events;
  std::vector<PlayEventInfo> heard;
  events.Listen([&heard](const PlayEventInfo& info) { heard.push_back(info); });
  OpenPanels panels(events);
  EXPECT_FALSE(panels.IsAnyOpen());

  panels.Open(PANEL::e_STORE);
  panels.Open(PANEL::e_MESSAGE_BOX);
  panels.Open(PANEL::e_MESSAGE_BOX);  // shown again with another message
  panels.Close(PANEL::e_STORE);
  EXPECT_FALSE(panels.IsOpen(PANEL::e_STORE));
  EXPECT_TRUE(panels.IsOpen(PANEL::e_MESSAGE_BOX));
  EXPECT_TRUE(panels.IsAnyOpen());
  panels.Close(PANEL::e_RANK);  // closing a closed panel changes nothing
  // One close ends a panel that was opened twice: openings are not counted, so a message box shown
  // again needs no second close.
  panels.Close(PANEL::e_MESSAGE_BOX);
  EXPECT_FALSE(panels.IsAnyOpen());

  // Three calls of Open give three events, the repeated one included, and the three calls of Close
  // give none. ASSERT stops the test here because the indexing below needs the entries.
  ASSERT_EQ(heard.size(), 3U);
  for (const PlayEventInfo& info : heard) EXPECT_EQ(info.eEvent, PlayEvent::e_PanelOpened);
  EXPECT_EQ(heard[0].nValue, static_cast<int>(PANEL::e_STORE));
  EXPECT_EQ(heard[2].nValue, static_cast<int>(PANEL::e_MESSAGE_BOX));
}

TEST(TutorialGate, HoldsEverythingWhileTheTutorialRunsAndNothingAfter) {
  auto session = testsupport::NewSession();
  DataManager& registry = session->GetRegistry();
  const TutorialGate gate(registry);
  const TUTORIAL_HOLD holds[] = {TUTORIAL_HOLD::e_SAVE, TUTORIAL_HOLD::e_BOX_OPENS_ITSELF, TUTORIAL_HOLD::e_SWAP_CARS};
  // The gate is built once and the flag changes under it, so the second round passes only if the
  // gate reads the account at each call.
  for (const bool done : {false, true}) {
    registry.GetAccount().SetTutorial(done);
    EXPECT_EQ(gate.IsRunning(), !done);
    for (const TUTORIAL_HOLD hold : holds) EXPECT_EQ(gate.Allows(hold), done) << static_cast<int>(hold);
  }
}

TEST(TutorialGate, AsksTheAccountThatIsLiveNow) {
  auto session = testsupport::NewSession();
  DataManager& registry = session->GetRegistry();
  const TutorialGate gate(registry);
  registry.GetAccount().SetTutorial(false);
  // The copy alone gets the finished tutorial. The replaced account still says false, so a gate
  // that held on to it would keep refusing the save.
  auto loaded = std::make_shared<Account>(registry.GetAccount());
  loaded->SetTutorial(true);
  registry.SetAccount(loaded);  // as a load replaces the live account
  EXPECT_TRUE(gate.Allows(TUTORIAL_HOLD::e_SAVE));
}

TEST(ModeRules, EveryPlayableModeHasOneSceneAndItsIncomeFactor) {
  struct Case {
    GAME_MODE mode;
    const char* scene;
    std::int64_t factor;
    bool event;
  };
  const Case cases[] = {
      {GAME_MODE::e_NORMAL, "PlayScene", 1, false},      {GAME_MODE::e_SNOW, "PlaySnowScene", 1, false},
      {GAME_MODE::e_XMAS, "PlayxmasScene", 10, true},    {GAME_MODE::e_SPRING, "PlaySpringScene", 10, true},
      {GAME_MODE::e_SUMMER, "PlaySummerScene", 10, true}, {GAME_MODE::e_HALLOWEEN, "PlayHalloweenScene", 10, true},
  };
  // With the equal count, a playable mode added to the table without a case here fails the test.
  ASSERT_EQ(PlayableModes().size(), std::size(cases));
  std::set<std::string> scenes;
  for (const Case& c : cases) {
    const ModeRules* rules = FindModeRules(c.mode);
    ASSERT_NE(rules, nullptr) << c.scene;
    EXPECT_STREQ(rules->strScene, c.scene);
    EXPECT_EQ(GetGameModeProfit(c.mode), c.factor) << c.scene;
    EXPECT_EQ(rules->bSeasonalEvent, c.event) << c.scene;
    scenes.insert(rules->strScene);
  }
  // The set drops repeats, so six entries mean that no two modes share a scene.
  EXPECT_EQ(scenes.size(), std::size(cases));
  // The order of the table matters too: the normal mode comes first and the snow mode second.
  EXPECT_EQ(PlayableModes().front().eMode, GAME_MODE::e_NORMAL);
  EXPECT_EQ(PlayableModes()[1].look.eWeather, WEATHER::e_SNOWFALL) << "the snow mode snows";
}

TEST(ModeRules, AModeWithoutASceneHasNoRulesAndEarnsAsTheNormalMode) {
  // The last two values, e_MAX and a cast -1, show that the lookup answers null for them instead
  // of using them as an index.
  for (const GAME_MODE mode : {GAME_MODE::e_NIGHT, GAME_MODE::e_RAIN, GAME_MODE::e_DESERT, GAME_MODE::e_FOREST,
                               GAME_MODE::e_SPACE, GAME_MODE::e_MAX, static_cast<GAME_MODE>(-1)}) {
    EXPECT_EQ(FindModeRules(mode), nullptr) << static_cast<int>(mode);
    EXPECT_EQ(GetGameModeProfit(mode), GameModeProfit::NORMAL) << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace game
