#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "game/context/play_context.h"
#include "game/data/account/enums.h"
#include "game/data/save/save_file.h"
#include "game/economy/car_shop.h"
#include "game/economy/drop_boxes.h"
#include "game/economy/item_store.h"
#include "game/economy/payments.h"
#include "game/online/rank_list.h"
#include "game/play/levels.h"
#include "game/play/merging.h"
#include "game/play/money_counter.h"
#include "game/play/parking_lot.h"
#include "game/play/race_track.h"
#include "game/play/screen_shape.h"
#include "game/presentation/instance_message.h"
#include "game/presentation/message_box.h"
#include "game/presentation/waiting.h"
#include "game/quests/quest_progress.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;

// The controller of a play scene, on "UI Root". It runs the scene start, the
// frame steps in their fixed order and the application handlers; each part of
// the game keeps its own state and operations in a member of its own, and
// the scene offers the parts' shared context to the objects made in it.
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
  // What became of a save file that could not be read, told once at start.
  LoadOutcome::Status m_eLoadStatus = LoadOutcome::Status::e_NoFile;

  // The parts, each with its own state and operations; each calls only parts
  // declared before it.
  InstanceMessage m_InstanceMessage{m_context};
  MessageBox m_MessageBox{m_context};
  WaitingIndicator m_Waiting;
  MoneyCounter m_MoneyCounter{m_context};
  RaceTrack m_RaceTrack{m_context};
  Merging m_Merging{m_context};
  ParkingLot m_ParkingLot{m_context, m_RaceTrack, m_Merging};
  Levels m_Levels{m_context, m_ParkingLot, m_Merging};
  Payments m_Payments{m_context};
  DropBoxes m_DropBoxes{m_context, m_ParkingLot};
  CarShop m_CarShop{m_context, m_Payments, m_ParkingLot, m_DropBoxes};
  ItemStore m_ItemStore{m_context, m_Payments, m_CarShop, m_ParkingLot};
  QuestProgress m_QuestProgress{m_context};
  RankList m_RankList{m_context, m_Waiting};

  // Turbo is not built yet: nothing sets this, so the profit label shows the
  // plain profit per second.
  std::int64_t m_nTurboProfit = 1;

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
  DataManager& Registry() const { return m_context.GetRegistry(); }
};

}  // namespace game
