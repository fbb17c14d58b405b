/*
 * Checks the rules behind the seasonal events without a scene: the Christmas window by date, the
 * gems by car level, and the joined flags that tie each event to one field of the account.
 */
#include "game/modes/seasonal_events.h"

#include <gtest/gtest.h>

#include "engine/time/date_time.h"
#include "game/data/account/account.h"

namespace game {
namespace {

// Noon unless a case needs the edge of a day.
engine::DateTime Local(int year, int month, int day, int hour = 12) {
  return *engine::DateTime::FromCivil({year, month, day, hour, 0, 0, 0}, engine::DateTimeKind::Local);
}

TEST(ChristmasWindow, OpensOnTheFirstOfDecemberAndClosesAfterTheLastOfJanuary) {
  struct Case {
    int month, day, hour;
    bool open;
  };
  // Each end is tried to the hour: 11/30 at 23 is closed and 12/1 at 0 open, 1/31 at 23 open and
  // 2/1 at 0 closed.
  const Case cases[] = {{11, 30, 23, false}, {12, 1, 0, true},  {12, 24, 12, true}, {12, 31, 23, true},
                        {1, 1, 0, true},     {1, 31, 23, true}, {2, 1, 0, false},   {7, 15, 12, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsChristmasWindow(Local(2026, c.month, c.day, c.hour)), c.open) << c.month << "/" << c.day;
  }
  EXPECT_TRUE(IsChristmasWindow(Local(2028, 1, 31))) << "a leap year changes nothing";
}

TEST(EventRewardGems, PaysByTheHighestCarLevelOfTheEventsCarPark) {
  // Pairs of level and gems at both ends of the steps: 15 still pays 10, 16 pays 20.
  const int levels[][2] = {{0, 0},   {1, 0},   {9, 0},   {10, 5},  {12, 5},  {13, 10},  {15, 10}, {16, 20},
                           {20, 20}, {21, 30}, {25, 30}, {26, 50}, {33, 50}, {34, 100}, {99, 100}};
  for (const auto& [level, gems] : levels) EXPECT_EQ(EventRewardGems(level), gems) << "car level " << level;
}

TEST(SeasonalEvents, EachEventHasItsOwnFlagAndNoOtherModeIsAnEvent) {
  Account account;
  for (const SeasonalEvent& event : SeasonalEvents()) {
    account.*(event.pJoined) = true;
    for (const SeasonalEvent& other : SeasonalEvents()) {
      EXPECT_EQ(HasJoinedEvent(account, other.eMode), other.eMode == event.eMode);
    }
    // Without this, flags of earlier rounds would answer for the other events.
    ClearEventFlags(account);
  }
  // A joined event must not make modes that are no events look joined.
  account.m_bChristmas = true;
  for (GAME_MODE eMode : {GAME_MODE::e_NORMAL, GAME_MODE::e_NIGHT, GAME_MODE::e_SNOW, GAME_MODE::e_MAX}) {
    EXPECT_EQ(FindSeasonalEvent(eMode), nullptr);
    EXPECT_FALSE(HasJoinedEvent(account, eMode));
  }
  account.m_bSpringEvent = account.m_bSummerEvent = account.m_bHalloWeenEvent = true;
  ClearEventFlags(account);
  EXPECT_FALSE(account.m_bChristmas || account.m_bSpringEvent || account.m_bSummerEvent || account.m_bHalloWeenEvent);
}

}  // namespace
}  // namespace game
