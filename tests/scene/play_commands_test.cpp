// The play commands that tools, the driver and tests take: each acts as the
// game's own handler does, refuses bad input with a reason, and those that
// need a board refuse without a play scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/context/open_panels.h"
#include "game/scene/play_commands.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class PlayCommandsTest : public BoardScene {};

// The command takes slots counted from 0 but the messages count from 1, so slot 15 is refused as
// "slot 16" and slot -1 as "slot 0". The car sent off from slot 0 gives the rows a racing slot,
// and slot 1 stays empty for the others.
TEST_F(PlayCommandsTest, RefusalsNameTheProblemAndChangeNothing) {
  Park({{0, 1003}});
  ASSERT_TRUE(Commands().SendToTrack(0).IsDone());
  struct Case {
    const char* name;
    CommandResult result;
    const char* problem;
  };
  // Each command runs while this array is being filled, in row order, and the problems are
  // compared only afterwards. The rows therefore share one board: a command that wrongly took
  // effect would change what the later rows meet. The last row matters because a NaN compares
  // false with both 0 and 3600, so a check for values outside the range would let it pass.
  const Case cases[] = {
      {"slot past the board", Commands().ParkCar(15, 1001), "no parking slot 16"},
      {"negative slot", Commands().SendToTrack(-1), "no parking slot 0"},
      {"unknown car", Commands().ParkCar(1, 9999), "no car with id 9999"},
      {"a racing slot", Commands().ParkCar(0, 1001), "the car of slot 1 is on the track"},
      {"racing already", Commands().SendToTrack(0), "the car of slot 1 is on the track already"},
      {"an empty slot", Commands().SendToTrack(1), "slot 2 holds no car"},
      {"nothing to call back", Commands().CallBack(1), "the car of slot 2 is not on the track"},
      {"a lot too large", Commands().OpenLot(16, 2), "a lot has 1 to 15 parking slots and 1 to 10 track places"},
      {"no track", Commands().OpenLot(4, 0), "a lot has 1 to 15 parking slots and 1 to 10 track places"},
      {"negative gold", Commands().GrantGold(-1), "a grant of gold is not negative"},
      {"negative gems", Commands().GrantGems(-5), "a grant of gems is not negative"},
      {"a box of no car", Commands().DropBox(42, 0), "no car with id 42"},
      {"a box of no type", Commands().DropBox(1001, 7), "a box is of type 0 or 1"},
      {"more turbo than an hour", Commands().FillTurbo(3601.0F), "a turbo bank holds 0 to 3600 seconds"},
      {"negative turbo", Commands().FillTurbo(-1.0F), "a turbo bank holds 0 to 3600 seconds"},
      {"turbo not a number", Commands().FillTurbo(std::numeric_limits<float>::quiet_NaN()),
       "a turbo bank holds 0 to 3600 seconds"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.strProblem, c.problem) << c.name;
  // Slot 1 was named by a refused ParkCar, so it must still be empty.
  EXPECT_EQ(Board().GetParkingZone(1).GetID(), 0);
  EXPECT_EQ(Board().GetParkZoneCount(), 4);
  // This one is the car sent off in the setup; the refused second SendToTrack must not count it
  // again.
  EXPECT_EQ(Board().GetRaceCar(), 1);
  EXPECT_EQ(Manager().GetDropBoxes().CountPending(), 0);
  EXPECT_EQ(Board().m_fTurboTime, 0.0F);
}

TEST_F(PlayCommandsTest, SendAndCallBackAreTheStartZoneAndTheSlotsOwnActions) {
  Park({{2, 1004}});
  ASSERT_TRUE(Commands().SendToTrack(2).IsDone());
  EXPECT_TRUE(Zone(2).GetTrackCar());
  EXPECT_NE(Manager().GetRaceTrack().GetRaceCar(2), nullptr);
  EXPECT_EQ(Picture(2).GetAlpha(), 0.5F);

  // Clearing the events and the save here leaves the checks below with what CallBack alone causes,
  // not what parking and sending off did.
  events.clear();
  ForgetSave();
  ASSERT_TRUE(Commands().CallBack(2).IsDone());
  EXPECT_FALSE(Zone(2).GetTrackCar());
  EXPECT_EQ(Board().GetRaceCar(), 0);
  EXPECT_EQ(Manager().GetRaceTrack().GetRaceCar(2), nullptr);
  EXPECT_EQ(Picture(2).GetAlpha(), 1.0F);
  // The whole list is compared, so a second event, or the same one raised twice, fails as well.
  EXPECT_EQ(events, std::vector<PlayEvent>{PlayEvent::e_CarCalledBack});
  EXPECT_TRUE(Saved());
}

TEST_F(PlayCommandsTest, GrantsGoThroughTheDoorsOfGoldAndGems) {
  // The balances are read as baselines and checked by difference, so the test does not depend on
  // what a new game starts with.
  Run(0.5F);
  const std::int64_t gold = Target();
  const std::int32_t gems = Live().GetCash();
  ASSERT_TRUE(Commands().GrantGold(500).IsDone());
  ASSERT_TRUE(Commands().GrantGems(7).IsDone());
  EXPECT_EQ(Target(), gold + 500);
  EXPECT_EQ(Board().GetGold(), gold + 500) << "the ledger holds the balance at once";
  EXPECT_EQ(Live().GetCash(), gems + 7);
  // The balance is already above zero, so adding the largest 64-bit value would overflow; the sum
  // has to stop at that value instead.
  ASSERT_TRUE(Commands().GrantGold(std::numeric_limits<std::int64_t>::max()).IsDone());
  EXPECT_EQ(Target(), std::numeric_limits<std::int64_t>::max()) << "gold saturates";
}

TEST_F(PlayCommandsTest, OpenLotLaysTheLoadedLotOutAgain) {
  ASSERT_TRUE(Commands().OpenLot(9, 5).IsDone());
  EXPECT_EQ(Board().GetParkZoneCount(), 9);
  EXPECT_EQ(Board().GetTrackCount(), 5);
  // Nine slots have the indices 0 to 8, so these two lines check both sides of the edge: the last
  // open slot and the first closed one.
  EXPECT_TRUE(Object(Slot(8)).IsActiveSelf());
  EXPECT_FALSE(Object(Slot(9)).IsActiveSelf());
}

TEST_F(PlayCommandsTest, ADroppedBoxFallsIntoAFreeSlot) {
  ASSERT_TRUE(Commands().DropBox(1002, DropBoxes::kSpecialBox).IsDone());
  // No frame has run since the command, so the box still waits; it takes the frames of the next
  // second to land, and slot 0 is free to receive it.
  EXPECT_EQ(Manager().GetDropBoxes().CountPending(), 1);
  Run(1.0F);
  EXPECT_EQ(Manager().GetDropBoxes().CountPending(), 0);
  EXPECT_TRUE(Zone(0).GetBox());
  EXPECT_EQ(Zone(0).GetBoxID(), 1002);
}

// The session is made without loading a scene, so there is no fixture here. Parking, opening a
// lot, granting gems and finishing the tutorial work on the account alone, and the results are
// read straight from it.
TEST(PlayCommandsWithoutAScene, OnlyTheAccountCommandsAct) {
  auto session = testsupport::NewSession();
  const PlayCommands commands(session->GetEngine());
  Account& account = session->GetRegistry().GetAccount();
  EXPECT_TRUE(commands.ParkCar(0, 1005).IsDone());
  EXPECT_EQ(ActiveLedger(account).GetParkingZone(0).GetID(), 1005);
  EXPECT_TRUE(commands.OpenLot(6, 3).IsDone());
  EXPECT_EQ(ActiveLedger(account).GetParkZoneCount(), 6);
  EXPECT_TRUE(commands.GrantGems(1).IsDone());
  commands.FinishTutorial();
  EXPECT_TRUE(account.CompletTutorial());
  // Slot 0 holds a car by now, and the box names a known car and type, so these refusals come from
  // the absent scene and not from bad arguments. Gold is refused although gems were granted above.
  for (const CommandResult& result :
       {commands.SendToTrack(0), commands.CallBack(0), commands.GrantGold(1), commands.DropBox(1001, 0)}) {
    EXPECT_EQ(result.strProblem, "no play scene is loaded");
  }
}

// The panels that other parts yield to are marked by their own parts.
TEST_F(PlayCommandsTest, ThePanelsOfTheSceneMarkThemselvesOpenAndClosed) {
  // A reference, not a copy, so each check below reads the panels as the last tap left them.
  const OpenPanels& panels = Manager().GetContext().GetPanels();
  EXPECT_FALSE(panels.IsAnyOpen());
  Tap("btnStoreOpen");
  EXPECT_TRUE(panels.IsOpen(PANEL::e_STORE));
  // The store's own state and the shared record of open panels must agree.
  EXPECT_TRUE(Manager().GetItemStore().IsActiveStore());
  Tap("btnStoreClose");
  EXPECT_FALSE(panels.IsOpen(PANEL::e_STORE));
  Tap("btnRank");
  EXPECT_TRUE(panels.IsOpen(PANEL::e_RANK));
  // Opening the ranking also frees the camera, and closing it must give the camera back to the
  // game.
  EXPECT_EQ(Registry().GetCameraMode(), Camera_MODE::e_FREE);
  Tap("btnRankClose");
  EXPECT_FALSE(panels.IsAnyOpen());
  EXPECT_EQ(Registry().GetCameraMode(), Camera_MODE::e_GAME);
  // Two openings, the store and the ranking; the closings must not be reported as this event.
  EXPECT_EQ(std::count(events.begin(), events.end(), PlayEvent::e_PanelOpened), 2);
}

}  // namespace
}  // namespace game
