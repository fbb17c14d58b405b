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
#include "game/play/play_manager.h"
#include "tests/support/game_session.h"
#include "tests/support/require.h"

namespace game {

// The real play scene, headless, with a finger: touches go through the
// engine's input as a player's would (press, move, release, then the drop
// to whatever lies under the finger), and the test reads the board, the
// sounds played, the upward events and whether the game was saved.
class BoardScene : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0F / 60.0F;

  void SetUp() override { Start(); }

  // A fresh game with the tutorial completed (most board rules are those of
  // the game proper); tests of the tutorial's refusals switch it back on.
  void Start() {
    session.reset();  // one game at a time: the registry is process-wide
    session = testsupport::NewSession();
    ASSERT_TRUE(session->GetEngine().LoadSceneNow("PlayScene"));
    Live().SetTutorial(true);
    events.clear();
    Manager().GetContext().GetEvents().Listen([this](PlayEvent event) { events.push_back(event); });
  }

  engine::Engine& Engine() { return session->GetEngine(); }
  engine::Scene& Scene() { return testsupport::RequireActiveScene(Engine()); }
  engine::GameObject& Object(const std::string& path) { return testsupport::Require(Scene(), path); }
  template <class T>
  T& Widget(const std::string& path) {
    return testsupport::Require<T>(Scene(), path);
  }
  PlayManager& Manager() { return testsupport::Require<PlayManager>(Scene(), "UI Root"); }
  ParkingLot& Lot() { return Manager().m_ParkingLot; }
  Account& Live() { return DataManager::Instance().GetAccount(); }
  Ledger& Board() { return ActiveLedger(Live()); }
  ParkingZone& Zone(int nIndex) { return Board().GetParkingZone(nIndex); }

  static std::string Slot(int nIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "btn_Parking_%02d", nIndex + 1);
    return name;
  }
  engine::Sprite& Picture(int nIndex) { return Widget<engine::Sprite>(Slot(nIndex) + "/sprParkingCar"); }

  // Parks the cars and lets the slot refresh show them.
  void Park(std::initializer_list<std::pair<int, int>> cars) {
    for (const auto& [index, nID] : cars) Zone(index).SetID(nID);
    Run(0.25F);
  }

  void Frame(float fDeltaTime = kFrame) { Engine().Tick(fDeltaTime); }
  void Run(float fSeconds, float fDeltaTime = kFrame) {
    const auto frames = std::lround(fSeconds / fDeltaTime);
    for (long i = 0; i < frames; ++i) Frame(fDeltaTime);
  }

  glm::vec2 PixelAt(glm::vec2 world) const {
    const engine::Scene& scene = testsupport::RequireActiveScene(session->GetEngine());
    return testsupport::Require<engine::UICamera>(scene, "UI Root").WorldToScreen(glm::vec3(world, 0.0F));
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

}  // namespace game
