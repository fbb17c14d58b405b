/*
 * Exercises the file that holds the drop boxes still waiting in one mode's ring: a first line with
 * the raw save time as a stamp, then one line per box with car number and kind. Parse accepts a
 * text as a whole or gives nothing. WritePendingBoxes packs a ring into such a file, and
 * ReadPendingBoxes hands the boxes back only for the same mode and stamp, so both need the same
 * save time.
 */
#include "game/data/save/pending_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/memory_file_store.h"

namespace game {
namespace {

// Lines(2) gives the stamp 7 followed by two lines "1001 0", each with its line break.
std::string Lines(int nBoxes) {
  std::string text = "7\n";
  for (int i = 0; i < nBoxes; ++i) text += "1001 0\n";
  return text;
}

TEST(PendingBoxes, ReadsAWholeFileAndAnyDamageAsNoFile) {
  struct Case {
    std::string text;
    // Tells a valid file without boxes, such as "7\n", from a refused one; both have an empty list
    // here.
    bool bWhole;
    std::vector<DropBox> boxes;
  };
  const std::string full = Lines(Contents::MAX_BOX);
  const Case cases[] = {
      {"7\n1005 1\n1001 0\n", true, {{1005, 1}, {1001, 0}}},
      {"7\n", true, {}},
      {"7\n1034 1\n", true, {{1034, 1}}},  // the last car there is
      {full, true, std::vector<DropBox>(Contents::MAX_BOX, DropBox{1001, 0})},
      {full + "1001 0\n", false, {}},  // more than a ring holds
      {"7\n1005 1", false, {}},        // cut short
      {"7", false, {}},
      {"", false, {}},
      {"x\n1005 1\n", false, {}},
      {"-7\n", false, {}},
      {"7\n1000 0\n", false, {}},  // no such car
      {"7\n1035 0\n", false, {}},
      {"7\n1005 2\n", false, {}},  // no such kind
      {"7\n1005 -1\n", false, {}},
      {"7\n1005\n", false, {}},
      {"7\n1005  1\n", false, {}},
      {"7\n1005 1 1\n", false, {}},
      {"7\n1005 1\r\n", false, {}},
      {"7\n\n", false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<PendingBoxes> boxes = PendingBoxes::Parse(c.text);
    ASSERT_EQ(boxes.has_value(), c.bWhole) << c.text;
    if (boxes) {
      EXPECT_EQ(boxes->GetBoxes(), c.boxes) << c.text;
    }
  }
}

class PendingBoxFiles : public testing::Test {
 protected:
  static engine::DateTime At(const char* text) { return *engine::DateTime::Parse(text, engine::DateTimeKind::Local); }
  // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not the
  // test that called it.
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(files.WriteAtomic(name, engine::Bytes(text.begin(), text.end())));
  }

  engine::MemoryFileStore files;
  const engine::DateTime saved = At("2027-03-10T10:00:00");
  const engine::DateTime later = At("2027-03-10T10:00:01");
};

// The ring's gaps are left out and its order kept; a file belongs to its
// mode and its save alone.
TEST_F(PendingBoxFiles, GiveTheirBoxesOnlyToTheModeAndSaveTheyWereWrittenWith) {
  DropBoxRing ring{};
  ring[2] = {1005, 1};
  ring[30] = {1003, 0};
  ring[31] = {1007, 1};
  ASSERT_TRUE(WritePendingBoxes(files, GAME_MODE::e_NORMAL, saved, ring));
  const std::vector<DropBox> waiting{{1005, 1}, {1003, 0}, {1007, 1}};
  EXPECT_EQ(ReadPendingBoxes(files, GAME_MODE::e_NORMAL, saved), waiting);
  EXPECT_TRUE(ReadPendingBoxes(files, GAME_MODE::e_NORMAL, later).empty());
  EXPECT_TRUE(ReadPendingBoxes(files, GAME_MODE::e_SNOW, saved).empty());
  // The same ticks of another kind are another stamp.
  EXPECT_TRUE(ReadPendingBoxes(files, GAME_MODE::e_NORMAL,
                               *engine::DateTime::FromTicks(saved.Ticks(), engine::DateTimeKind::Utc))
                  .empty());
}

// Two saves in one tick carry the same stamp. If the first save's file stayed after the ring was
// emptied, its box would match the second save and be given out again.
TEST_F(PendingBoxFiles, AnEmptyRingLeavesNoFileThatASaveInTheSameTickCouldMatch) {
  DropBoxRing ring{};
  ring[0] = {1005, 1};
  ASSERT_TRUE(WritePendingBoxes(files, GAME_MODE::e_SNOW, saved, ring));
  ring[0] = {};
  ASSERT_TRUE(WritePendingBoxes(files, GAME_MODE::e_SNOW, saved, ring));
  EXPECT_FALSE(files.Exists(PendingBoxes::FileName(GAME_MODE::e_SNOW)));
  // With the file already gone, writing an empty ring still has to count as success.
  EXPECT_TRUE(WritePendingBoxes(files, GAME_MODE::e_SNOW, saved, ring));
}

TEST_F(PendingBoxFiles, ADamagedOrOversizedFileGivesNothing) {
  // The stamp is the raw value and not the tick count, since times with equal ticks but different
  // kinds must not match.
  const std::string stamp = std::to_string(saved.ToRaw()) + "\n";
  const std::string name = PendingBoxes::FileName(GAME_MODE::e_NORMAL);
  // The first box line is complete and only the second is cut, yet the first box must not be given
  // either.
  Write(name, stamp + "1005 1\n1005");
  EXPECT_TRUE(ReadPendingBoxes(files, GAME_MODE::e_NORMAL, saved).empty());
  Write(name, stamp + std::string(PendingBoxes::MAX_BYTES, ' '));
  EXPECT_TRUE(ReadPendingBoxes(files, GAME_MODE::e_NORMAL, saved).empty());
  // The same name and stamp with undamaged content give the box, which shows that the empty
  // results above came from the content.
  Write(name, stamp + "1005 1\n");
  EXPECT_EQ(ReadPendingBoxes(files, GAME_MODE::e_NORMAL, saved).size(), 1U);
}

}  // namespace
}  // namespace game
