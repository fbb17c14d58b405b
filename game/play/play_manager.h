#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "game/data/account/enums.h"
#include "game/data/save/save_file.h"
#include "game/play/levels.h"
#include "game/play/merging.h"
#include "game/play/money_counter.h"
#include "game/play/parking_lot.h"
#include "game/play/play_context.h"
#include "game/play/race_track.h"
#include "game/play/screen_shape.h"
#include "game/presentation/instance_message.h"
#include "game/presentation/message_box.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// The controller of a play scene, on "UI Root". It runs the scene start, the
// frame steps in their fixed order and the application handlers; each part of
// the game keeps its own state and operations in a member of its own.
class PlayManager : public engine::Behaviour {
 public:
  PlayManager(engine::GameObject& owner, GAME_MODE eMode);

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool bPause) override;
  void OnApplicationFocus(bool hasFocus) override;

  PlayContext& GetContext() { return m_context; }

  // What the race cars call: every gold credit is AddProfit(n) followed by
  // SetProfitAddSpeed(n); GetTurbo tells whether turbo runs.
  void AddProfit(std::int64_t nProfit) { m_MoneyCounter.AddProfit(nProfit); }
  void SetProfitAddSpeed(std::int64_t nProfit) { m_MoneyCounter.SetProfitAddSpeed(nProfit); }
  bool GetTurbo() const { return m_bTurbo; }

 private:
  PlayContext m_context;  // first: the parts below keep a reference to it

 public:
  // The mode this scene plays, fixed when the scene is built.
  GAME_MODE m_GameMode;
  SCREEN m_eScreenType = SCREEN::TYPE_169;

  // Wired by the scene.
  engine::Camera* m_MainCamera = nullptr;
  engine::GameObject* m_objTopUI = nullptr;
  engine::GameObject* m_objBottomUI = nullptr;

  // Offline-income detection, read by the offline reward.
  bool m_bOffLineUI = false;
  int m_nOffLineTime = 0;
  std::int64_t m_nOffLineProfit = 0;
  // What became of a save file that could not be read, told once at start.
  LoadOutcome::Status m_eLoadStatus = LoadOutcome::Status::e_NoFile;


  // The parts, each with its own state and operations.
  InstanceMessage m_InstanceMessage{m_context};
  RaceTrack m_RaceTrack{m_context};
  MoneyCounter m_MoneyCounter{m_context};
  // The board, merging and levels; each calls only parts declared before it.
  Merging m_Merging{m_context};
  ParkingLot m_ParkingLot{m_context, m_RaceTrack, m_Merging, m_InstanceMessage};
  Levels m_Levels{m_context, m_ParkingLot, m_Merging};

  // Turbo is not built yet: nothing sets these, so cars keep the base speed
  // and the profit label shows the plain profit per second.
  bool m_bTurbo = false;
  std::int64_t m_nTurboProfit = 1;
  MessageBox m_MessageBox{m_context};

 private:
  // The scene start with a save file (scene_start.cpp); false when there is
  // none to play, which makes it a first start.
  bool LoadedStart();
  void SaveFileAddMode();
  void GrantStartingGold();
  void TellDamagedSave();
  void FirstStart();
  void InitVariable();
  void InitResolutionType();
  void LoadSound();
  void DetectOffline();
  void UpdateAccountInfo();
};

}  // namespace game
