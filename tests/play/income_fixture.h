#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/car_manager.h"
#include "game/play/play_manager.h"
#include "tests/support/game_session.h"
#include "tests/support/require.h"

namespace game {

// The real play scene, headless, with the helpers the race-track and money
// tests share: put cars on the track, run time, read the controller.
class IncomeScene : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0F / 60.0F;

  // Loads "PlayScene" over the given tables (default: the shipped ones) and
  // lets the starting gold count up, so that every credit a test makes starts
  // from a settled counter.
  void Start(std::shared_ptr<const GameTables> tables = nullptr) {
    sim::HeadlessSession::Options options;
    options.tables = std::move(tables);
    session.reset();  // one game at a time: the registry is process-wide
    session = testsupport::NewSession(std::move(options));
    ASSERT_TRUE(session->GetEngine().LoadSceneNow("PlayScene"));
    Run(0.5F);
  }

  engine::Scene& Scene() { return testsupport::RequireActiveScene(session->GetEngine()); }
  engine::GameObject* Find(const std::string& path) { return Scene().Find(path); }
  engine::GameObject& Object(const std::string& path) { return testsupport::Require(Scene(), path); }
  template <class T>
  T& Widget(const std::string& path) {
    return testsupport::Require<T>(Scene(), path);
  }
  PlayManager& Manager() { return testsupport::Require<PlayManager>(Scene(), "UI Root"); }
  Account& LiveAccount() { return DataManager::Instance().GetAccount(); }
  Ledger& Active() { return ActiveLedger(LiveAccount()); }

  void Frame(float fDeltaTime = kFrame) { session->GetEngine().Tick(fDeltaTime); }
  void Run(float fSeconds, float fDeltaTime = kFrame) {
    const auto frames = std::lround(fSeconds / fDeltaTime);
    for (long i = 0; i < frames; ++i) Frame(fDeltaTime);
  }

  // Parks car nID in slot nIndex and sends it onto the track, as the start
  // zone does; the race car starts with the next frame.
  CarManager* PutOnTrack(int nIndex, int nID) {
    ParkingZone& zone = Active().GetParkingZone(nIndex);
    zone.SetID(nID);
    zone.SetTrackCar(true);
    Active().AddRaceCar();
    engine::GameObject* car = Manager().m_RaceTrack.CreateRaceCar(nIndex);
    return car != nullptr ? car->GetComponent<CarManager>() : nullptr;
  }

  std::int64_t Target() { return Manager().m_MoneyCounter.m_nAddProfit; }

  std::unique_ptr<sim::HeadlessSession> session;
};

}  // namespace game
