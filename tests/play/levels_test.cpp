/*
 * Sets a level and its experience in the ledger, lets the periodic level check run, and reads what
 * the level-up gives: gems, room on the lot and the track, achievements, the panel, a sound and a
 * save. Fill prepares the ledger and Check runs time long enough for one check. The other tests
 * cover the edges: surplus points, rounding of the bar, the last level, levels outside the table,
 * a merge panel in the way and a full lot.
 */
#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/label.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class LevelsTest : public BoardScene {
 protected:
  Levels& Lv() { return Manager().GetLevels(); }
  std::int64_t Need(int nLevel) { return Registry().GetMaxExp(nLevel); }
  // Writes level and points straight into the ledger, replacing what was earned before; nothing
  // reacts until the next check.
  void Fill(int nLevel, std::int64_t nExp) {
    Board().m_nLevel = nLevel;
    Board().SetExp(nExp);
  }
  // One level check: the first fires once more than 0.35 s have passed.
  void Check() { Run(0.4F); }
  bool PanelOpen() { return Object("objLevelUp").IsActiveSelf(); }
  std::string RewardName(std::size_t i) { return "objLevelUpReward_0" + std::to_string(i); }
};

// growsLot stands for two things at once: a parking slot (4 to 5) and a place on the track (2 to
// 3). An entry of iconX counts just where its icon shows.
struct RewardCase {
  int from;
  int gems;
  bool growsLot;
  std::array<bool, 3> icons;
  std::array<float, 3> iconX;
  int achievement;  // -1: none
};

TEST_F(LevelsTest, EachLevelPaysItsReward) {
  // The rows lie on both sides of each step in the gems: reaching level 9 pays 3, level 10 pays 5,
  // level 29 still 5 and level 30 pays 10. Reaching 10, 15 or 30 also counts one achievement.
  const RewardCase cases[] = {
      {1, 3, true, {true, true, true}, {-200, 0, 200}, -1},  {7, 3, true, {true, true, true}, {-200, 0, 200}, -1},
      {8, 3, true, {true, false, true}, {-120, 0, 120}, -1}, {9, 5, false, {true, false, false}, {0, 0, 0}, 6},
      {14, 5, false, {true, false, false}, {0, 0, 0}, 7},    {28, 5, false, {true, false, false}, {0, 0, 0}, -1},
      {29, 10, false, {true, false, false}, {0, 0, 0}, 10},  {33, 10, false, {true, false, false}, {0, 0, 0}, -1},
  };
  for (const RewardCase& c : cases) {
    // Each case needs a new game, as the counts below assume 4 slots and 2 track places at the
    // start.
    Start();
    const int gems = Live().GetFreeCash();
    std::array<int, Contents::MAX_QUESTLIST> achieved{};
    for (int i = 0; i < Contents::MAX_QUESTLIST; ++i)
      achieved[static_cast<std::size_t>(i)] = Board().GetAchieve(i).GetCurCondition();
    Fill(c.from, Need(c.from));
    ForgetSave();
    // Called to empty the recorder; the result is dropped, so the list read after the check holds
    // the level-up sound alone.
    Sounds();

    Check();

    const std::string at = "from level " + std::to_string(c.from);
    EXPECT_EQ(Board().GetLevel(), c.from + 1) << at;
    EXPECT_EQ(Board().GetExp(), 0) << at;
    EXPECT_TRUE(PanelOpen()) << at;
    EXPECT_TRUE(Lv().IsActiveLevelUp()) << at;
    EXPECT_EQ(Widget<engine::Label>("lbLevelUpLv").GetText(), std::to_string(c.from + 1)) << at;
    EXPECT_EQ(Widget<engine::Label>("lbLevelUpMessage").GetText(), Registry().GetText(1007)) << at;
    EXPECT_EQ(Widget<engine::Label>("lbLevelUpReward_00").GetText(), "+" + std::to_string(c.gems) + " gems") << at;
    EXPECT_EQ(Live().GetFreeCash(), gems + c.gems) << at;
    EXPECT_EQ(Board().GetTrackCount(), c.growsLot ? 3 : 2) << at;
    EXPECT_EQ(Board().GetParkZoneCount(), c.growsLot ? 5 : 4) << at;
    EXPECT_EQ(Lot().IsSlotEnabled(4), c.growsLot) << at;
    for (std::size_t i = 0; i < 3; ++i) {
      engine::GameObject& icon = Object(RewardName(i));
      EXPECT_EQ(icon.IsActiveSelf(), c.icons[i]) << at << " icon " << i;
      if (c.icons[i]) {
        EXPECT_EQ(icon.GetLocalPosition(), glm::vec3(c.iconX[i], -290.0F, 0.0F)) << at << " icon " << i;
      }
    }
    for (int i = 0; i < Contents::MAX_QUESTLIST; ++i) {
      const int counted = i == c.achievement ? 1 : 0;
      EXPECT_EQ(Board().GetAchieve(i).GetCurCondition(), achieved[static_cast<std::size_t>(i)] + counted)
          << at << " achievement " << i;
    }
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_levelup"}) << at;
    EXPECT_TRUE(Saved()) << at;
  }
}

TEST_F(LevelsTest, TheNewSlotJoinsTheBoardAtTheNextRefresh) {
  Fill(1, 8);
  Check();
  // The check adds the slot to the ledger, but its button appears and the slots take their places
  // with the refresh that follows.
  Run(0.25F);
  EXPECT_TRUE(Object(Slot(4)).IsActiveSelf());
  EXPECT_EQ(Object(Slot(4)).GetLocalPosition(), glm::vec3(0.0F, -100.0F, 0.0F));
  EXPECT_EQ(Object(Slot(0)).GetLocalPosition(), glm::vec3(-90.0F, 160.0F, 0.0F));
}

TEST_F(LevelsTest, OneLevelPerCheckAndTheSurplusIsDropped) {
  Fill(1, 20);
  Check();
  EXPECT_EQ(Board().GetLevel(), 2);
  // 8 points are enough at level 1, so at least 12 of the 20 are surplus. They are not carried
  // over to level 2, and the second check finds nothing to do.
  EXPECT_EQ(Board().GetExp(), 0);
  Check();
  EXPECT_EQ(Board().GetLevel(), 2);
}

TEST_F(LevelsTest, TheBarIsComparedInSinglePrecision) {
  struct Case {
    int level;
    std::int64_t shortOfNeed;
    bool levelsUp;
  };
  // At 2^34 a float cannot tell 512 points from none.
  const Case cases[] = {{1, 1, false}, {1, 0, true}, {33, 513, false}, {33, 512, true}};
  for (const Case& c : cases) {
    Start();
    Fill(c.level, Need(c.level) - c.shortOfNeed);
    Check();
    EXPECT_EQ(Board().GetLevel(), c.levelsUp ? c.level + 1 : c.level) << c.level << " short " << c.shortOfNeed;
    if (!c.levelsUp) {
      EXPECT_LT(Widget<engine::Sprite>("sprExp").GetFillAmount(), 1.0F) << c.level << " short " << c.shortOfNeed;
    }
  }
}

TEST_F(LevelsTest, TheLastLevelKeepsAFullBarAndPaysNothing) {
  const std::int64_t exp = Need(Contents::MAX_LEVEL) - 1024;  // reads as full
  Fill(Contents::MAX_LEVEL, exp);
  const int gems = Live().GetFreeCash();
  ForgetSave();
  Sounds();

  Check();
  // A second check shows that a bar left full is not paid later either.
  Check();

  EXPECT_EQ(Widget<engine::Sprite>("sprExp").GetFillAmount(), 1.0F);
  EXPECT_EQ(Widget<engine::Label>("lbLevel").GetText(), "34");
  EXPECT_EQ(Board().GetLevel(), Contents::MAX_LEVEL);
  EXPECT_EQ(Board().GetExp(), exp);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Live().GetFreeCash(), gems);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(Saved());
}

TEST_F(LevelsTest, ALevelOutsideTheTableNeverLevelsUp) {
  // One level below the table and one above it: the bar stays empty, while the label still shows
  // the number as it is.
  for (const int level : {0, 50}) {
    Start();
    Fill(level, 100);
    Check();
    EXPECT_EQ(Board().GetLevel(), level);
    EXPECT_EQ(Board().GetExp(), 100);
    EXPECT_EQ(Widget<engine::Sprite>("sprExp").GetFillAmount(), 0.0F);
    EXPECT_EQ(Widget<engine::Label>("lbLevel").GetText(), std::to_string(level));
    EXPECT_FALSE(PanelOpen());
  }
}

TEST_F(LevelsTest, ALevelUpWaitsForTheMergePanel) {
  Park({{0, 1001}, {1, 1001}});
  Drag(Slot(0), Slot(1));  // a record: the merge event runs
  ASSERT_TRUE(Manager().GetMerging().IsFullScreenMergeEvent());
  const int gems = Live().GetFreeCash();
  // Set after the drag, so the check finds exactly 8 points whatever the merge did to the
  // experience.
  Fill(1, 8);

  Check();
  EXPECT_EQ(Board().GetLevel(), 2) << "the level rises at once";
  // 1.5 s cover four check periods, so the reward is held back by the merge panel and not merely
  // late.
  Run(1.5F);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Live().GetFreeCash(), gems);
  EXPECT_EQ(Board().GetParkZoneCount(), 4);

  Tap("btnMergeClose");
  // One frame after closing is enough: the panel, the gems and the slot arrive together.
  Frame();
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(Live().GetFreeCash(), gems + 3);
  EXPECT_EQ(Board().GetParkZoneCount(), 5);
}

TEST_F(LevelsTest, TheFifteenthSlotIsTheLast) {
  while (Board().GetParkZoneCount() < 14) Lot().AddParkingSlot();
  // From 14 slots, reaching level 3 adds the fifteenth, which has index 14.
  Fill(2, Need(2));
  Check();
  EXPECT_EQ(Board().GetParkZoneCount(), 15);
  EXPECT_TRUE(Lot().IsSlotEnabled(14));
  // Closed here so that the open panel expected below belongs to the next level-up.
  Tap("btnLevelUpClose");
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(Lv().IsActiveLevelUp());

  Fill(3, Need(3));
  Check();
  EXPECT_EQ(Board().GetLevel(), 4);
  EXPECT_TRUE(PanelOpen());
  // Reaching level 4 still opens the panel, but the lot stays at 15 slots.
  EXPECT_EQ(Board().GetParkZoneCount(), 15);
}

}  // namespace
}  // namespace game
