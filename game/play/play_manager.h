#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "game/data/account/enums.h"
#include "game/play/parking_lot.h"
#include "game/play/play_context.h"
#include "game/play/screen_shape.h"
#include "game/presentation/instance_message.h"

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
  void OnDestroy() override;

  PlayContext& GetContext() { return m_context; }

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


  // The parts, each with its own state and operations.
  ParkingLot m_ParkingLot;
  InstanceMessage m_InstanceMessage{m_context};

 private:
  void FirstStart();
  void InitVariable();
  void InitResolutionType();
  void LoadSound();
  void DetectOffline();
};

}  // namespace game
