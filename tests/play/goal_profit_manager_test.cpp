/*
 * Checks what the player sees when a car crosses the goal: a marker with the amount rising over
 * the car, a coin drop, and coins flying to the gold counter. Crossings are triggered by hand
 * through CrossGoal, so the clock of each effect starts at a known moment, and the tests then run
 * time and look again. The last test removes the car and expects its marker and coin drop to
 * follow.
 */
#include "game/play/goal_profit_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/widget_builders.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class GoalProfitTest : public PlayScene {
 protected:
  // A car on the track that has just crossed the goal.
  void CrossGoal() {
    // The car is made on the first call and reused later, so a second crossing comes from the same
    // car, wherever it has driven by then.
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
  // Measured from m_fStart, which a test has to set after the crossing, since the car's place at
  // that moment decides where the rise begins.
  float Height() { return Object("objGoalProfit").GetLocalPosition().y - m_fStart; }
  // Where the car shows on the interface now.
  glm::vec2 CarPoint() {
    const glm::vec3 at(m_car->GetGameObject().WorldMatrix()[3]);
    const auto point = GoalProfitManager::InterfacePointOf(Scene(), at);
    EXPECT_TRUE(point.has_value()) << "the game camera sees the course";
    // After a failed expectation the point falls back to the origin, so the empty optional is not
    // read.
    return point.value_or(glm::vec2(0.0F));
  }
  glm::vec2 CoinPoint(std::size_t i) {
    return Widget<engine::Sprite>("objGoalProfit/" + IndexedName("sprFlyingCoin", i)).WorldRect().Centre();
  }
  bool CoinShown(std::size_t i) {
    return Widget<engine::Sprite>("objGoalProfit/" + IndexedName("sprFlyingCoin", i)).IsEnabled();
  }
  glm::vec2 Counter() { return Widget<engine::Sprite>("objTopUI/sprGoldIcon").WorldRect().Centre(); }

  float m_fStart = 0.0F;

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
  EXPECT_EQ(Amount().GetText(), "+30");
  EXPECT_TRUE(Object("CoinDrop").IsActiveSelf());
  const glm::vec2 over = CarPoint() + glm::vec2(0.0F, 50.0F);
  EXPECT_EQ(glm::vec2(Object("objGoalProfit").GetLocalPosition()), over) << "over the car that earned it";
  m_fStart = over.y;

  Run(0.5F);
  // The marker rises by 100 units a second, so half a second gives 50.
  EXPECT_NEAR(Height(), 50.0F, 0.5F);
  Run(0.45F);
  // Still shown 0.95 s after the crossing; the next 0.1 s takes it past the full second.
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
  // Worked out anew, because the car has driven on for half a second since the first goal.
  m_fStart = CarPoint().y + 50.0F;
  EXPECT_EQ(Amount().GetText(), "+1,234");
  EXPECT_EQ(Height(), 0.0F);
  Run(0.8F);
  EXPECT_TRUE(Showing()) << "1.3 s after the first goal, 0.8 s after the second";
  Run(0.3F);
  EXPECT_FALSE(Showing());
}

// The coins leave the car one after another, bow out on the way and are
// gone when they reach the gold counter.
TEST_F(GoalProfitTest, CoinsFlyFromTheCarToTheGoldCounter) {
  StartSettled();
  CrossGoal();
  // Kept from the moment of the crossing, as the car drives on while the coins fly.
  const glm::vec2 from = CarPoint();
  EXPECT_TRUE(CoinShown(0));
  EXPECT_FALSE(CoinShown(GoalProfitManager::FLYING_COINS - 1)) << "the last has not left yet";
  EXPECT_LT(glm::distance(CoinPoint(0), from), 1.0F);
  Run(0.5F * GoalProfitManager::COIN_FLIGHT_TIME);
  const float whole = glm::distance(from, Counter());
  EXPECT_LT(glm::distance(CoinPoint(0), Counter()), 0.8F * whole) << "on its way";
  EXPECT_GT(glm::distance(CoinPoint(0), from), 0.2F * whole);
  EXPECT_NE(CoinPoint(0), CoinPoint(1)) << "each on a path of its own";
  // A whole flight more plus one stagger per coin, so the last coin to leave has arrived too.
  Run(GoalProfitManager::COIN_FLIGHT_TIME + GoalProfitManager::FLYING_COINS * GoalProfitManager::COIN_STAGGER);
  for (std::size_t i = 0; i < GoalProfitManager::FLYING_COINS; ++i) EXPECT_FALSE(CoinShown(i)) << i;
}

TEST_F(GoalProfitTest, MarkerAndCoinGoAboutTwoSecondsAfterTheirCar) {
  StartSettled();
  CrossGoal();
  Run(5.0F);
  // The marker has been hidden for about four seconds by now, but hiding does not destroy it while
  // its car exists.
  ASSERT_NE(Marker(), nullptr) << "the car still runs";
  ASSERT_NE(Coin(), nullptr);

  // This destroys the car behind m_car, so the pointer must not be used from here on.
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
