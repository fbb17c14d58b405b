#include "game/play/goal_profit_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class GoalProfitTest : public PlayScene {
 protected:
  // A car on the track that has just crossed the goal.
  void CrossGoal() {
    if (m_car == nullptr) {
      m_car = PutOnTrack(0, 1001);
      Frame();
    }
    m_car->OnTriggerEnter(Object("Cube_Goal"));
  }

  engine::GameObject* Marker() { return Find("objGoalProfit"); }
  engine::GameObject* Coin() { return Find("CoinDrop"); }
  const engine::Label& Amount() { return Widget<engine::Label>("objGoalProfit/lbProfit"); }
  bool Showing() {
    const bool icon = Widget<engine::Sprite>("objGoalProfit/sprCoin").IsEnabled();
    EXPECT_EQ(icon, Amount().IsEnabled()) << "the icon and the amount show together";
    return Amount().IsEnabled();
  }
  float Height() { return Object("objGoalProfit").GetLocalPosition().y; }

  CarManager* m_car = nullptr;
};

TEST_F(GoalProfitTest, TheMarkerShowsTheLapForOneSecondWhileItRises) {
  StartSettled();
  m_car = PutOnTrack(0, 1001);
  Frame();
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(Object("CoinDrop").IsActiveSelf());

  CrossGoal();
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Amount().GetText(), "30");
  EXPECT_TRUE(Object("CoinDrop").IsActiveSelf());
  EXPECT_EQ(Object("objGoalProfit").GetLocalPosition(), glm::vec3(310.0F, 0.0F, 0.0F));

  Run(0.5F);
  EXPECT_NEAR(Height(), 50.0F, 0.5F);
  Run(0.45F);
  EXPECT_TRUE(Showing());
  Run(0.1F);
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(Object("CoinDrop").IsActiveSelf());
  const float stopped = Height();
  Run(0.5F);
  EXPECT_EQ(Height(), stopped) << "a hidden marker stays put";
}

TEST_F(GoalProfitTest, ASecondGoalWithinTheSecondRestartsItWithTheNewAmount) {
  StartSettled();
  CrossGoal();
  Run(0.5F);
  Board().GetCar(0).SetProfit(1234);
  CrossGoal();
  EXPECT_EQ(Amount().GetText(), "1,234");
  EXPECT_EQ(Height(), 0.0F);
  Run(0.8F);
  EXPECT_TRUE(Showing()) << "1.3 s after the first goal, 0.8 s after the second";
  Run(0.3F);
  EXPECT_FALSE(Showing());
}

TEST_F(GoalProfitTest, MarkerAndCoinGoAboutTwoSecondsAfterTheirCar) {
  StartSettled();
  CrossGoal();
  Run(5.0F);
  ASSERT_NE(Marker(), nullptr) << "the car still runs";
  ASSERT_NE(Coin(), nullptr);

  Manager().GetRaceTrack().DestroyRaceCar(0);
  Frame();
  ASSERT_EQ(Find("Car_01"), nullptr);
  // One check period, and the frame in which the period is exceeded.
  Run(GoalProfitManager::CHECK_CAR_TIME + 2.0F * kFrame);
  EXPECT_EQ(Marker(), nullptr);
  EXPECT_EQ(Coin(), nullptr);
}

}  // namespace
}  // namespace game
