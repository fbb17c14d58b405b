/*
 * Tests the money counter alone, with hand-fed time steps, and then inside the play scene through
 * its labels and the saved file. Two amounts run side by side: the balance, which takes a credit
 * or payment at once and is what the ledger holds, and the counted gold, which climbs towards it
 * at a rate set by the credit. A credit therefore needs both AddProfit and SetProfitAddSpeed, and
 * the shown figure moves when UpdateCounter runs.
 */
#include "game/play/money_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/ui/label.h"
#include "game/context/play_context.h"
#include "game/data/save/save_binding.h"
#include "game/data/thousand_comma.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr float kStep = 1.0F / 60.0F;

// The counter on its own: its arithmetic needs no scene.
class MoneyCounterMath : public testing::Test {
 protected:
  void Credit(std::int64_t nGold) {
    counter.AddProfit(nGold);
    counter.SetProfitAddSpeed(nGold);
  }

  // The order of these members matters: the context is built from the session and the counter from
  // the context, and they are destroyed in reverse.
  std::unique_ptr<sim::HeadlessSession> session = testsupport::NewSession();
  PlayContext context{session->GetEngine(), session->GetRegistry()};
  MoneyCounter counter{context};
};

TEST_F(MoneyCounterMath, ACreditIsCountedInAboutATenthOfASecondAndNeverOvershoots) {
  const std::int64_t credits[] = {5, 1000, 20000, 1'000'000'000'000'000};
  for (std::int64_t credit : credits) {
    counter = MoneyCounter(context);
    Credit(credit);
    int frames = 0;
    // The cap of 60 frames ends the loop for a counter that stalls short of the credit.
    while (counter.GetCountedGold() < credit && frames < 60) {
      counter.UpdateCounter(kStep);
      ++frames;
      ASSERT_LE(counter.GetCountedGold(), credit) << credit << " after " << frames << " frames";
    }
    EXPECT_EQ(counter.GetCountedGold(), credit);
    // The rate is a tenth of the credit per 1/100 s, so a frame of 1/60 s covers a sixth: 1000
    // goes up by about 167 a frame and is done in six, with the seventh left for rounding.
    EXPECT_LE(frames, 7) << credit;  // 7 frames of 1/60 s: 0.117 s
    EXPECT_EQ(counter.GetGoldToCount(), 0) << "nothing left to count";
  }
}

TEST_F(MoneyCounterMath, TheRateIsATenthOfWhatIsLeftButNeverBelowOne) {
  // A tenth of 5 is 0.5 and is raised to 1, 10 lands exactly on that floor, and 15 is the first
  // case here above it.
  const std::pair<std::int64_t, double> cases[] = {{5, 1.0}, {10, 1.0}, {15, 1.5}, {1000, 100.0}};
  for (const auto& [credit, rate] : cases) {
    counter = MoneyCounter(context);
    counter.SetProfitAddSpeed(credit);
    EXPECT_EQ(counter.GetCountingRate(), rate) << credit;
  }
}

TEST_F(MoneyCounterMath, APaymentLowersTheCountedGoldAtTheNextStep) {
  Credit(1000);
  // Ten frames are more than the 1000 needs, so the payment meets a finished count and the shown
  // gold drops to 700 in one step instead of counting down.
  for (int i = 0; i < 10; ++i) counter.UpdateCounter(kStep);
  counter.RemoveProfit(300);  // as a gold payment does it
  counter.UpdateCounter(kStep);
  EXPECT_EQ(counter.GetCountedGold(), 700);
}

TEST_F(MoneyCounterMath, RemovingMoreThanTheTargetLeavesZero) {
  counter.AddProfit(300);
  counter.RemoveProfit(500);
  EXPECT_EQ(counter.GetBalance(), 0);
}

TEST_F(MoneyCounterMath, GoldStopsAtTheInt64Limit) {
  Credit(kMax);
  // The second credit would overflow both the balance and the amount left to count, and each must
  // stop at the limit.
  Credit(kMax);
  EXPECT_EQ(counter.GetBalance(), kMax);
  EXPECT_EQ(counter.GetGoldToCount(), kMax);
  // The rate is a tenth of the limit per 1/100 s, and ten seconds hold 1000 of those, so the step
  // comes to 100 times what fits.
  counter.UpdateCounter(10.0F);  // a step far beyond int64
  EXPECT_EQ(counter.GetCountedGold(), kMax);
  EXPECT_EQ(counter.GetGoldToCount(), 0);
  Credit(1);
  counter.UpdateCounter(kStep);
  EXPECT_EQ(counter.GetCountedGold(), kMax);
}

// The tables with car 1001 earning 100 a lap of 20 s: 5 a second.
std::shared_ptr<const GameTables> FivePerSecond() {
  // Works on a copy, so the shipped tables that other tests read keep their own figures.
  auto tables = std::make_shared<GameTables>(*testsupport::ShippedTables());
  std::vector<CarInfo> rows = tables->m_CarData.Rows();
  rows[0].nProfit = 100;
  rows[0].fLap = 20.0F;
  tables->m_CarData = CarData(std::move(rows));
  return tables;
}

class AccountDisplay : public PlayScene {
 protected:
  std::string Text(const char* name) { return Widget<engine::Label>(name).GetText(); }
};

TEST_F(AccountDisplay, TheFirstStartCountsTheStartingGoldUpFromZero) {
  StartGame();
  Frame();
  EXPECT_EQ(Text("lbGold"), "3,333") << "20000 at a tenth per 1/100 s, for 1/60 s";
  EXPECT_EQ(Board().GetGold(), 20000) << "the ledger holds all of it at once";
  Run(0.1F);
  EXPECT_EQ(Text("lbGold"), "20,000");
}

TEST_F(AccountDisplay, TheLabelsShowGoldProfitTrackAndGems) {
  StartSettled(FivePerSecond());
  EXPECT_EQ(Text("lbGold"), "20,000");
  EXPECT_EQ(Text("lbProfit"), "0/sec");
  EXPECT_EQ(Text("lbTrackCount"), "0/2");
  EXPECT_EQ(Text("lbGem"), "25");

  // With the profit rate at 1, two cars at 5 a second show as 10.
  Live().SetProfitRate(1.0F);
  PutOnTrack(0, 1001);
  PutOnTrack(1, 1001);
  Live().SetCash(1000);
  Run(0.25F);
  EXPECT_EQ(Text("lbProfit"), "10/sec");
  EXPECT_EQ(Text("lbTrackCount"), "2/2");
  EXPECT_EQ(Text("lbGem"), "1,025") << "the main pool and the free gems together";
  ASSERT_TRUE(Commands().FillTurbo(60.0F).IsDone());
  Frame();  // the account display runs before the turbo step
  Frame();
  EXPECT_EQ(Text("lbProfit"), "20/sec") << "turbo shows twice the profit";
  ASSERT_TRUE(Commands().FillTurbo(0.0F).IsDone());
  Frame();
  Frame();
  EXPECT_EQ(Text("lbProfit"), "10/sec") << "and the profit itself once it ends";
}

// The ledger, and so every save, holds the whole balance at once; only the
// shown gold counts up to it.
TEST_F(AccountDisplay, TheLedgerHoldsTheBalanceWhileTheShownGoldCountsUp) {
  StartSettled();
  Money().Credit(1000);
  EXPECT_EQ(Board().GetGold(), 21000) << "before any frame has counted";
  Frame();
  // One frame counts about a sixth of the 1000, so the label is still near 20,166 while the ledger
  // has 21,000.
  EXPECT_LT(Money().GetCountedGold(), 21000);
  EXPECT_EQ(Text("lbGold"), GetThousandCommaText(Money().GetCountedGold()));
  EXPECT_EQ(Board().GetGold(), 21000);
  Run(0.2F);
  EXPECT_EQ(Text("lbGold"), "21,000");
  Money().RemoveProfit(6000);
  EXPECT_EQ(Board().GetGold(), 15000);
  Frame();
  EXPECT_EQ(Text("lbGold"), "15,000");
}

// A pause in the first frames of a start, while the saved gold still counts
// up on the screen, saves all of it, however often it happens.
TEST_F(AccountDisplay, QuickStartsInARowKeepEveryGold) {
  StartSettled();
  Money().Credit(1'000'000);
  // With the tutorial done no starting gold is granted, so the total can come from the file alone.
  Live().SetTutorial(true);
  Context().SaveGame();
  for (int start = 0; start < 8; ++start) {
    ASSERT_TRUE(Engine().LoadSceneNow("PlayScene"));
    // After a single frame about a sixth of the gold is shown. A save of the shown figure would
    // cut 1,020,000 to some 170,000 at the first pause and shrink it again at the next.
    Frame();
    Engine().PostPause(true);
    Engine().DeliverEvents();
  }
  const auto saved = DeserializeAccount(*session->GetPlatform().GetFiles().Read(Save::FILE, Save::MAX_BYTES));
  ASSERT_TRUE(saved) << saved.GetError().Describe();
  EXPECT_EQ(ActiveLedger(saved.GetValue()).GetGold(), 1'020'000);
}

}  // namespace
}  // namespace game
