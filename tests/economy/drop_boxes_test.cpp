/*
 * Follows car boxes from the waiting ring into a parking slot and on to the car inside. DropBoxes
 * queues them and a periodic step puts them into free slots; the slot's BoxManager then lets the
 * box fall, bounce, rest and shake until it opens by itself or by a tap. The zone's box mark and
 * box ID carry the state that is saved, and opening turns them into a parked car. The tests depend
 * on exact run times, since placement, the fall and the slot refresh each take a while.
 */
#include "engine/ui/sprite.h"
#include "game/economy/box_manager.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class DropBoxesTest : public BoardScene {
 protected:
  DropBoxes& Boxes() { return Manager().GetDropBoxes(); }
  BoxManager& SlotBox(int nIndex) { return *Object(Slot(nIndex)).GetComponent<BoxManager>(); }
  engine::Sprite& BoxPicture(int nIndex) { return Widget<engine::Sprite>(Slot(nIndex) + "/sprBox"); }
  // Queues a box and waits for the placement step to put it down.
  void DropInto(int nID) {
    Boxes().QueueCar(nID, DropBoxes::kOrdinaryBox);
    // Long enough for the placement step, yet shorter than the fall of about 0.83 s, so callers
    // get a box still in the air.
    Run(0.35F);
  }
};

// Up to level 8 the box holds the quick-buy car. From 9 it holds the one above it, so level 15,
// whose offer is 1009, gives 1010. It stops at 1015, which is why levels 23 and 30 give the same
// car.
TEST_F(DropBoxesTest, TheProgressBoxHoldsACarByTheHighestLevel) {
  const std::pair<int, int> cases[] = {{1, 1001},  {7, 1001},  {8, 1002},  {9, 1004}, {15, 1010},
                                       {16, 1010}, {22, 1015}, {23, 1015}, {30, 1015}};
  for (const auto& [level, car] : cases) {
    // A fresh scene for each case empties the ring, so the new box is at position 0.
    Start();
    Board().SetMaxCarLevel(level);
    Run(0.55F);  // the quick-buy offer follows the level
    Boxes().SetDropCarBox(DropBoxes::kSpecialBox);
    EXPECT_EQ(Boxes().GetPendingBox(0).nID, car) << level;
    EXPECT_EQ(Boxes().GetPendingBox(0).nType, DropBoxes::kSpecialBox) << level;
  }
}

TEST_F(DropBoxesTest, TheRingWrapsAndOverwritesItsOldestPosition) {
  // Exactly as many boxes as the ring holds bring the write position back to 0. Their IDs stay
  // within 1001 to 1003, so 1020 can only be the one that overwrote.
  for (int i = 0; i < DropBoxes::kBoxes; ++i) Boxes().QueueCar(1001 + i % 3, 0);
  EXPECT_EQ(Boxes().GetWriteIndex(), 0);
  Boxes().QueueCar(1020, 1);
  EXPECT_EQ(Boxes().GetPendingBox(0).nID, 1020);
  EXPECT_EQ(Boxes().GetWriteIndex(), 1);
}

TEST_F(DropBoxesTest, FreeBoxesComeFromCarLevelFourEveryThirtyToSixtySeconds) {
  Board().SetMaxCarLevel(3);
  Run(61.0F, 0.1F);
  EXPECT_EQ(Boxes().CountPending() + static_cast<int>(Zone(0).GetBox()), 0);

  Board().SetMaxCarLevel(4);
  // The 61 s at level 3 counted for nothing: a full 30 s at level 4 is needed, and the first box
  // comes with no drawn extra.
  Run(29.9F, 0.1F);
  EXPECT_FALSE(Zone(0).GetBox());
  Run(0.5F, 0.1F);
  EXPECT_TRUE(Zone(0).GetBox());
  EXPECT_EQ(Zone(0).GetBoxID(), 1001);
  EXPECT_EQ(Zone(0).GetBoxType(), DropBoxes::kOrdinaryBox);
  const float wait = Boxes().GetFreeBoxWait();
  EXPECT_GE(wait, 0.0F);
  EXPECT_LE(wait, 30.0F);
  // The next box needs 30 s plus the drawn wait. With a wait of 12 this runs 41.5 s and stops just
  // short; the extra second then takes it past.
  Run(30.0F + wait - 0.5F, 0.1F);
  EXPECT_FALSE(Zone(1).GetBox());
  Run(1.0F, 0.1F);
  EXPECT_TRUE(Zone(1).GetBox());
}

TEST_F(DropBoxesTest, BoxesFallIntoFreeSlotsAndWaitForMore) {
  Park({{0, 1005}, {2, 1005}});
  // Four boxes meet two free slots, 1 and 3, so two fall and two stay in the ring until slot 0 is
  // emptied.
  for (int i = 0; i < 4; ++i) Boxes().SetDropCarBox(DropBoxes::kSpecialBox);
  Run(0.35F);
  EXPECT_TRUE(Zone(1).GetBox());
  EXPECT_TRUE(Zone(3).GetBox());
  EXPECT_EQ(Boxes().CountPending(), 2);

  Board().ParkCar(0, 0);
  Run(0.35F);
  EXPECT_TRUE(Zone(0).GetBox());
  EXPECT_EQ(Boxes().CountPending(), 1);
}

// A slot that the lot has just grown is shown only at its next refresh; a
// box placed into it before then still falls when it appears.
TEST_F(DropBoxesTest, ABoxPlacedIntoASlotNotYetShownStillFalls) {
  Park({{0, 1005}, {1, 1005}, {2, 1005}, {3, 1005}});
  Lot().AddParkingSlot();
  Boxes().QueuePaidCar(1002);
  ASSERT_TRUE(Zone(4).GetBox());
  ASSERT_FALSE(Object(Slot(4)).IsActiveSelf());
  Run(0.3F);
  ASSERT_TRUE(Object(Slot(4)).IsActiveSelf());
  EXPECT_TRUE(SlotBox(4).IsFalling());
  EXPECT_TRUE(BoxPicture(4).IsEnabled());
  // Still above its resting height of 0, so it falls into view instead of simply appearing there.
  EXPECT_GT(BoxPicture(4).GetGameObject().GetLocalPosition().y, 0.0F);
}

TEST_F(DropBoxesTest, ABoxFallsBouncesTwiceAndOpensByItselfAfterShaking) {
  ForgetSave();
  Sounds();
  DropInto(1003);
  ASSERT_TRUE(Zone(0).GetBox());
  EXPECT_TRUE(Saved());
  BoxManager& box = SlotBox(0);
  EXPECT_TRUE(box.IsFalling());
  EXPECT_EQ(BoxPicture(0).GetSpriteName(), "box_car01");

  // 900 units down at 1200 a second, then up 30, down, up 20, down: from
  // the top, 0.75 + 0.05 + 0.0333 s.
  box.SetDropBox(0, 1003, 0);
  // Keeps the greatest height seen in each bounce phase; the min keeps a later phase inside the
  // array, and the frame limit ends the loop should the box never land.
  std::array<float, 5> tops{};
  int frames = 0;
  while (box.IsFalling() && frames < 2000) {
    Frame(0.001F);
    ++frames;
    const auto phase = static_cast<std::size_t>(std::min(box.GetBouncePhase(), 4));
    tops[phase] = std::max(tops[phase], box.GetHeight());
  }
  EXPECT_NEAR(static_cast<float>(frames) * 0.001F, 0.8333F, 0.003F);
  EXPECT_EQ(tops[2], 30.0F);  // the first bounce's top, where phase 2 begins
  // A frame moves the box 1.2 units, so tops of exactly 30 and 20 show that the height is held at
  // the top and not overshot.
  EXPECT_EQ(tops[4], 20.0F);
  EXPECT_TRUE(box.IsShaking());
  EXPECT_EQ(BoxPicture(0).GetGameObject().GetLocalPosition(), glm::vec3(0.0F));

  Run(4.9F, 0.1F);
  EXPECT_EQ(BoxPicture(0).GetGameObject().GetLocalPosition().x, 0.0F);
  Frame(0.15F);  // 5.05 s: the shake has begun
  EXPECT_EQ(BoxPicture(0).GetGameObject().GetLocalPosition().x, 5.0F);
  Frame(0.1F);
  EXPECT_EQ(BoxPicture(0).GetGameObject().GetLocalPosition().x, -5.0F);
  EXPECT_TRUE(Zone(0).GetBox());
  ForgetSave();
  // This brings the time since landing from 5.15 s to 5.5 s, by when the shake is over and the box
  // has opened.
  Run(0.35F, 0.05F);
  EXPECT_FALSE(Zone(0).GetBox());
  EXPECT_EQ(Zone(0).GetID(), 1003);
  EXPECT_FALSE(BoxPicture(0).IsEnabled());
  EXPECT_TRUE(Object(Slot(0) + "/BoxOpenPoof").IsActiveSelf());
  EXPECT_TRUE(Saved());
  // The box never sounded, and no tap was reported.
  for (const std::string& sound : Sounds()) EXPECT_NE(sound, "Sound/snd_boxopen");
  EXPECT_TRUE(events.empty());
  // The car is parked at once, but its picture waits for the slot's next refresh.
  Run(0.25F);
  EXPECT_TRUE(Picture(0).IsEnabled());
}

TEST_F(DropBoxesTest, ATapOpensABoxEvenWhileItFalls) {
  DropInto(1004);
  ASSERT_TRUE(SlotBox(0).IsFalling());
  Sounds();
  ForgetSave();
  Tap(Slot(0));
  EXPECT_FALSE(Zone(0).GetBox());
  EXPECT_EQ(Zone(0).GetBoxID(), 0);
  EXPECT_EQ(Zone(0).GetID(), 1004);
  EXPECT_EQ(Picture(0).GetSpriteName(), "car_04");
  EXPECT_TRUE(Picture(0).IsEnabled());
  EXPECT_FALSE(BoxPicture(0).IsEnabled());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_boxopen"});
  // Only a tap reports this event and plays the sound; a box that opens by itself does neither.
  EXPECT_EQ(events, std::vector<PlayEvent>{PlayEvent::e_BoxTappedOpen});
  EXPECT_TRUE(Saved());
  EXPECT_FALSE(Lot().IsDragging());  // a box never starts a drag
}

TEST_F(DropBoxesTest, DuringTheTutorialALandedBoxWaitsForItsTap) {
  // False means that the tutorial is still running. The 20 s below are far beyond the 5.5 s after
  // which a box would otherwise open.
  Live().SetTutorial(false);
  DropInto(1002);
  Run(20.0F, 0.1F);
  EXPECT_TRUE(Zone(0).GetBox());
  ForgetSave();
  Tap(Slot(0));
  EXPECT_EQ(Zone(0).GetID(), 1002);
  EXPECT_FALSE(Saved());
}

TEST_F(DropBoxesTest, ASavedBoxLiesInItsSlotAfterARestartAndOpensLater) {
  DropInto(1006);
  Frame();
  ASSERT_TRUE(SlotBox(0).IsFalling());
  // Saved in mid-air. The fall is not kept: after loading, the box lies at rest and its count to
  // opening starts over.
  Context().SaveGame();
  ASSERT_TRUE(Engine().LoadSceneNow("PlayScene"));
  EXPECT_FALSE(BoxPicture(0).IsEnabled());
  Run(0.25F);
  EXPECT_TRUE(BoxPicture(0).IsEnabled());
  EXPECT_EQ(BoxPicture(0).GetSpriteName(), "box_car01");
  EXPECT_TRUE(SlotBox(0).IsShaking());
  EXPECT_EQ(BoxPicture(0).GetGameObject().GetLocalPosition(), glm::vec3(0.0F));
  Run(5.4F, 0.1F);
  EXPECT_TRUE(Zone(0).GetBox());
  Run(0.3F, 0.1F);
  EXPECT_EQ(Zone(0).GetID(), 1006);
}

TEST_F(DropBoxesTest, ATapOnARestoredBoxBeforeItShowsStillGivesItsCar) {
  Board().ParkCar(1, 0);
  // Sets the marks by hand, as a loaded save would leave them, and taps before any refresh has
  // shown the box.
  Zone(1).SetBox(true);
  Zone(1).SetBoxID(1007);
  Tap(Slot(1));
  EXPECT_EQ(Zone(1).GetID(), 1007);
  EXPECT_FALSE(Zone(1).GetBox());
}

TEST_F(DropBoxesTest, ABoxMarkWithoutACarIsRepairedAndTheSlotPlaysAgain) {
  Park({{0, 1003}, {1, 1003}});
  // The slot has a car and a box mark without a box ID. Left alone, the mark would keep the slot
  // blocked; the refresh clears it, and the drag then merges two 1003 into 1004.
  Zone(1).SetBox(true);
  Zone(1).SetBoxID(0);
  Run(0.25F);
  EXPECT_FALSE(Zone(1).GetBox());
  Drag(Slot(0), Slot(1));
  EXPECT_EQ(Zone(1).GetID(), 1004);
}

}  // namespace
}  // namespace game
