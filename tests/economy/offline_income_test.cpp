/*
 * Checks the income earned while the game was away, first as plain arithmetic and then through the
 * panel. DetectOfflineIncome turns two times and a profit per second into whole seconds and a
 * decision to show the offer; GetOfflineOffer turns those seconds into gold. The panel tests send
 * pause and focus events around a clock jump, then take the offer by command. Time away adds up
 * while an offer is open, and a latest time kept in its own file stops a clock set back from
 * earning the same hours twice.
 */
#include "game/economy/offline_income.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/data/save/latest_time.h"
#include "game/play/gold_arithmetic.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

// The text must be a valid date and time, as the parsed value is dereferenced directly.
engine::DateTime At(const char* text) {
  return *engine::DateTime::Parse(text, engine::DateTimeKind::Local);
}

struct Case {
  const char* saved;
  const char* now;
  std::int64_t profit;
  int seconds;
  bool show;
};

// Both limits are strict: 20 seconds is too short even at a million a second, and 10 x 100 = 1000
// gold is too little while 10 x 101 = 1010 is enough. The last row needs a product that saturates,
// since the largest profit times 86400 does not fit in 64 bits.
TEST(OfflineDetection, NeedsMoreThanTwentySecondsAndMoreThanAThousandGold) {
  const Case cases[] = {
      {"2026-01-01T10:00:00", "2026-01-01T10:00:21", 50, 21, true},     // 1050 > 1000
      {"2026-01-01T10:00:00", "2026-01-01T10:00:20", 1'000'000, 20, false},
      {"2026-01-01T10:00:00", "2026-01-01T10:01:40", 10, 100, false},   // exactly 1000
      {"2026-01-01T10:00:00", "2026-01-01T10:01:41", 10, 101, true},
      {"2026-01-01T10:00:00", "2026-01-01T11:00:00", 0, 3600, false},
      {"2026-01-01T10:00:00", "2026-01-01T09:00:00", 500, -3600, false},  // clock set back
      {"2026-01-01T10:00:00", "2026-01-02T10:00:00", std::numeric_limits<std::int64_t>::max(), 86400, true},
  };
  for (const Case& c : cases) {
    const OfflineResult result = DetectOfflineIncome(At(c.saved), At(c.now), c.profit);
    EXPECT_EQ(result.nSeconds, c.seconds) << c.saved << " -> " << c.now;
    EXPECT_EQ(result.nProfit, c.profit);
    EXPECT_EQ(result.bShow, c.show) << c.saved << " -> " << c.now << " at " << c.profit;
  }
}

// A default DateTime stands for no save at all. The span from it does not fit in an int, so it
// stops at the largest one, about 68 years, and even 1 gold a second then passes the limit.
TEST(OfflineDetection, NeverSavedSaturatesTheSeconds) {
  const OfflineResult result = DetectOfflineIncome(engine::DateTime(), At("2026-01-01T10:00:00"), 1);
  EXPECT_EQ(result.nSeconds, std::numeric_limits<int>::max());
  EXPECT_TRUE(result.bShow);
}

TEST(OfflineDetection, TruncatesPartSeconds) {
  const auto saved = At("2026-01-01T10:00:00");
  // One tick short of 22 seconds, which must count as 21.
  const OfflineResult result = DetectOfflineIncome(saved, saved.AddTicks(219'999'999), 100);
  EXPECT_EQ(result.nSeconds, 21);
}

// The amount is 0.9 x rate x profit then x seconds, truncated: 48 x 21 = 1008 gives 907. The cap
// uses the profit now over 72,000 seconds, so 10 a second gives 648,000 at most, and a profit now
// of 0 pays nothing however long the absence.
TEST(OfflineOffer, NinetyPerCentOfTheIncomeAwayAtMostTwentyHoursOfTheProfitNow) {
  struct OfferCase {
    float fRate;
    std::int64_t nProfitThen;
    int nSeconds;
    std::int64_t nProfitNow;
    std::int64_t nAmount;
    bool bCapped;
  };
  constexpr int kMaxSeconds = std::numeric_limits<int>::max();
  const OfferCase cases[] = {
      {1.0F, 48, 21, 48, 907, false},
      {1.0F, 10, 108'000, 10, 648'000, true},     // 30 hours: the 20-hour cap
      {1.1F, 10, 108'000, 10, 712'800, true},     // the best multiplier: 0.99
      {1.0F, 10, 3600, 10, 32'399, false},        // the factor is single precision
      {1.0F, 10, 108'000, 0, 0, true},            // every car called back since
      {1.0F, 10, -86'400, 10, 0, false},          // a clock set back
      {1.0F, 0, 86'400, 10, 0, false},
      {1.0F, 10, 0, 10, 0, false},
  };
  for (const OfferCase& c : cases) {
    const OfflineOffer offer = GetOfflineOffer(c.fRate, c.nProfitThen, c.nSeconds, c.nProfitNow);
    EXPECT_EQ(offer.nAmount, c.nAmount) << c.nProfitThen << " x " << c.nSeconds << " at " << c.fRate;
    EXPECT_EQ(offer.bCapped, c.bCapped) << c.nProfitThen << " x " << c.nSeconds;
  }
  // The largest figures saturate on the way rather than wrap to a debt.
  const OfflineOffer top = GetOfflineOffer(1.1F, kMaxGold, kMaxSeconds, kMaxGold);
  EXPECT_GT(top.nAmount, kMaxGold / 2);
  // Doubling an amount already above half of kMaxGold must not come out smaller than the amount
  // itself.
  EXPECT_GE(SaturatingMul(top.nAmount, 2), top.nAmount);
}

// Hours are not padded and do not roll over into days, so 108,000 seconds reads 30:00:00. A
// negative time reads as zero.
TEST(OfflineOffer, TheTimeAwayReadsHoursMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "0:00:00"},        {21, "0:00:21"},
                                               {3661, "1:01:01"},     {108'000, "30:00:00"},
                                               {-5, "0:00:00"},       {std::numeric_limits<int>::max(), "596523:14:07"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatTimeAway(seconds), text) << seconds;
}

// A car of 43 gold a second on the track; the window goes away and comes
// back as a phone's pause and focus do.
class OfflinePanelTest : public BoardScene {
 protected:
  void SetUp() override {
    BoardScene::SetUp();
    PutOnTrack(0, 1005);
    Run(0.5F);
  }
  // The pause is delivered before the clock jumps, so the departure is recorded at the old time;
  // the return events are delivered after it. A negative jump plays a clock set back. The last
  // frame lets the panel react.
  void Away(double fSeconds) {
    Engine().PostPause(true);
    Engine().DeliverEvents();
    session->GetPlatform().Clock().Jump(fSeconds);
    Engine().PostPause(false);
    Engine().PostFocus(true);
    Engine().DeliverEvents();
    Frame();
  }
  OfflineIncome& Offline() { return Manager().GetOfflineIncome(); }
};

TEST_F(OfflinePanelTest, TimeAwayWhileTheOfferIsOpenAddsToIt) {
  EXPECT_FALSE(Commands().TakeOffline(false).IsDone());  // nothing offered yet
  // 30 seconds at 43 gold is 1290, past both limits, so the panel opens.
  Away(30.0);
  ASSERT_TRUE(Offline().IsPanelOpen());
  EXPECT_EQ(Offline().GetOfflineTime(), 30);
  Away(40.0);
  EXPECT_TRUE(Offline().IsPanelOpen());
  EXPECT_EQ(Offline().GetOfflineTime(), 70);
  const std::int64_t before = Target();
  EXPECT_TRUE(Commands().TakeOffline(false).IsDone());
  // In single precision 0.9 lies just below its decimal value, so the product falls just short of
  // 2709 and truncation leaves 2708.
  EXPECT_EQ(Target() - before, 2708);  // 0.9 x 43 x 70, truncated
  EXPECT_FALSE(Offline().IsPanelOpen());
  EXPECT_TRUE(Saved());
}

TEST_F(OfflinePanelTest, AClockSetBackAndForwardAgainPaysNoHourTwice) {
  Away(-86'400.0);
  EXPECT_FALSE(Offline().IsOffered());
  Away(86'400.0 + 30.0);  // the day back and 30 s: only the 30 s count
  ASSERT_TRUE(Offline().IsPanelOpen());
  EXPECT_EQ(Offline().GetOfflineTime(), 30);
  // Taking the offer closes it, so these 30 seconds are not added to the absence that follows.
  EXPECT_TRUE(Commands().TakeOffline(false).IsDone());

  // Without the latest time beside the save, the day would count again.
  Away(-86'400.0);
  // The file has to go while the clock is set back, between the two jumps. Without it the return
  // is measured from the earlier time, and the whole day counts.
  session->GetPlatform().GetFiles().Remove(LatestTimes::FILE);
  Away(86'400.0 + 30.0);
  EXPECT_GT(Offline().GetOfflineTime(), 86'400);
}

}  // namespace
}  // namespace game
