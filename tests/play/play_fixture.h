#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/recording_audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_camera.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_file.h"
#include "game/play/car_manager.h"
#include "game/scene/play_commands.h"
#include "game/scene/play_manager.h"
#include "tests/support/game_session.h"
#include "tests/support/require.h"

namespace game {

// The real play scene, headless, with a finger: touches go through the
// engine's input as a player's would (press, move, release, then the drop
// to whatever lies under the finger), and the test reads the board, the
// money, the sounds played, the upward events and whether the game was
// saved. A test starts the game itself (StartGame, or StartSettled for the
// race and money tests), or derives a fixture that does so in SetUp.
class PlayScene : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0F / 60.0F;

  // A new game over the given tables (default: the shipped ones), with an
  // empty save folder and no scene loaded yet.
  void NewGame(std::shared_ptr<const GameTables> tables = nullptr) {
    sim::HeadlessSession::Options options;
    options.tables = std::move(tables);
    session.reset();
    session = testsupport::NewSession(std::move(options));
  }
  // Loads "PlayScene" into the game, as opening the game does; again, it is
  // a start over what the last one saved.
  void LoadPlayScene() {
    ASSERT_TRUE(session->GetEngine().LoadSceneNow("PlayScene"));
    events.clear();
    Context().GetEvents().Listen([this](const PlayEventInfo& info) { events.push_back(info.eEvent); });
  }
  void StartGame(std::shared_ptr<const GameTables> tables = nullptr) {
    NewGame(std::move(tables));
    LoadPlayScene();
  }
  // The same, and lets the starting gold count up, so that every credit a
  // test makes starts from a settled counter.
  void StartSettled(std::shared_ptr<const GameTables> tables = nullptr) {
    StartGame(std::move(tables));
    Run(0.5F);
  }

  engine::Engine& Engine() { return session->GetEngine(); }
  engine::Scene& Scene() { return testsupport::RequireActiveScene(Engine()); }
  engine::GameObject* Find(const std::string& path) { return Scene().Find(path); }
  engine::GameObject& Object(const std::string& path) { return testsupport::Require(Scene(), path); }
  template <class T>
  T& Widget(const std::string& path) {
    return testsupport::Require<T>(Scene(), path);
  }
  PlayManager& Manager() { return testsupport::Require<PlayManager>(Scene(), "UI Root"); }
  PlayContext& Context() { return Manager().GetContext(); }
  ParkingLot& Lot() { return Manager().GetParkingLot(); }
  MoneyCounter& Money() { return Manager().GetMoneyCounter(); }
  PlayCommands Commands() { return PlayCommands(Engine()); }
  DataManager& Registry() { return session->GetRegistry(); }
  Account& Live() { return Registry().GetAccount(); }
  Ledger& Board() { return ActiveLedger(Live()); }
  ParkingZone& Zone(int nIndex) { return Board().GetParkingZone(nIndex); }
  std::int64_t Target() { return Money().GetBalance(); }

  static std::string Slot(int nIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "btn_Parking_%02d", nIndex + 1);
    return name;
  }
  engine::Sprite& Picture(int nIndex) { return Widget<engine::Sprite>(Slot(nIndex) + "/sprParkingCar"); }

  // Parks the cars and lets the slot refresh show them.
  void Park(std::initializer_list<std::pair<int, int>> cars) {
    for (const auto& [index, nID] : cars) Board().ParkCar(index, nID);
    Run(0.25F);
  }
  // Parks car nID in slot nIndex and sends it onto the track, as the start
  // zone does; the race car starts with the next frame.
  CarManager* PutOnTrack(int nIndex, int nID) {
    Board().ParkCar(nIndex, nID);  // also a car that the table lacks
    EXPECT_TRUE(Commands().SendToTrack(nIndex).IsDone());
    engine::GameObject* car = Manager().GetRaceTrack().GetRaceCar(nIndex);
    return car != nullptr ? car->GetComponent<CarManager>() : nullptr;
  }

  void Frame(float fDeltaTime = kFrame) { Engine().Tick(fDeltaTime); }
  void Run(float fSeconds, float fDeltaTime = kFrame) {
    const auto frames = std::lround(fSeconds / fDeltaTime);
    for (long i = 0; i < frames; ++i) Frame(fDeltaTime);
  }

  glm::vec2 PixelAt(glm::vec2 world) {
    return testsupport::Require<engine::UICamera>(Scene(), "UI Root").WorldToScreen(glm::vec3(world, 0.0F));
  }
  glm::vec2 PixelOf(const std::string& path) { return PixelAt(Widget<engine::Widget>(path).WorldRect().Centre()); }

  void Press(const std::string& path) {
    Engine().PostPress(PixelOf(path));
    Engine().DeliverEvents();
  }
  void MoveTo(glm::vec2 pixel) {
    Engine().PostMove(pixel);
    Engine().DeliverEvents();
  }
  void Release() {
    Engine().PostRelease();
    Engine().DeliverEvents();
  }
  // One whole touch: pick up, carry for a frame, let go over the target.
  void Drag(const std::string& from, const std::string& to) {
    Press(from);
    Frame();
    MoveTo(PixelOf(to));
    Release();
  }
  void Tap(const std::string& path) {
    Press(path);
    Release();
  }

  // The sounds started since the last call: clip paths, in order.
  std::vector<std::string> Sounds() {
    engine::RecordingAudio& audio = session->GetPlatform().Audio();
    std::vector<std::string> played;
    for (const auto& event : audio.Events()) {
      if (event.kind == engine::RecordingAudio::Kind::OneShot ||
          event.kind == engine::RecordingAudio::Kind::VoiceStart) {
        played.push_back(event.path);
      }
    }
    audio.ClearEvents();
    return played;
  }

  // Saving is seen as the save file coming back after it was taken away.
  void ForgetSave() { session->GetPlatform().GetFiles().Remove(Save::FILE); }
  bool Saved() { return session->GetPlatform().GetFiles().Exists(Save::FILE); }

  std::unique_ptr<sim::HeadlessSession> session;
  std::vector<PlayEvent> events;
};

// The board tests: a fresh game with the tutorial completed (most board
// rules are those of the game proper); tests of the tutorial's refusals
// switch it back on.
class BoardScene : public PlayScene {
 protected:
  void SetUp() override { Start(); }
  void Start() {
    StartGame();
    Commands().FinishTutorial();
  }
};

}  // namespace game
