// The calendar day of the daily quests, and what a reset takes back.

#include "game/quests/daily_reset.h"

#include <gtest/gtest.h>

#include "game/data/account/account.h"
#include "tests/support/game_session.h"

namespace game {
namespace {

// The text has to parse, as the result is dereferenced without a check.
engine::DateTime At(const char* text, engine::DateTimeKind kind = engine::DateTimeKind::Local) {
  return *engine::DateTime::Parse(text, kind);
}

// Dates are compared, not elapsed time. From 23:59:59 to 00:00:00 is one second and a new day,
// while 00:00:01 to 23:59:59 is almost a full day and not one. The default DateTime lies before
// any real date, so an account that was never reset is due at once. A date earlier than the last
// reset is never new.
TEST(DailyResetDay, OnlyALaterCalendarDayIsANewOne) {
  struct Case {
    const char* name;
    engine::DateTime last;
    engine::DateTime now;
    bool expected;
  };
  const Case cases[] = {
      {"never reset", engine::DateTime(), At("2026-03-02T09:00:00"), true},
      {"later the same day", At("2026-03-02T00:00:01"), At("2026-03-02T23:59:59"), false},
      {"just past midnight", At("2026-03-02T23:59:59"), At("2026-03-03T00:00:00"), true},
      {"a month on, earlier in its day", At("2026-03-31T22:00:00"), At("2026-04-01T01:00:00"), true},
      {"a new year", At("2026-12-31T12:00:00"), At("2027-01-01T12:00:00"), true},
      {"the clock set back a day", At("2026-03-03T08:00:00"), At("2026-03-02T20:00:00"), false},
      {"the clock set back a year", At("2027-03-03T08:00:00"), At("2026-03-03T09:00:00"), false},
      {"another kind, the same date", At("2026-03-02T08:00:00", engine::DateTimeKind::Utc), At("2026-03-02T10:00:00"),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNewQuestDay(c.last, c.now), c.expected) << c.name;
}

class DailyReset : public testing::Test {
 protected:
  DailyReset() : account(Account::Create(*testsupport::ShippedTables(), 10)) {}
  // The ledger of one entry in m_GameMode. The account is itself a ledger besides these, which the
  // loop below reaches as index -1.
  Ledger& Mode(int nIndex) { return *(*account.m_GameMode)[static_cast<std::size_t>(nIndex)]; }
  Account account;
};

TEST_F(DailyReset, EveryLedgerStartsAgainAndTheDayIsKept) {
  const engine::DateTime today = At("2026-03-03T07:30:00");
  // Quest 1 gets progress and a claim, the others progress alone, so both fields are seen to be
  // cleared.
  for (Ledger* ledger : {static_cast<Ledger*>(&account), &Mode(1), &Mode(19)}) {
    ledger->GetDailyQuest(0).SetCurCondition(12);
    ledger->GetDailyQuest(1).SetCurCondition(5);
    ledger->GetDailyQuest(1).SetAcquired(true);
    ledger->GetDailyQuest(2).SetCurCondition(3);
  }
  account.GetAchieve(0).SetCurCondition(3);
  account.GetAchieve(0).SetAcquired(true);

  EXPECT_TRUE(ResetDailyQuests(account, today));
  EXPECT_EQ(account.m_tQuestDate, today);
  // Sweeps every ledger, also those left untouched, so a reset that skipped one or spoiled a fresh
  // one would fail.
  for (int mode = -1; mode < Contents::MAX_GAMEMODE; ++mode) {
    const Ledger& ledger = mode < 0 ? static_cast<Ledger&>(account) : Mode(mode);
    for (int i = 0; i < Contents::MAX_DAYQUEST; ++i) {
      EXPECT_EQ(ledger.GetDailyQuest(i).GetCurCondition(), 0) << "mode " << mode << " quest " << i;
      EXPECT_FALSE(ledger.GetDailyQuest(i).GetAcquired()) << "mode " << mode << " quest " << i;
    }
  }
  EXPECT_EQ(account.GetAchieve(0).GetCurCondition(), 3) << "achievements are for good";
  EXPECT_TRUE(account.GetAchieve(0).GetAcquired());
  EXPECT_EQ(account.GetDailyQuest(0).GetCondition(), 30) << "the targets stay";
}

// The result tells whether anything was cleared, not whether the day changed. The second call
// finds no progress anywhere, only one claimed quest in mode 7, and that is enough for true.
TEST_F(DailyReset, QuestsThatStoodFreshLoseNothing) {
  EXPECT_FALSE(ResetDailyQuests(account, At("2026-03-03T07:30:00")));
  Mode(7).GetDailyQuest(2).SetAcquired(true);
  EXPECT_TRUE(ResetDailyQuests(account, At("2026-03-04T07:30:00"))) << "a claim in one mode is something to lose";
}

}  // namespace
}  // namespace game
