/*
 * Drives race cars round the course in a headless game and checks when a lap pays, how much, and
 * which sounds and effects go with it. Laps and credits are read from outside: a fall in the car's
 * move time marks a new lap, a change in the money target marks a credit. Payment is tested either
 * by driving whole laps or by handing the car the goal trigger directly. The last test builds its
 * own scene without a play controller, where the same car drives unpaid.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/headless/recording_audio.h"
#include "engine/physics/trigger.h"
#include "engine/ui/label.h"
#include "game/data/account/encoded_amount.h"
#include "game/data/thousand_comma.h"
#include "game/play/goal_profit_manager.h"
#include "game/play/race_course.h"
#include "tests/play/play_fixture.h"
#include "tests/support/require.h"

namespace game {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class CarManagerTest : public PlayScene {
 protected:
  // What happened in each frame of a run: 'C' a goal credit, 'W' a car back
  // at the start of its lap.
  struct Timeline {
    // One letter per happening, in order. A frame with both would read "WC", since Drive looks for
    // the lap before the credit.
    std::string events;
    std::vector<double> lapStarts;  // seconds into the run
    std::vector<std::int64_t> credits;
  };

  // Reads move time and target on both sides of each tick, which pins a lap or a credit to the
  // frame that caused it. The frame count is rounded, so 300 s at 1/20 s gives 6000 frames even if
  // the float division falls a hair short.
  Timeline Drive(const CarManager& car, float fSeconds, float fDeltaTime) {
    Timeline timeline;
    const auto frames = std::lround(fSeconds / fDeltaTime);
    for (long i = 0; i < frames; ++i) {
      const float moveBefore = car.GetMoveTime();
      const std::int64_t targetBefore = Target();
      Frame(fDeltaTime);
      if (car.GetMoveTime() < moveBefore) {
        timeline.events += 'W';
        timeline.lapStarts.push_back(static_cast<double>(i + 1) * static_cast<double>(fDeltaTime));
      }
      if (Target() != targetBefore) {
        timeline.events += 'C';
        timeline.credits.push_back(Target() - targetBefore);
      }
    }
    return timeline;
  }

  void EnterGoal(CarManager& car) { car.OnTriggerEnter(Object("Cube_Goal")); }

  int GoalVoiceStarts() {
    int count = 0;
    for (const auto& event : session->GetPlatform().Audio().Events()) {
      count += event.kind == engine::RecordingAudio::Kind::VoiceStart && event.path == "Sound/snd_goal" ? 1 : 0;
    }
    return count;
  }
};

struct LapCase {
  float deltaTime;
  bool turbo;
  double lapSeconds;
};

// Every lap pays once, at every frame rate: the goal volume's swept check must
// not miss the car at 20 fps nor count it twice at 144 fps.
TEST_F(CarManagerTest, ASpeedOneCarPaysOnceALapOfAbout23Seconds) {
  const LapCase cases[] = {{1.0F / 60.0F, false, 22.933},
                           {1.0F / 20.0F, false, 22.933},
                           {1.0F / 144.0F, false, 22.933},
                           {1.0F / 60.0F, true, 17.2},
                           {1.0F / 20.0F, true, 17.2}};
  for (const LapCase& c : cases) {
    StartSettled();
    // An hour of turbo outlasts the 300 s drive, so the speed cannot fall back midway. Turbo cuts
    // a lap to three quarters: 22.933 s * 3/4 = 17.2 s.
    ASSERT_TRUE(Commands().FillTurbo(c.turbo ? 3600.0F : 0.0F).IsDone());
    CarManager* car = PutOnTrack(0, 1001);
    ASSERT_NE(car, nullptr);
    const Timeline run = Drive(*car, 300.0F, c.deltaTime);
    const std::string label = "dt " + std::to_string(c.deltaTime) + (c.turbo ? " turbo" : "");

    // The goal lies just before the start, so a lap pays shortly before it ends.
    ASSERT_GE(run.lapStarts.size(), 12U) << label;
    std::string expected;
    // 300 s hold 13 laps at 22.933 s and 17 at 17.2 s. Each must read goal, then start: a missed
    // goal would give "WW", a double count "CCW".
    for (std::size_t lap = 0; lap < run.lapStarts.size(); ++lap) expected += "CW";
    EXPECT_EQ(run.events.substr(0, expected.size()), expected) << label;
    // One more letter may follow: the credit of a lap whose goal is passed but whose end lies
    // beyond the run.
    EXPECT_LE(run.events.size(), expected.size() + 1) << label;
    for (std::int64_t credit : run.credits) EXPECT_EQ(credit, Board().GetCar(0).GetProfit()) << label;
    // From the second lap on: the first one starts before turbo is seen.
    const double tolerance = 2.0 * static_cast<double>(c.deltaTime) + 0.01;
    // Each of the two lap starts can be off by a frame. At 20 fps the slack is 2 * 0.05 + 0.01 =
    // 0.11 s, far below the 5.7 s between the two speeds.
    for (std::size_t lap = 1; lap < run.lapStarts.size(); ++lap) {
      EXPECT_NEAR(run.lapStarts[lap] - run.lapStarts[lap - 1], c.lapSeconds, tolerance) << label << " lap " << lap;
    }
  }
}

TEST_F(CarManagerTest, TheCarSeesTurboWithinHalfASecond) {
  StartSettled();
  CarManager* car = PutOnTrack(0, 1001);
  Run(1.0F);
  EXPECT_EQ(car->GetDefaultSpeed(), CarManager::DEFAULT_SPEED);
  ASSERT_TRUE(Commands().FillTurbo(60.0F).IsDone());
  // Two frames beyond the half second, 32 instead of 30, leave room for the one in which the
  // period is exceeded.
  Run(0.5F + 2 * kFrame);
  EXPECT_EQ(car->GetDefaultSpeed(), CarManager::TURBO_SPEED);
  ASSERT_TRUE(Commands().FillTurbo(0.0F).IsDone());
  Run(0.5F + 2 * kFrame);
  EXPECT_EQ(car->GetDefaultSpeed(), CarManager::DEFAULT_SPEED);
}

TEST_F(CarManagerTest, OnlyTheGoalVolumePays) {
  StartSettled();
  engine::GameObject& goal = Object("Cube_Goal");
  goal.SetActive(false);
  // Another volume exactly where the goal was: the car surely crosses it.
  engine::GameObject& checkpoint = Object("RaceCourse").AddChild("Cube_Checkpoint");
  checkpoint.SetLocalPosition(goal.GetLocalPosition());
  // With the goal's place and size, the volume is surely met, so a lap without pay is due to which
  // volume it is and not to a miss.
  checkpoint.AddComponent<engine::TriggerVolume>().size = testsupport::Require<engine::TriggerVolume>(goal).size;
  CarManager* car = PutOnTrack(0, 1001);
  const std::int64_t before = Target();
  const Timeline run = Drive(*car, 50.0F, kFrame);
  EXPECT_EQ(run.events, "WW");
  EXPECT_EQ(Target(), before);
}

// perLap is the gold written into the car's record, expected what one goal must pay: 30 pays 300
// in summer but 30 in snow. Half of kMax times ten does not fit 64 bits, so that case must stop at
// kMax.
struct LapIncomeCase {
  const char* name;
  GAME_MODE mode;
  std::int64_t perLap;
  std::int64_t expected;
};

TEST_F(CarManagerTest, ALapPaysTheCarsGoldTimesTheModeFactor) {
  const LapIncomeCase cases[] = {
      {"normal", GAME_MODE::e_NORMAL, 30, 30},          {"christmas", GAME_MODE::e_XMAS, 30, 300},
      {"spring", GAME_MODE::e_SPRING, 30, 300},         {"summer", GAME_MODE::e_SUMMER, 30, 300},
      {"halloween", GAME_MODE::e_HALLOWEEN, 30, 300},   {"snow", GAME_MODE::e_SNOW, 30, 30},
      {"saturates", GAME_MODE::e_XMAS, kMax / 2, kMax},
  };
  for (const LapIncomeCase& c : cases) {
    StartSettled();
    Live().m_eGAME_MODE = c.mode;
    // Neither the income multiplier nor the table's figures touch a lap.
    Live().SetProfitRate(1.2F);
    // If the rate of 1.2 were applied, 30 would pay 36 and the normal case would fail.
    Board().GetCar(0).SetProfit(c.perLap);
    CarManager* car = PutOnTrack(0, 1001);
    Frame();
    const std::int64_t before = Target();
    EnterGoal(*car);
    EXPECT_EQ(Target(), SaturatingAdd(before, c.expected)) << c.name;
    // The counter was settled before, so what is left to count is this one credit.
    EXPECT_EQ(Manager().GetMoneyCounter().GetGoldToCount(), c.expected) << c.name;
    const auto& amount = Widget<engine::Label>("objGoalProfit/lbProfit");
    EXPECT_TRUE(amount.IsEnabled()) << c.name;
    EXPECT_EQ(amount.GetText(), "+" + GetThousandCommaText(c.expected)) << c.name;
    EXPECT_EQ(GoalVoiceStarts(), 1) << c.name;
  }
}

TEST_F(CarManagerTest, ACarWithoutItsRecordInTheLedgerEarnsNothing) {
  StartSettled();
  // The record goes before the car is created, so the car finds none when it starts and its index
  // is -1.
  Board().GetCar(0).SetID(0);  // no record for car 1001 any more
  CarManager* car = PutOnTrack(0, 1001);
  Frame();
  EXPECT_EQ(car->GetCarIndex(), -1);
  const std::int64_t before = Target();
  EnterGoal(*car);
  EXPECT_EQ(Target(), before);
}

TEST_F(CarManagerTest, SkidAndEngineSoundsComeOnlyWhenALapStarts) {
  StartSettled();
  CarManager* car = PutOnTrack(0, 1001);
  engine::RecordingAudio& audio = session->GetPlatform().Audio();
  int sounds = 0;
  bool firstFrame = true;
  for (int i = 0; i < 300 * 60; ++i) {
    // Cleared before each tick, so the events read after it belong to this frame alone.
    audio.ClearEvents();
    const float moveBefore = car->GetMoveTime();
    Frame();
    // The first lap begins without a fall in move time, so the first frame has to be counted as a
    // lap start separately.
    const bool lapStart = firstFrame || car->GetMoveTime() < moveBefore;
    firstFrame = false;
    for (const auto& event : audio.Events()) {
      const bool carSound = event.path.starts_with("Sound/snd_skid_") || event.path.starts_with("Sound/snd_run_");
      if (event.kind != engine::RecordingAudio::Kind::VoiceStart || !carSound) continue;
      ++sounds;
      EXPECT_TRUE(lapStart) << event.path << " in frame " << i;
    }
  }
  EXPECT_GT(sounds, 0) << "13 laps of six draws each played nothing";
}

TEST_F(CarManagerTest, TheTurboFlameStartsHiddenAndFollowsTheTurboStep) {
  StartSettled();
  CarManager* car = PutOnTrack(0, 1001);
  Frame();
  engine::GameObject& flame = testsupport::Require(car->GetGameObject(), "TurboFlame");
  ASSERT_EQ(car->GetTurboFlame(), &flame);
  EXPECT_FALSE(flame.IsActiveSelf());
  car->SetTurboEffect(true);
  EXPECT_TRUE(flame.IsActiveSelf());
  EXPECT_TRUE(car->IsTurboEffect());
  car->SetTurboEffect(false);
  EXPECT_FALSE(flame.IsActiveSelf());
}

// The title scene's backdrop: the same cars, but "UI Root" carries no play
// controller, so they drive and earn nothing.
TEST_F(CarManagerTest, WithoutAPlayControllerACarOnlyDrives) {
  session = testsupport::NewSession();
  engine::Engine& engine = session->GetEngine();
  engine.GetScenes().Register("Backdrop", [&engine](engine::Scene& scene) {
    BuildRaceCourse(scene);
    scene.CreateObject("UI Root");
    engine.GetResources().Instantiate(RaceCarAsset(1), scene);
  });
  ASSERT_TRUE(engine.LoadSceneNow("Backdrop"));
  auto& car = Widget<CarManager>("Car_01");
  // Counted by hand because Drive also reads the money target, which belongs to the controller
  // this scene lacks.
  const Timeline run = [&] {
    Timeline timeline;
    for (int i = 0; i < 50 * 60; ++i) {
      const float moveBefore = car.GetMoveTime();
      Frame();
      if (car.GetMoveTime() < moveBefore) timeline.events += 'W';
    }
    return timeline;
  }();
  EXPECT_EQ(run.events, "WW");
  // The flame is part of the asset, but the car holds no pointer to it here, so switching the
  // effect on changes nothing.
  EXPECT_EQ(car.GetTurboFlame(), nullptr);
  car.SetTurboEffect(true);
  EXPECT_FALSE(car.IsTurboEffect());
  EXPECT_FALSE(Object("Car_01/TurboFlame").IsActiveSelf()) << "left as the asset has it";
  EXPECT_EQ(GoalVoiceStarts(), 0);
  EXPECT_FALSE(Widget<engine::Label>("objGoalProfit/lbProfit").IsEnabled());
}

}  // namespace
}  // namespace game
