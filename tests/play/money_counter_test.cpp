#include "game/play/money_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/ui/label.h"
#include "game/play/play_context.h"
#include "tests/play/income_fixture.h"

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

  std::unique_ptr<sim::HeadlessSession> session = testsupport::NewSession();
  PlayContext context{session->GetEngine()};
  MoneyCounter counter{context};
};

TEST_F(MoneyCounterMath, ACreditIsCountedInAboutATenthOfASecondAndNeverOvershoots) {
  const std::int64_t credits[] = {5, 1000, 20000, 1'000'000'000'000'000};
  for (std::int64_t credit : credits) {
    counter = MoneyCounter(context);
    Credit(credit);
    int frames = 0;
    while (counter.m_nProfit < credit && frames < 60) {
      counter.UpdateCounter(kStep);
      ++frames;
      ASSERT_LE(counter.m_nProfit, credit) << credit << " after " << frames << " frames";
    }
    EXPECT_EQ(counter.m_nProfit, credit);
    EXPECT_LE(frames, 7) << credit;  // 7 frames of 1/60 s: 0.117 s
    EXPECT_EQ(counter.m_nProfitSpeed, 0) << "nothing left to count";
  }
}

TEST_F(MoneyCounterMath, TheRateIsATenthOfWhatIsLeftButNeverBelowOne) {
  const std::pair<std::int64_t, double> cases[] = {{5, 1.0}, {10, 1.0}, {15, 1.5}, {1000, 100.0}};
  for (const auto& [credit, rate] : cases) {
    counter = MoneyCounter(context);
    counter.SetProfitAddSpeed(credit);
    EXPECT_EQ(counter.m_fProfitSpeed, rate) << credit;
  }
}

TEST_F(MoneyCounterMath, APaymentLowersTheCountedGoldAtTheNextStep) {
  Credit(1000);
  for (int i = 0; i < 10; ++i) counter.UpdateCounter(kStep);
  counter.m_nAddProfit -= 300;  // as a gold payment does it
  counter.UpdateCounter(kStep);
  EXPECT_EQ(counter.m_nProfit, 700);
}

TEST_F(MoneyCounterMath, RemovingMoreThanTheTargetLeavesZero) {
  counter.AddProfit(300);
  counter.RemoveProfit(500);
  EXPECT_EQ(counter.m_nAddProfit, 0);
}

TEST_F(MoneyCounterMath, GoldStopsAtTheInt64Limit) {
  Credit(kMax);
  Credit(kMax);
  EXPECT_EQ(counter.m_nAddProfit, kMax);
  EXPECT_EQ(counter.m_nProfitSpeed, kMax);
  counter.UpdateCounter(10.0F);  // a step far beyond int64
  EXPECT_EQ(counter.m_nProfit, kMax);
  EXPECT_EQ(counter.m_nProfitSpeed, 0);
  Credit(1);
  counter.UpdateCounter(kStep);
  EXPECT_EQ(counter.m_nProfit, kMax);
}

// The tables with car 1001 earning 100 a lap of 20 s: 5 a second.
std::shared_ptr<const GameTables> FivePerSecond() {
  auto tables = std::make_shared<GameTables>(*testsupport::ShippedTables());
  std::vector<CarInfo> rows = tables->m_CarData.Rows();
  rows[0].nProfit = 100;
  rows[0].fLap = 20.0F;
  tables->m_CarData = CarData(std::move(rows));
  return tables;
}

class AccountDisplay : public IncomeScene {
 protected:
  std::string Text(const char* name) { return Widget<engine::Label>(name).GetText(); }
  void MarkOnTrack(int nIndex, int nID, bool bOnTrack = true) {
    ParkingZone& zone = Active().GetParkingZone(nIndex);
    zone.SetID(nID);
    zone.SetTrackCar(bOnTrack);
  }
  std::array<int, 6> TrackAchievements() {
    std::array<int, 6> progress{};
    for (int i = 0; i < 6; ++i) progress[static_cast<std::size_t>(i)] = Active().GetAchieve(i).GetCurCondition();
    return progress;
  }
};

TEST_F(AccountDisplay, TheFirstStartCountsTheStartingGoldUpFromZero) {
  session = testsupport::NewSession();
  ASSERT_TRUE(session->GetEngine().LoadSceneNow("PlayScene"));
  Frame();
  EXPECT_EQ(Active().GetGold(), 3333) << "20000 at a tenth per 1/100 s, for 1/60 s";
  EXPECT_EQ(Text("lbGold"), "3,333");
  Run(0.1F);
  EXPECT_EQ(Active().GetGold(), 20000);
  EXPECT_EQ(Text("lbGold"), "20,000");
}

TEST_F(AccountDisplay, TheLabelsShowGoldProfitTrackAndGems) {
  Start(FivePerSecond());
  EXPECT_EQ(Text("lbGold"), "20,000");
  EXPECT_EQ(Text("lbProfit"), "0/sec");
  EXPECT_EQ(Text("lbTrackCount"), "0/2");
  EXPECT_EQ(Text("lbGem"), "25");

  LiveAccount().SetProfitRate(1.0F);
  PutOnTrack(0, 1001);
  PutOnTrack(1, 1001);
  LiveAccount().SetCash(1000);
  Run(0.25F);
  EXPECT_EQ(Text("lbProfit"), "10/sec");
  EXPECT_EQ(Text("lbTrackCount"), "2/2");
  EXPECT_EQ(Text("lbGem"), "1,025") << "the main pool and the free gems together";
  Manager().m_nTurboProfit = 2;
  Frame();
  EXPECT_EQ(Text("lbProfit"), "20/sec") << "turbo shows twice the profit";
}

TEST_F(AccountDisplay, TheCountedGoldIsTheLedgersGold) {
  Start();
  Manager().AddProfit(1000);
  Manager().SetProfitAddSpeed(1000);
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_EQ(Active().GetGold(), Manager().m_MoneyCounter.m_nProfit);
  }
  EXPECT_EQ(Active().GetGold(), 21000);
  Manager().m_MoneyCounter.m_nAddProfit -= 6000;
  Frame();
  EXPECT_EQ(Active().GetGold(), 15000);
  EXPECT_EQ(Text("lbGold"), "15,000");
}

struct AchieveCase {
  const char* name;
  std::vector<std::pair<int, int>> cars;  // slot index, car id, all on the track
  std::array<int, 6> expected;
};

TEST_F(AccountDisplay, CarsOnTheTrackRaiseTheirLevelsAchievement) {
  const AchieveCase cases[] = {
      {"two level-10 cars", {{0, 1010}, {1, 1010}}, {0, 2, 0, 0, 0, 0}},
      {"a level-8 car counts for nothing", {{0, 1008}}, {0, 0, 0, 0, 0, 0}},
      {"levels 7, 10, 15, 20, 25, 30 in order",
       {{0, 1030}, {1, 1025}, {2, 1020}, {3, 1015}, {4, 1010}, {5, 1007}},
       {1, 1, 1, 1, 1, 1}},
      {"every slot counts, also past the slot count", {{0, 1007}, {14, 1007}}, {2, 0, 0, 0, 0, 0}},
  };
  for (const AchieveCase& c : cases) {
    Start();
    for (const auto& [slot, id] : c.cars) MarkOnTrack(slot, id);
    Frame();
    EXPECT_EQ(TrackAchievements(), c.expected) << c.name;
  }
}

TEST_F(AccountDisplay, AnAchievementKeepsTheMostCarsEverOnTheTrack) {
  Start();
  MarkOnTrack(0, 1010);
  MarkOnTrack(1, 1010);
  MarkOnTrack(2, 1010, false);  // parked, not driving
  Frame();
  EXPECT_EQ(Active().GetAchieve(1).GetCurCondition(), 2);
  MarkOnTrack(1, 1010, false);
  Frame();
  EXPECT_EQ(Active().GetAchieve(1).GetCurCondition(), 2);
}

}  // namespace
}  // namespace game
