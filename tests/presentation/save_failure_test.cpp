#include <gtest/gtest.h>

#include "engine/headless/memory_file_store.h"
#include "engine/ui/label.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class SaveFailureTest : public BoardScene {
 protected:
  std::string Notice() { return Widget<engine::Label>("lbInstanceMsg").GetText(); }
  void SetDiskFull(bool bFull) { dynamic_cast<engine::MemoryFileStore&>(session->GetPlatform().GetFiles()).SetFull(bFull); }
};

// A full disk fails every save after the first: the player is told at the
// first, not at each, and again only after a save went through in between.
TEST_F(SaveFailureTest, TheFirstFailedSaveOfARunTellsThePlayer) {
  const std::string told = Context().GetText(5001);
  ASSERT_FALSE(told.empty());
  SetDiskFull(true);
  Context().SaveGame();
  EXPECT_EQ(Notice(), told);
  Run(3.5F);
  ASSERT_EQ(Notice(), "");
  Context().SaveGame();
  EXPECT_EQ(Notice(), "");
  SetDiskFull(false);
  Context().SaveGame();
  EXPECT_EQ(Notice(), "");
  SetDiskFull(true);
  Context().SaveGame();
  EXPECT_EQ(Notice(), told);
}

}  // namespace
}  // namespace game
