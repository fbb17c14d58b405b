#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "game/ads/adverts.h"
#include "game/cameras/cameras.h"
#include "game/context/mode_rules.h"
#include "game/context/play_context.h"
#include "game/data/save/save_file.h"
#include "game/economy/car_shop.h"
#include "game/economy/drop_boxes.h"
#include "game/economy/free_rewards.h"
#include "game/economy/helicopter.h"
#include "game/economy/item_store.h"
#include "game/economy/offline_income.h"
#include "game/economy/payments.h"
#include "game/economy/turbo.h"
#include "game/modes/game_event.h"
#include "game/modes/mode_change.h"
#include "game/online/rank_list.h"
#include "game/online/server_reports.h"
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
#include "game/quests/quests.h"
#include "game/tutorial/tutorial.h"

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
//
// Each part's state is private to it: the driver and tools act through the
// play commands (PlayCommands), tests through the parts' own operations.
class PlayManager : public engine::Behaviour {
 public:
  PlayManager(engine::GameObject& owner, const ModeRules& rules);

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool bPause) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

  // The scene builder's one entry: every part builds and wires its own
  // objects under the interface root.
  void BuildSceneObjects(engine::GameObject& uiRoot, engine::Camera& mainCamera);

  GAME_MODE GetGameMode() const { return m_rules->eMode; }
  const ModeRules& GetModeRules() const { return *m_rules; }
  SCREEN GetScreenType() const { return m_eScreenType; }
  // What became of a save file that could not be read, told once at start.
  LoadOutcome::Status GetLoadStatus() const { return m_eLoadStatus; }

  // Builds the scene again at the first frame that loses nothing by it: not
  // while an offline offer, a level-up's reward, boxes waiting for a slot or
  // the helicopter's bonus would go with the scene. A change of language
  // asks for it, as the build writes the captions (language_change.h).
  void RebuildScene() { m_bRebuildScene = true; }
  bool IsRebuildWaiting() const { return m_bRebuildScene; }

  // What the parts share, as the scene offers it to the objects made in it.
  PlayContext& GetContext() { return m_context; }

  // The parts, for their own operations; their state stays their own.
  MoneyCounter& GetMoneyCounter() { return m_MoneyCounter; }
  RaceTrack& GetRaceTrack() { return m_RaceTrack; }
  Merging& GetMerging() { return m_Merging; }
  ParkingLot& GetParkingLot() { return m_ParkingLot; }
  Levels& GetLevels() { return m_Levels; }
  Payments& GetPayments() { return m_Payments; }
  DropBoxes& GetDropBoxes() { return m_DropBoxes; }
  CarShop& GetCarShop() { return m_CarShop; }
  ItemStore& GetItemStore() { return m_ItemStore; }
  MessageBox& GetMessageBox() { return m_MessageBox; }
  WaitingIndicator& GetWaiting() { return m_Waiting; }
  RankList& GetRankList() { return m_RankList; }
  Turbo& GetTurbo() { return m_Turbo; }
  Helicopter& GetHelicopter() { return m_Helicopter; }
  Adverts& GetAdverts() { return m_Adverts; }
  Cameras& GetCameras() { return m_Cameras; }
  OfflineIncome& GetOfflineIncome() { return m_OfflineIncome; }
  FreeRewards& GetFreeRewards() { return m_FreeRewards; }
  Tutorial& GetTutorial() { return m_Tutorial; }
  Quests& GetQuests() { return m_Quests; }
  ModeChange& GetModeChange() { return m_ModeChange; }
  GameEvent& GetGameEvent() { return m_GameEvent; }

 private:
  friend class PlayCommands;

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
  void UpdateAccountInfo(float fDeltaTime);
  // The last frame step (scene_rebuild.cpp).
  void UpdateRebuildScene();
  [[nodiscard]] bool HoldsUnpaid() const;
  DataManager& Registry() const { return m_context.GetRegistry(); }

  PlayContext m_context;  // first: the parts below keep a reference to it
  const ModeRules* m_rules;
  SCREEN m_eScreenType = SCREEN::TYPE_169;
  LoadOutcome::Status m_eLoadStatus = LoadOutcome::Status::e_NoFile;
  bool m_bRebuildScene = false;

  engine::Camera* m_MainCamera = nullptr;
  engine::GameObject* m_objTopUI = nullptr;
  engine::GameObject* m_objBottomUI = nullptr;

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
  Adverts m_Adverts{m_context, m_Waiting};
  CarShop m_CarShop{m_context, m_Payments, m_ParkingLot, m_DropBoxes, m_Adverts};
  ItemStore m_ItemStore{m_context, m_Payments, m_CarShop, m_ParkingLot};
  Turbo m_Turbo{m_context, m_Payments, m_RaceTrack, m_Adverts};
  FreeRewards m_FreeRewards{m_context, m_Adverts, m_CarShop};
  OfflineIncome m_OfflineIncome{m_context, m_Adverts};
  Helicopter m_Helicopter{m_context, m_Levels, m_Merging, m_Payments, m_DropBoxes, m_Adverts};
  Cameras m_Cameras{m_context, m_RaceTrack};
  QuestProgress m_QuestProgress{m_context};
  Quests m_Quests{m_context};  // after the progress, so it hears each count made
  RankList m_RankList{m_context, m_Waiting};
  ServerReports m_ServerReports{m_context};
  ModeChange m_ModeChange{m_context, m_Adverts, m_Waiting};
  GameEvent m_GameEvent{m_context, m_Adverts, m_ModeChange};
  Tutorial m_Tutorial{m_context, m_ParkingLot, m_Merging, m_DropBoxes, m_CarShop, m_ItemStore, m_Turbo, m_Cameras};
};

}  // namespace game
