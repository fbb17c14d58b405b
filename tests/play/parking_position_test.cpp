/*
 * Checks where each slot sits for a given slot count and slot number. One test walks a table of
 * expected boards from 1 to 15 slots. The other covers the state the object carries between calls:
 * it holds a position from the start, and a request it can't place is answered with the last valid
 * one.
 */
#include "game/play/parking_position.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace game {
namespace {

using Layout = std::vector<std::pair<int, int>>;

// The authored board for every slot count; the code derives it from rules, so
// the table is the check.
const std::vector<Layout> kBoards = {
    {{-90, 160}},
    {{-90, 160}, {90, 160}},
    {{-90, 160}, {90, 160}, {-90, 30}},
    {{-90, 100}, {90, 100}, {-90, -30}, {90, -30}},
    {{-90, 160}, {90, 160}, {-90, 30}, {90, 30}, {0, -100}},
    {{-90, 160}, {90, 160}, {-90, 30}, {90, 30}, {-90, -100}, {90, -100}},
    {{-90, 220}, {90, 220}, {-90, 90}, {90, 90}, {-90, -40}, {90, -40}, {0, -170}},
    {{-90, 220}, {90, 220}, {-90, 90}, {90, 90}, {-90, -40}, {90, -40}, {-90, -170}, {90, -170}},
    {{-90, 290}, {90, 290}, {-90, 160}, {90, 160}, {-90, 30}, {90, 30}, {-90, -100}, {90, -100}, {0, -230}},
    {{-90, 290}, {90, 290}, {-90, 160}, {90, 160}, {-90, 30}, {90, 30}, {-90, -100}, {90, -100}, {-90, -230},
     {90, -230}},
    {{-150, 290}, {0, 290}, {150, 290}, {-90, 160}, {90, 160}, {-90, 30}, {90, 30}, {-90, -100}, {90, -100},
     {-90, -230}, {90, -230}},
    {{-150, 290}, {0, 290}, {150, 290}, {-150, 160}, {0, 160}, {150, 160}, {-90, 30}, {90, 30}, {-90, -100},
     {90, -100}, {-90, -230}, {90, -230}},
    {{-150, 290}, {0, 290}, {150, 290}, {-150, 160}, {0, 160}, {150, 160}, {-150, 30}, {0, 30}, {150, 30},
     {-90, -100}, {90, -100}, {-90, -230}, {90, -230}},
    {{-150, 290}, {0, 290}, {150, 290}, {-150, 160}, {0, 160}, {150, 160}, {-150, 30}, {0, 30}, {150, 30},
     {-150, -100}, {0, -100}, {150, -100}, {-90, -230}, {90, -230}},
    {{-150, 290}, {0, 290}, {150, 290}, {-150, 160}, {0, 160}, {150, 160}, {-150, 30}, {0, 30}, {150, 30},
     {-150, -100}, {0, -100}, {150, -100}, {-150, -230}, {0, -230}, {150, -230}},
};

// One object serves all 120 pairs of count and number, so a result left over from an earlier pair
// shows up as a mismatch.
TEST(ParkingPosition, MatchesTheBoardForEveryCount) {
  ParkingPosition position;
  for (int count = 1; count <= 15; ++count) {
    // Count and number start at 1, the vectors at 0: number 3 of 3 slots is kBoards[2][2], which
    // is {-90, 30}.
    const Layout& board = kBoards[static_cast<std::size_t>(count - 1)];
    for (int number = 1; number <= count; ++number) {
      const auto [x, y] = board[static_cast<std::size_t>(number - 1)];
      EXPECT_EQ(position.GetPositionX(count, number), x) << count << " slots, number " << number;
      EXPECT_EQ(position.GetPositionY(count, number), y) << count << " slots, number " << number;
    }
  }
}

TEST(ParkingPosition, StartsAtTheFirstSlotOfFourAndKeepsTheLastResult) {
  // A number outside the board answers the position kept.
  ParkingPosition position;
  // No valid request has been made yet, so this reads the initial position.
  EXPECT_EQ(position.GetPositionX(0, 1), -90);
  EXPECT_EQ(position.GetPositionY(0, 1), 100);
  // Asking for Y alone must move X too: number 5 of 5 sits at {0, -100}, and both halves are read
  // back below.
  position.GetPositionY(5, 5);
  EXPECT_EQ(position.GetPositionX(0, 1), 0);
  EXPECT_EQ(position.GetPositionY(0, 1), -100);
  // Outside the board nothing is computed: the last position stands.
  for (auto [count, number] : {std::pair{0, 1}, std::pair{16, 1}, std::pair{4, 5}, std::pair{4, 0}}) {
    // The pairs are a count on either side of 1 to 15, then a number on either side of 1 to 4.
    EXPECT_EQ(position.GetPositionX(count, number), 0);
    EXPECT_EQ(position.GetPositionY(count, number), -100);
  }
}

}  // namespace
}  // namespace game
