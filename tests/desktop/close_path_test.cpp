#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/desktop/platform/close_path.h"
#include "engine/files/file_store.h"
#include "game/data/save/save_file.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// A window closed with a car in the finger: the close is the phone's pause,
// which saves a finished tutorial's game; the file then loads with the car
// where it was parked.
class ClosePathTest : public PlayScene {
 protected:
  void SetUp() override {
    // A folder of each test's own: CTest runs the tests side by side.
    folder = std::filesystem::temp_directory_path() /
             (std::string("quorvane-close-path-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    sim::HeadlessSession::Options options;
    options.dataDir = folder;
    session = testsupport::NewSession(std::move(options));
    ASSERT_TRUE(session->GetEngine().LoadSceneNow("PlayScene"));
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  LoadOutcome Reload() {
    engine::DiskFileStore files(folder);
    return LoadGameData(files, Engine().GetClock().Now());
  }

  std::filesystem::path folder;
};

TEST_F(ClosePathTest, ClosingMidDragLeavesASaveThatLoads) {
  Live().SetTutorial(true);
  Park({{0, 1004}, {1, 1004}});
  Press(Slot(0));
  Frame();
  MoveTo(PixelAt({0.0F, 0.0F}));
  desktop::RunClosePath(Engine());
  const LoadOutcome loaded = Reload();
  ASSERT_NE(loaded.account, nullptr);
  EXPECT_EQ(ActiveLedger(*loaded.account).GetParkingZone(0).GetID(), 1004);
  EXPECT_EQ(ActiveLedger(*loaded.account).GetParkingZone(1).GetID(), 1004);
}

TEST_F(ClosePathTest, ClosingInTheTutorialKeepsTheLastSave) {
  Park({{0, 1002}});
  Press(Slot(0));
  desktop::RunClosePath(Engine());
  const LoadOutcome loaded = Reload();
  ASSERT_NE(loaded.account, nullptr);  // the first start's save
  EXPECT_EQ(ActiveLedger(*loaded.account).GetParkingZone(0).GetID(), 0);
}

}  // namespace
}  // namespace game
