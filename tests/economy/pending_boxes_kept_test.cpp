// The drop boxes still waiting for a slot when the play scene ends, queued
// again at its next start, and never paid out twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/data/save/pending_boxes.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// A game in a save folder on disk, where one file can fail while the others
// are written, whose finished tutorial is in the save as its last step
// leaves it.
class PendingBoxesKept : public PlayScene {
 protected:
  void SetUp() override { StartSaved(); }
  void TearDown() override {
    session.reset();
    std::filesystem::remove_all(m_folder);
  }
  void StartSaved() {
    session.reset();
    std::filesystem::remove_all(m_folder);
    sim::HeadlessSession::Options options;
    options.dataDir = m_folder;
    session = testsupport::NewSession(options);
    LoadPlayScene();
    Commands().FinishTutorial();
    Context().SaveGame();
  }

  DropBoxes& Boxes() { return Manager().GetDropBoxes(); }
  engine::FileStore& Files() { return session->GetPlatform().GetFiles(); }
  // Every open slot but those listed holds a car, in the save too.
  void FillSlotsBut(std::initializer_list<int> free) {
    for (int i = 0; i < Board().GetParkZoneCount(); ++i) {
      if (std::find(free.begin(), free.end(), i) == free.end()) Board().ParkCar(i, 1002);
    }
    Run(0.25F);
    Context().SaveGame();
  }
  int BoxesInSlots() {
    int boxes = 0;
    for (int i = 0; i < Contents::MAX_PARKZONE; ++i) boxes += Zone(i).GetBox() ? 1 : 0;
    return boxes;
  }
  // The save file alone cannot be written: its temporary's place is taken.
  void BlockSave(bool bBlock) {
    const std::filesystem::path temporary = m_folder / (std::string(Save::FILE) + ".tmp");
    if (bBlock) {
      std::filesystem::create_directories(temporary / "taken");
    } else {
      std::filesystem::remove_all(temporary);
    }
  }

 private:
  const std::filesystem::path m_folder =
      std::filesystem::temp_directory_path() /
      ("quorvane-boxes-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(PendingBoxesKept, WaitingBoxesAreQueuedAgainInTheirOrderBeforeANewOne) {
  FillSlotsBut({});
  Boxes().QueueCar(1005, DropBoxes::kSpecialBox);
  Boxes().QueueCar(1003, DropBoxes::kOrdinaryBox);
  LoadPlayScene();
  ASSERT_EQ(Boxes().CountPending(), 2);
  EXPECT_EQ(Boxes().GetPendingBox(0), (DropBox{1005, DropBoxes::kSpecialBox}));
  EXPECT_EQ(Boxes().GetPendingBox(1), (DropBox{1003, DropBoxes::kOrdinaryBox}));
  Boxes().QueueCar(1007, DropBoxes::kOrdinaryBox);
  EXPECT_EQ(Boxes().GetPendingBox(2).nID, 1007);

  Board().ParkCar(0, 0);
  Run(0.35F);
  EXPECT_EQ(Zone(0).GetBoxID(), 1005);
  LoadPlayScene();
  EXPECT_EQ(Boxes().CountPending(), 2);
  EXPECT_EQ(Zone(0).GetBoxID(), 1005);
}

// A start on a later day saves at once (the daily quests begin again): the
// boxes are back in the ring before that save keeps it.
TEST_F(PendingBoxesKept, AStartThatSavesKeepsTheBoxesItQueuedAgain) {
  Board().GetDailyQuest(0).AddCondition();
  FillSlotsBut({});
  Boxes().QueueCar(1005, DropBoxes::kSpecialBox);
  engine::FakeClock& clock = session->GetPlatform().Clock();
  clock.Jump(24.0 * 3600.0);
  LoadPlayScene();
  ASSERT_EQ(Board().m_tSaveTime, clock.Now()) << "saved at the start";
  EXPECT_EQ(Boxes().CountPending(), 1);
  LoadPlayScene();
  EXPECT_EQ(Boxes().CountPending(), 1);
}

// Two boxes, one free slot: one falls and is saved in its slot. Whatever
// happens to the two files around that save, a restart holds the box in
// the slot or in the ring, or loses it, but never both.
TEST_F(PendingBoxesKept, ABoxInASlotIsNeverQueuedAgain) {
  enum class Around { e_Nothing, e_SaveFails, e_RingFileLagsTheSave };
  struct Case {
    Around eAround;
    int nWaiting;
    int nInSlots;
  };
  const Case cases[] = {
      {Around::e_Nothing, 1, 1},
      {Around::e_SaveFails, 2, 0},            // the older save and its ring: nothing lost
      {Around::e_RingFileLagsTheSave, 0, 1},  // a crash between the two writes
  };
  const std::string ring = PendingBoxes::FileName(GAME_MODE::e_NORMAL);
  for (const Case& c : cases) {
    StartSaved();
    FillSlotsBut({1});
    Boxes().QueueCar(1005, DropBoxes::kSpecialBox);
    Boxes().QueueCar(1006, DropBoxes::kSpecialBox);
    const engine::Bytes before = *Files().Read(ring, PendingBoxes::MAX_BYTES);
    BlockSave(c.eAround == Around::e_SaveFails);
    Run(0.35F);
    ASSERT_TRUE(Zone(1).GetBox());
    BlockSave(false);
    if (c.eAround == Around::e_RingFileLagsTheSave) {
      ASSERT_TRUE(Files().WriteAtomic(ring, before));
    }

    LoadPlayScene();
    EXPECT_EQ(Boxes().CountPending(), c.nWaiting) << static_cast<int>(c.eAround);
    EXPECT_EQ(BoxesInSlots(), c.nInSlots) << static_cast<int>(c.eAround);
  }
}

// The tutorial's saves are skipped and a restart begins it again: the boxes
// it queued go with them.
TEST_F(PendingBoxesKept, NothingQueuedDuringTheTutorialIsKept) {
  Live().SetTutorial(false);
  FillSlotsBut({});
  Boxes().QueueCar(1002, DropBoxes::kOrdinaryBox);
  EXPECT_FALSE(Files().Exists(PendingBoxes::FileName(GAME_MODE::e_NORMAL)));
  LoadPlayScene();
  EXPECT_EQ(Boxes().CountPending(), 0);

  Commands().FinishTutorial();
  Boxes().QueueCar(1002, DropBoxes::kOrdinaryBox);
  LoadPlayScene();
  EXPECT_EQ(Boxes().CountPending(), 1);
}

}  // namespace
}  // namespace game
