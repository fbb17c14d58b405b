/*
 * Checks the record types on their own, without a ledger or tables. Counters and car ids must stop
 * at their limit instead of passing it or overflowing, and clearing a parking slot must reset some
 * fields and leave others.
 */
#include "game/data/account/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace game {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

struct ConditionCase {
  std::int32_t cur;
  std::int32_t condition;
  std::int32_t after;
  bool done;
};

template <class Quest>
void CheckAddCondition() {
  // A step from 2 of 3 gives 3 and is done; another step leaves it at 3. A target of 0 counts as
  // done with no progress.
  const ConditionCase cases[] = {
      {0, 3, 1, false}, {2, 3, 3, true}, {3, 3, 3, true}, {0, 0, 0, true}, {kIntMax, kIntMax, kIntMax, true}};
  for (const ConditionCase& c : cases) {
    Quest quest;
    quest.SetCondition(c.condition);
    quest.SetCurCondition(c.cur);
    quest.AddCondition();
    EXPECT_EQ(quest.GetCurCondition(), c.after) << c.cur << " of " << c.condition;
    EXPECT_EQ(quest.IsCondition(), c.done) << c.cur << " of " << c.condition;
  }
}

TEST(QuestRecords, ProgressStopsAtTheCondition) {
  CheckAddCondition<Achieve>();
  CheckAddCondition<DailyQuest>();
}

TEST(ParkingZoneRecord, ClearZoneEmptiesTheSlotButKeepsTheBoxContents) {
  ParkingZone zone;
  zone.SetID(1005);
  zone.SetTrackCar(true);
  zone.SetBox(true);
  zone.SetBoxID(1003);
  zone.SetBoxType(2);
  zone.ClearZone();
  EXPECT_EQ(zone.GetID(), 0);
  EXPECT_FALSE(zone.GetBox());
  EXPECT_FALSE(zone.GetTrackCar());
  // The box id and type outlive the box flag, so a nonzero box id does not show that a box is
  // there.
  EXPECT_EQ(zone.GetBoxID(), 1003);
  EXPECT_EQ(zone.GetBoxType(), 2);
}

TEST(ParkingZoneRecord, LevelUpNeverPassesTheLastCar) {
  // An id already above 1034 is pulled back to it, and the largest int must get there without
  // overflowing on the added 1.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1001, 1002}, {1033, 1034}, {1034, 1034}, {kIntMax, 1034}};
  for (const auto& [before, after] : cases) {
    ParkingZone zone;
    zone.SetID(before);
    zone.LevelUp();
    EXPECT_EQ(zone.GetID(), after) << before;
  }
}

TEST(CarsRecord, BuyCountStopsAtTheIntLimit) {
  Cars car;
  car.AddBuyCount();
  EXPECT_EQ(car.GetBuyCount(), 1);
  // Set directly, since reaching the limit by single steps would take over two billion calls.
  car.m_nBuyCount = kIntMax;
  car.AddBuyCount();
  EXPECT_EQ(car.GetBuyCount(), kIntMax);
}

}  // namespace
}  // namespace game
