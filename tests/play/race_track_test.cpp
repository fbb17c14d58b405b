/*
 * Checks what the cars on the track earn per second and which race cars the track holds for the
 * slots. The profit tests use altered tables with round numbers and write the slots directly; the
 * profit is then refreshed by a direct call, by running frames, by gaining focus or by loading the
 * scene. The race car tests send a car out as the game does and look at the object that appears.
 * Both kinds of state meet in the last test, which saves and loads the scene again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/ui/sprite.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The shipped tables with three rows changed: car 1001 earns 100 a lap of 20 s,
// car 1002 has a lap of 0, and car 1003 earns more per second than int64 holds.
std::shared_ptr<const GameTables> TestTables() {
  // Works on a copy, so the shipped tables stay as they are for other tests. The rows are copied
  // out, edited and built into a new CarData, which replaces the copied one.
  auto tables = std::make_shared<GameTables>(*testsupport::ShippedTables());
  std::vector<CarInfo> rows = tables->m_CarData.Rows();
  rows[0].nProfit = 100;
  rows[0].fLap = 20.0F;
  rows[1].fLap = 0.0F;
  // A profit of kMax over half a second would be twice what int64 holds, so this row forces the
  // upper limit.
  rows[2].nProfit = kMax;
  rows[2].fLap = 0.5F;
  tables->m_CarData = CarData(std::move(rows));
  return tables;
}

// The index starts at 0, and an id of 0 stands for an empty slot.
struct SlotCar {
  int index;
  int id;
  bool onTrack;
};

struct ProfitCase {
  const char* name;
  GAME_MODE mode;
  float rate;
  std::vector<SlotCar> slots;
  std::int64_t expected;
};

class RaceTrackTest : public PlayScene {
 protected:
  // Writes the zones directly instead of going through SendToTrack as PutOnTrack does. Slots that
  // aren't listed keep what they had, so taking a car off the track means listing its slot again
  // with onTrack false.
  void Fill(const std::vector<SlotCar>& slots) {
    for (const SlotCar& slot : slots) {
      ParkingZone& zone = Board().GetParkingZone(slot.index);
      zone.SetID(slot.id);
      zone.SetTrackCar(slot.onTrack);
    }
  }
};

TEST_F(RaceTrackTest, ProfitPerSecondComesFromTheTable) {
  const std::vector<SlotCar> twoCars = {{0, 1001, true}, {1, 1001, true}};
  // The fraction is dropped before the seasonal factor applies: two cars give 2 x 5 x 1.05 = 10.5,
  // cut to 10, and times ten that is 100, not 105. Four slots are usable, so index 3 is the last
  // that counts.
  const ProfitCase cases[] = {
      {"100 / 20 x 1.05 truncates to 5", GAME_MODE::e_NORMAL, 1.05F, {{0, 1001, true}}, 5},
      {"two cars add up", GAME_MODE::e_NORMAL, 1.05F, twoCars, 10},
      {"a parked car earns nothing", GAME_MODE::e_NORMAL, 1.05F, {{0, 1001, true}, {1, 1001, false}}, 5},
      {"no car on the track", GAME_MODE::e_NORMAL, 1.05F, {}, 0},
      {"the multiplier 1.2", GAME_MODE::e_NORMAL, 1.2F, {{0, 1001, true}}, 6},
      {"a slot at the slot count is not counted", GAME_MODE::e_NORMAL, 1.0F, {{0, 1001, true}, {4, 1001, true}}, 5},
      {"nor one past it", GAME_MODE::e_NORMAL, 1.0F, {{5, 1001, true}}, 0},
      {"christmas pays ten times", GAME_MODE::e_XMAS, 1.05F, twoCars, 100},
      {"spring", GAME_MODE::e_SPRING, 1.05F, twoCars, 100},
      {"summer", GAME_MODE::e_SUMMER, 1.05F, twoCars, 100},
      {"halloween", GAME_MODE::e_HALLOWEEN, 1.05F, twoCars, 100},
      {"snow is themed, not seasonal", GAME_MODE::e_SNOW, 1.05F, twoCars, 10},
      {"night", GAME_MODE::e_NIGHT, 1.05F, twoCars, 10},
      {"a lap of 0 earns nothing", GAME_MODE::e_NORMAL, 1.0F, {{0, 1002, true}, {1, 1001, true}}, 5},
      {"an id without a table row earns nothing", GAME_MODE::e_NORMAL, 1.0F, {{0, 1099, true}}, 0},
      {"an empty slot marked as on the track", GAME_MODE::e_NORMAL, 1.0F, {{0, 0, true}}, 0},
      {"one share past int64 stops at the limit", GAME_MODE::e_NORMAL, 1.0F, {{0, 1003, true}}, kMax},
      {"so does the total, also times ten", GAME_MODE::e_XMAS, 1.0F, {{0, 1003, true}, {1, 1001, true}}, kMax},
  };
  for (const ProfitCase& c : cases) {
    // A new game for every case, since Fill would leave the cars of the case before in slots that
    // this one doesn't list.
    StartSettled(TestTables());
    Live().m_eGAME_MODE = c.mode;
    Live().SetProfitRate(c.rate);
    Fill(c.slots);
    Manager().GetRaceTrack().RefreshProfit();
    EXPECT_EQ(Board().GetProfit(), c.expected) << c.name;
  }
}

TEST_F(RaceTrackTest, TheFrameRefreshesTheProfitWithinAFifthOfASecond) {
  StartSettled(TestTables());
  Live().SetProfitRate(1.0F);
  Fill({{0, 1001, true}});
  // Runs 13 frames: 12 make up the fifth of a second, and one more leaves room for a refresh that
  // falls just after it.
  Run(0.2F + kFrame);
  EXPECT_EQ(Board().GetProfit(), 5);
  Fill({{0, 1001, false}});
  Run(0.2F + kFrame);
  EXPECT_EQ(Board().GetProfit(), 0);
}

TEST_F(RaceTrackTest, GainingFocusRefreshesTheProfitAtOnce) {
  StartSettled(TestTables());
  Live().SetProfitRate(1.0F);
  Fill({{0, 1001, true}});
  // No frame is run between Fill and the check, so the 5 (100 / 20 x 1.0) has to come from the
  // focus event.
  session->GetEngine().PostFocus(true);
  session->GetEngine().DeliverEvents();
  EXPECT_EQ(Board().GetProfit(), 5);
}

TEST_F(RaceTrackTest, ARaceCarComesFromItsLevelsAssetAtTheStartPose) {
  StartSettled();
  const std::pair<int, const char*> cases[] = {{1001, "Car_01"}, {1007, "Car_07"}, {1012, "Car_12"}, {1034, "Car_34"}};
  int slot = 0;
  for (const auto& [id, name] : cases) {
    CarManager* car = PutOnTrack(slot, id);
    ASSERT_NE(car, nullptr) << name;
    const engine::GameObject& object = car->GetGameObject();
    EXPECT_EQ(object.GetName(), name);
    EXPECT_EQ(car->GetID(), id);
    // Read before the next frame, in which the car starts and may leave this pose.
    EXPECT_EQ(object.GetLocalPosition(), RaceCourseLayout::START_POSITION) << name;
    EXPECT_EQ(Manager().GetRaceTrack().GetRaceCar(slot), &object);
    EXPECT_EQ(Picture(slot).GetAlpha(), 0.5F) << name;
    ++slot;
  }
  EXPECT_EQ(Manager().GetRaceTrack().GetRaceCar(-1), nullptr);
  // The first index past the end, as -1 is the first before the start; both answer null.
  EXPECT_EQ(Manager().GetRaceTrack().GetRaceCar(Contents::MAX_PARKZONE), nullptr);
}

TEST_F(RaceTrackTest, CreatingASlotsCarAgainReplacesIt) {
  StartSettled();
  PutOnTrack(0, 1001);
  Manager().GetRaceTrack().CreateRaceCar(0);
  Frame();
  int cars = 0;
  // Counts by name among the scene's root objects, because GetRaceCar returns one car and couldn't
  // reveal a leftover second one.
  for (const auto& root : Scene().GetRoots()) cars += root->GetName() == "Car_01" ? 1 : 0;
  EXPECT_EQ(cars, 1);
}

TEST_F(RaceTrackTest, ACarWithoutAnAssetIsOnTheTrackWithoutARaceCar) {
  StartSettled();
  // PutOnTrack also expects the command to succeed, so a missing asset must not keep the car from
  // going onto the track.
  EXPECT_EQ(PutOnTrack(0, 1099), nullptr);
  EXPECT_EQ(Manager().GetRaceTrack().GetRaceCar(0), nullptr);
  EXPECT_EQ(Picture(0).GetAlpha(), 0.5F);
  // A second spans several of the profit refreshes, which have to cope with an id that has no
  // table row.
  Run(1.0F);
  EXPECT_EQ(Board().GetProfit(), 0);
}

TEST_F(RaceTrackTest, ALoadedStartRecreatesEveryMarkedSlotsCar) {
  StartSettled(TestTables());
  Live().SetProfitRate(1.0F);
  // Slot 6 lies past the 4 usable slots: it drives but does not count.
  Fill({{0, 1001, true}, {1, 1003, false}, {5, 1002, true}});
  Manager().GetContext().SaveGame();
  ASSERT_TRUE(session->GetEngine().LoadSceneNow("PlayScene"));

  // Fetched after the load, because a reference taken earlier would belong to the scene that was
  // replaced.
  const RaceTrack& track = Manager().GetRaceTrack();
  ASSERT_NE(track.GetRaceCar(0), nullptr);
  EXPECT_EQ(track.GetRaceCar(0)->GetName(), "Car_01");
  EXPECT_EQ(track.GetRaceCar(1), nullptr);
  ASSERT_NE(track.GetRaceCar(5), nullptr);
  EXPECT_EQ(track.GetRaceCar(5)->GetName(), "Car_02");
  // The 5 is car 1001 alone. Car 1003 in slot index 1 is parked; had it counted, the profit would
  // have reached the int64 limit.
  EXPECT_EQ(Board().GetProfit(), 5);
}

}  // namespace
}  // namespace game
