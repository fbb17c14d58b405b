// The first-run tutorial in the real play scene, played with a finger: its
// presses and animations, the board moves it waits for, the box it drops,
// the gems it spends, its end and a restart half-way, and the ways out of
// board steps that a player can no longer take.

#include "game/tutorial/tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "game/economy/drop_boxes.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class TutorialScene : public PlayScene {
 protected:
  void SetUp() override { StartGame(); }

  Tutorial& Guide() { return Manager().GetTutorial(); }
  int Step() { return Guide().GetTutorialStep(); }
  std::string Talk() { return Widget<engine::Label>("lbTutorialTalkBox").GetText(); }
  bool Shown(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
  std::int32_t FreeGems() { return Live().GetFreeCash(); }

  // Frames until the step moves on from `nFrom`, at most `fSeconds`.
  void RunWhileAt(int nFrom, float fSeconds = 6.0F) {
    for (float t = 0.0F; t < fSeconds && Step() == nFrom; t += kFrame) Frame();
  }
  void Merge() {
    Drag(Slot(1), Slot(0));
    Run(2.0F);  // the merge event's show
    Tap("btnMergeClose");
  }
  // What a player does at each step, by touch.
  void PlayStep() {
    const int step = Step();
    switch (step) {
      case 5:
      case 10:
        Merge();
        break;
      case 7:
      case 12:
        Drag(Slot(0), "btn_StartZone");
        break;
      case 8:
        Run(1.5F);  // the box's fall
        Tap(Slot(1));
        break;
      case 9:
        Tap(Slot(0));
        break;
      case 3:
      case 4:
        Tap("btnQuickBuyCar");
        break;
      default:
        if (Shown("btnTutorialTalk")) Tap("btnTutorialTalk");
        if (Step() == step && Shown("btnTutorialControl")) Tap("btnTutorialControl");
        break;
    }
    RunWhileAt(step);
  }
  void PlayTo(int nStep) {
    for (int guard = 0; guard < 200 && Step() < nStep; ++guard) PlayStep();
    ASSERT_EQ(Step(), nStep);
  }
};

TEST_F(TutorialScene, ANewPlayerIsGreetedAndAFinishedTutorialNeverShows) {
  EXPECT_EQ(Step(), 0);
  EXPECT_TRUE(Shown("objTutorialTalk"));
  EXPECT_FALSE(Shown("objTutorialControl"));
  EXPECT_EQ(Talk(), Context().GetText(2001));

  Live().SetTutorial(true);
  Context().SaveGame();
  ASSERT_TRUE(Engine().LoadSceneNow("PlayScene"));
  EXPECT_FALSE(Shown("objTutorial"));
  Tap("btnTutorialTalk");  // hidden: the touch reaches the board, not the guide
  Run(1.0F);
  EXPECT_EQ(Step(), Tutorial::kFinished);
}

// A press while the bubble shrinks or the guide walks in is lost; the
// animation alone ends those steps.
TEST_F(TutorialScene, PressesDuringAnimationsAreIgnored) {
  for (const int step : {1, 13, 15}) {
    PlayTo(step);
    Tap("btnTutorialTalk");
    EXPECT_EQ(Step(), step);
    Guide().OnPressTutorialNext();
    EXPECT_EQ(Step(), step) << "the handler itself ignores it";
  }
}

TEST_F(TutorialScene, TheAnimationsRunAtTheirSpeeds) {
  const TutorialOverlay& overlay = Guide().GetOverlay();
  Tap("btnTutorialTalk");
  Run(0.1F);
  EXPECT_NEAR(overlay.GetTalkBoxScale(), 1.0F - 0.4F, 0.02F);
  RunWhileAt(1);
  EXPECT_EQ(overlay.GetTalkBoxScale(), 0.0F);
  EXPECT_EQ(Step(), 2);
  Run(0.1F);
  EXPECT_NEAR(overlay.GetCharacterPos(), 130.0F + 200.0F, 20.0F);
  RunWhileAt(2);
  EXPECT_EQ(overlay.GetCharacterPos(), TutorialOverlay::kCharacterOut);

  // The ring closes in from 10 at 20 a second; the finger pulses 1..1.2.
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(overlay.GetFocusScale(), TutorialOverlay::kFocusStart);
  Run(0.2F);
  EXPECT_NEAR(overlay.GetFocusScale(), 6.0F, 0.4F);
  EXPECT_NEAR(overlay.GetFingerScale(), 1.1F, 0.02F);
  Run(0.3F);
  EXPECT_EQ(overlay.GetFocusScale(), 1.0F);
  EXPECT_NEAR(overlay.GetFingerScale(), 1.15F, 0.02F) << "turned at 1.2";
  Run(0.2F);
  EXPECT_NEAR(overlay.GetFingerScale(), 1.05F, 0.02F);

  // The drag finger slides a second from the source, rests, and repeats.
  PlayTo(5);
  const glm::vec3 start = overlay.GetFingerPos();
  Run(0.5F);
  const glm::vec3 half = overlay.GetFingerPos();
  Run(0.6F);
  const glm::vec3 end = overlay.GetFingerPos();
  EXPECT_NEAR(glm::distance(start, half), glm::distance(half, end), 3.0F);
  EXPECT_GT(glm::distance(start, end), 50.0F);
  Run(0.3F);
  EXPECT_LT(glm::distance(overlay.GetFingerPos(), start), 20.0F) << "the slide starts again";
}

// Only the ring's control takes a touch; the press acts for it.
TEST_F(TutorialScene, TouchesOutsideTheFocusAreBlocked) {
  PlayTo(3);
  Tap("btnStoreOpen");
  Tap(Slot(0));
  EXPECT_FALSE(Shown("objStore"));
  EXPECT_EQ(Step(), 3);
  Tap("btnQuickBuyCar");
  EXPECT_EQ(Step(), 4);
  EXPECT_EQ(Zone(0).GetID(), 1001);
}

// Each board step hears only its own move; a drop onto an empty slot is
// neither a merge nor a move while the tutorial runs.
TEST_F(TutorialScene, BoardStepsAdvanceOnlyOnTheirOwnMove) {
  PlayTo(5);
  EXPECT_FALSE(Shown("btnTutorialControl"));
  Drag(Slot(1), Slot(2));
  Run(0.3F);
  EXPECT_EQ(Step(), 5);
  EXPECT_EQ(Zone(2).GetID(), 0);
  Drag(Slot(1), "btn_StartZone");
  EXPECT_EQ(Step(), 5);
  Tap(Slot(1));  // calls the car back: not a merge either
  Drag(Slot(1), Slot(0));
  EXPECT_EQ(Step(), 6);
  EXPECT_FALSE(Shown("objTutorialControl"));
  Run(2.0F);
  Tap("btnMergeClose");
  EXPECT_EQ(Step(), 7);
  EXPECT_TRUE(Shown("objTutorialControl"));
}

TEST_F(TutorialScene, TheStartZoneStepDropsABoxIntoTheFirstFreeSlotThatWaitsForItsTap) {
  PlayTo(7);
  const DropBoxes& boxes = Manager().GetDropBoxes();
  const int write = boxes.GetWriteIndex();
  Drag(Slot(0), "btn_StartZone");
  EXPECT_EQ(Step(), 8);
  EXPECT_EQ(boxes.GetWriteIndex(), write) << "put without advancing";
  Run(12.0F);  // long past the time a box opens by itself
  EXPECT_TRUE(Zone(1).GetBox());
  EXPECT_EQ(Zone(1).GetBoxID(), 1002);
  EXPECT_EQ(Zone(1).GetID(), 0);
  EXPECT_EQ(Step(), 8);
  Tap(Slot(1));
  EXPECT_EQ(Zone(1).GetID(), 1002);
  EXPECT_EQ(Step(), 9);
  Tap(Slot(0));
  EXPECT_FALSE(Zone(0).GetTrackCar());
  EXPECT_EQ(Step(), 10);
}

TEST_F(TutorialScene, TheWholeTutorialSpendsTwentyThreeGemsAndSavesItsEnd) {
  EXPECT_EQ(FreeGems(), 25);
  PlayTo(Tutorial::kFinished);
  EXPECT_EQ(FreeGems(), 2);
  EXPECT_TRUE(Board().GetItem(0).GetOwned());
  EXPECT_GT(Manager().GetTurbo().GetTurboTime(), 290.0F);
  EXPECT_FALSE(Shown("objTutorial"));
  EXPECT_EQ(Registry().GetCameraMode(), Camera_MODE::e_GAME);

  LoadPlayScene();  // the file, as the next start reads it
  EXPECT_TRUE(Live().CompletTutorial());
  EXPECT_EQ(FreeGems(), 2);
  EXPECT_TRUE(Board().GetItem(0).GetOwned());
  EXPECT_EQ(Step(), Tutorial::kFinished);
  EXPECT_FALSE(Shown("objTutorial"));
}

TEST_F(TutorialScene, QuittingHalfWayStartsAgainFromTheGreeting) {
  PlayTo(30);
  EXPECT_EQ(FreeGems(), 5);
  LoadPlayScene();
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Talk(), Context().GetText(2001));
  EXPECT_TRUE(Shown("objTutorialTalk"));
  EXPECT_EQ(FreeGems(), 25) << "nothing of the tutorial was saved";
  EXPECT_FALSE(Live().CompletTutorial());
}

// A board step whose move the player can no longer make hands over to the
// guide's next remark, and the rest plays to its end.
TEST_F(TutorialScene, ABoardStepThatCannotHappenLeavesNobodyStuck) {
  struct Case {
    const char* name;
    int nStep;  // where the obstacle is set up
    void (*block)(Ledger&);
  };
  const Case cases[] = {
      {"full lot", 3,
       [](Ledger& l) {
         for (int i = 0; i < 4; ++i) l.ParkCar(i, 1003 + 2 * i);
       }},
      {"the lot full before the second car", 4,
       [](Ledger& l) {
         for (int i = 1; i < 4; ++i) l.ParkCar(i, 1003 + 2 * i);
       }},
      {"no track place", 7, [](Ledger& l) { l.SetTrackCount(0); }},
      {"the box's slot taken", 7,
       [](Ledger& l) {
         for (int i = 1; i < 4; ++i) l.ParkCar(i, 1010 + i);
       }},
  };
  for (const Case& c : cases) {
    StartGame();
    PlayTo(c.nStep);
    c.block(Board());
    PlayTo(Tutorial::kFinished);
    EXPECT_TRUE(Live().CompletTutorial()) << c.name;
  }
}

// Without the gems the store and turbo refuse, and the steps move on.
TEST_F(TutorialScene, WithoutGemsThePaidStepsStillMoveOn) {
  Live().SetFreeCash(0);
  PlayTo(Tutorial::kFinished);
  EXPECT_FALSE(Board().GetItem(0).GetOwned());
  EXPECT_EQ(Manager().GetTurbo().GetTurboTime(), 0.0F);
  EXPECT_TRUE(Live().CompletTutorial());
}

// A merge that sets no record shows no panel: the step that waits for its
// closing goes on by itself.
TEST_F(TutorialScene, AMergeWithoutItsPanelDoesNotHoldTheTutorial) {
  Board().SetMaxCarLevel(5);
  PlayTo(5);
  Drag(Slot(1), Slot(0));
  Run(0.1F);
  EXPECT_EQ(Step(), 7);
}

TEST_F(TutorialScene, TheDriversFinishTakesTheOverlayAway) {
  PlayTo(3);
  Commands().FinishTutorial();
  EXPECT_FALSE(Shown("objTutorial"));
  EXPECT_EQ(Commands().GetTutorialStep(), Tutorial::kFinished);
  Tap("btnStoreOpen");
  EXPECT_TRUE(Shown("objStore"));
}

}  // namespace
}  // namespace game
