// What play counts towards quests and achievements, heard from the play
// events and the frame, and in the ledger before the save that follows.

#include "game/quests/quest_progress.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "game/data/save/save_binding.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class QuestProgressTest : public PlayScene {
 protected:
  // Writes the slot directly instead of sending a car by a command, so the count must come from
  // the state the next frame finds.
  void MarkOnTrack(int nIndex, int nID, bool bOnTrack = true) {
    ParkingZone& zone = Board().GetParkingZone(nIndex);
    zone.SetID(nID);
    zone.SetTrackCar(bOnTrack);
  }
  // The first six achievements are the ones for cars on the track, in the order of levels 7, 10,
  // 15, 20, 25 and 30.
  std::array<int, 6> TrackAchievements() {
    std::array<int, 6> progress{};
    for (int i = 0; i < 6; ++i) progress[static_cast<std::size_t>(i)] = Board().GetAchieve(i).GetCurCondition();
    return progress;
  }
  // Reads the file and not the live account, so a count that was raised after the save does not
  // show. A save must exist before the call.
  Account SavedAccount() {
    auto read = DeserializeAccount(*session->GetPlatform().GetFiles().Read(Save::FILE, Save::MAX_BYTES));
    EXPECT_TRUE(read) << read.GetError().Describe();
    return read.GetValue();
  }
};

struct AchieveCase {
  const char* name;
  std::vector<std::pair<int, int>> cars;  // slot index, car id, all on the track
  std::array<int, 6> expected;
};

// The level is the car id less 1000 and has to match exactly. In the third row six cars of six
// levels give 1 each; if higher cars counted for lower levels too, the level-7 achievement would
// stand at 6.
TEST_F(QuestProgressTest, CarsOnTheTrackRaiseTheirLevelsAchievement) {
  const AchieveCase cases[] = {
      {"two level-10 cars", {{0, 1010}, {1, 1010}}, {0, 2, 0, 0, 0, 0}},
      {"a level-8 car counts for nothing", {{0, 1008}}, {0, 0, 0, 0, 0, 0}},
      {"levels 7, 10, 15, 20, 25, 30 in order",
       {{0, 1030}, {1, 1025}, {2, 1020}, {3, 1015}, {4, 1010}, {5, 1007}},
       {1, 1, 1, 1, 1, 1}},
      {"every slot counts, also past the slot count", {{0, 1007}, {14, 1007}}, {2, 0, 0, 0, 0, 0}},
  };
  for (const AchieveCase& c : cases) {
    // Each row needs a new start, since an achievement keeps its highest count and would carry it
    // into the next row.
    StartSettled();
    for (const auto& [slot, id] : c.cars) MarkOnTrack(slot, id);
    Frame();
    EXPECT_EQ(TrackAchievements(), c.expected) << c.name;
  }
}

TEST_F(QuestProgressTest, AnAchievementKeepsTheMostCarsEverOnTheTrack) {
  StartSettled();
  MarkOnTrack(0, 1010);
  MarkOnTrack(1, 1010);
  MarkOnTrack(2, 1010, false);  // parked, not driving
  Frame();
  EXPECT_EQ(Board().GetAchieve(1).GetCurCondition(), 2);
  // One of the two cars leaves the track, so 1 is racing now. The achievement stays at 2, because
  // a lower count does not replace a higher one.
  MarkOnTrack(1, 1010, false);
  Frame();
  EXPECT_EQ(Board().GetAchieve(1).GetCurCondition(), 2);
}

// Each heard event advances one quest by one, and a quest at its target
// stays there.
TEST_F(QuestProgressTest, EachEventAdvancesItsQuest) {
  struct Case {
    const char* name;
    PlayEvent eEvent;
    int nValue;
    bool bDaily;
    int nIndex;  // -1: nothing advances
  };
  // The value does not set the size of the step: a merge raised with 3 and a helicopter bonus
  // raised with -1 both add one. For e_LevelReached it picks the achievement, and level 11 has
  // none.
  const Case cases[] = {
      {"a merge", PlayEvent::e_Merged, 3, true, 0},
      {"a watched advert", PlayEvent::e_AdvertWatched, 2, true, 1},
      {"a helicopter bonus", PlayEvent::e_HelicopterBonusTaken, -1, true, 2},
      {"level 10", PlayEvent::e_LevelReached, 10, false, 6},
      {"level 11", PlayEvent::e_LevelReached, 11, false, -1},
      {"level 25", PlayEvent::e_LevelReached, 25, false, 9},
      {"level 30", PlayEvent::e_LevelReached, 30, false, 10},
      {"a car sent to the track", PlayEvent::e_CarSentToTrack, 0, false, -1},
  };
  // One list with the achievements first and the daily quests after them, so a daily quest's place
  // is its index plus MAX_QUESTLIST.
  const auto progress = [this] {
    std::vector<int> all;
    for (int i = 0; i < Contents::MAX_QUESTLIST; ++i) all.push_back(Board().GetAchieve(i).GetCurCondition());
    for (int i = 0; i < Contents::MAX_DAYQUEST; ++i) all.push_back(Board().GetDailyQuest(i).GetCurCondition());
    return all;
  };
  for (const Case& c : cases) {
    StartSettled();
    std::vector<int> expected = progress();
    // The whole list is compared afterwards, so an event that also moved another quest fails, and
    // a row with -1 expects no change at all.
    if (c.nIndex >= 0) expected[static_cast<std::size_t>(c.nIndex + (c.bDaily ? Contents::MAX_QUESTLIST : 0))] += 1;
    Context().GetEvents().Raise(c.eEvent, c.nValue);
    EXPECT_EQ(progress(), expected) << c.name;
  }
  // Sets the quest to its target before one more event, which must not carry it past.
  Board().GetDailyQuest(2).SetCurCondition(Board().GetDailyQuest(2).GetCondition());
  Context().GetEvents().Raise(PlayEvent::e_HelicopterBonusTaken);
  EXPECT_EQ(Board().GetDailyQuest(2).GetCurCondition(), Board().GetDailyQuest(2).GetCondition());
}

// The merge quest and a level achievement reach the file with the save that
// the merge and the level-up make.
TEST_F(QuestProgressTest, CountsAreInTheSaveThatFollowsTheAction) {
  StartSettled();
  Live().SetTutorial(true);
  Park({{0, 1003}, {1, 1003}});
  // Merges the two equal cars. Nothing here calls SaveGame, so the count found in the file was
  // made before the merge's own save.
  Drag(Slot(0), Slot(1));
  EXPECT_EQ(ActiveLedger(SavedAccount()).GetDailyQuest(0).GetCurCondition(), 1);

  // Puts the board at level 9 with the experience that level needs, so the level-up to 10 happens
  // during the run. Achievement 6 is the one for reaching level 10.
  Board().m_nLevel = 9;
  Board().SetExp(Registry().GetMaxExp(9));
  Run(0.4F);
  ASSERT_EQ(Board().GetLevel(), 10);
  EXPECT_EQ(ActiveLedger(SavedAccount()).GetAchieve(6).GetCurCondition(), 1);
}

}  // namespace
}  // namespace game
