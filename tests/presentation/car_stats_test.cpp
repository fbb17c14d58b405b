#include <gtest/gtest.h>

#include "game/data/tables/tables.h"
#include "game/presentation/car_stats.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// The first and the last model sit at the two ends of the bar, with the
// slowest still showing as a bar; a table of equal cars fills every bar.
TEST(CarStatScale, TheTablesEndsSpanTheBar) {
  const CarData& cars = testsupport::ShippedTables()->m_CarData;
  const CarStatScale scale(cars);
  EXPECT_FLOAT_EQ(scale.SpeedFill(cars.GetSpeed(1001)), 0.15F);
  EXPECT_FLOAT_EQ(scale.SpeedFill(cars.GetSpeed(1034)), 1.0F);
  EXPECT_GT(scale.SpeedFill(cars.GetSpeed(1010)) - scale.SpeedFill(cars.GetSpeed(1005)), 0.1F)
      << "five models apart read apart";
  EXPECT_FLOAT_EQ(scale.CornerFill(100.0F), 1.0F) << "past the table stays on the bar";

  CarInfo only;
  only.nID = 1001;
  only.fSpeed = 1.0F;
  only.fCorner = 1.0F;
  const CarStatScale flat(CarData({only}));
  EXPECT_FLOAT_EQ(flat.SpeedFill(1.0F), 1.0F);
  EXPECT_EQ(StatText(1.05F), "1.05");
}

}  // namespace
}  // namespace game
