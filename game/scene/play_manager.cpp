#include "game/scene/play_manager.h"

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/first_start.h"
#include "game/presentation/sound_manager.h"

namespace game {

PlayManager::PlayManager(engine::GameObject& owner, const ModeRules& rules)
    : Behaviour(owner),
      m_context(owner.GetScene().GetEngine(), DataManager::Of(owner.GetScene().GetEngine())),
      m_rules(&rules) {
  engine::Services& services = GetScene().GetServices();
  services.Provide(m_context);
  services.Provide(m_RaceTrack);
  services.Provide(*this);
}

void PlayManager::OnDestroy() {
  engine::Services& services = GetScene().GetServices();
  services.Withdraw(m_context);
  services.Withdraw(m_RaceTrack);
  services.Withdraw(*this);
}

void PlayManager::Start() {
  m_context.Attach(
      {&SoundManager::Instance(GetScene()), &m_MoneyCounter, &m_InstanceMessage, &m_MessageBox, &m_Cameras});
  m_Adverts.InitAdvertising();
  DataManager& registry = Registry();
  registry.SetIdentifier(GetEngine().GetDevice().GetDeviceUniqueIdentifier());
  registry.InitMaxExp();
  if (!LoadedStart()) FirstStart();
  // Before any save of this start: the boxes kept go with the save before it.
  m_DropBoxes.InitDropBox();
  m_InstanceMessage.Hide();
  m_ItemStore.InitStore();
  m_Turbo.InitTurbo();
  m_OfflineIncome.InitOffline();
  m_Helicopter.InitHelicopter();
  m_ParkingLot.InitParkingZoneCar(ActiveLedger(registry.GetAccount()));
  InitVariable();
  LoadSound();
  if (m_OfflineIncome.IsOffered()) m_OfflineIncome.VisibleOfflineProfit();
}

void PlayManager::FirstStart() {
  DataManager& registry = Registry();
  Account& account = registry.GetAccount();
  GrantFirstStart(account, registry.GetIdentifier());
  // The scene decides the mode, before any gold reaches a ledger.
  account.m_eGAME_MODE = GetGameMode();
  m_context.SaveGame();
  // The starting gold stays out of the file while the tutorial runs: every
  // start until the tutorial is done grants it anew. These reach the file
  // with the next save, not the one above.
  GrantStartingGold();
  account.m_nPlayCount += 1;
  account.m_nCount -= 1;
}

void PlayManager::InitVariable() {
  m_Cameras.InitCamera();
  InitResolutionType();
  m_FreeRewards.InitNotify();
  m_Quests.InitDayQuest();
  m_MessageBox.InitMessageBox();
  TellDamagedSave();
  m_Tutorial.InitTutorial();
  m_GameEvent.InitGameEvent();
}

void PlayManager::InitResolutionType() {
  const engine::ScreenSize screen = GetEngine().GetDevice().GetScreenSize();
  m_eScreenType = ApplyScreenShape(screen.width, screen.height, *m_objTopUI, *m_objBottomUI, *m_MainCamera);
}

void PlayManager::LoadSound() {
  SoundManager& sound = m_context.GetSound();
  InterfaceClips& clips = m_context.GetClips();
  clips.m_acSndLevelup = sound.LoadAudioClip("Sound/snd_levelup");
  clips.m_acSndMergeEvent = sound.LoadAudioClip("Sound/snd_mergeevent");
  clips.m_acSndLightning = sound.LoadAudioClip("Sound/snd_lightning");
  clips.m_acSndTurbo = sound.LoadAudioClip("Sound/snd_turbo");
  clips.m_acSndUIMsgError = sound.LoadAudioClip("Sound/snd_ui_msg_error");
  clips.m_acSndUIMsgGold = sound.LoadAudioClip("Sound/snd_ui_msg_gold");
  clips.m_acSndUIButton = sound.LoadAudioClip("Sound/snd_ui_button");
  clips.m_acSndUIClose = sound.LoadAudioClip("Sound/snd_ui_close");
}

// The frame, in its fixed order; each step is its part's own call.
void PlayManager::Update() {
  const float deltaTime = GetEngine().GetDeltaTime();
  UpdateAccountInfo(deltaTime);
  m_Levels.UpdateLevel(deltaTime);
  m_Levels.UpdateLevelUpEvent();
  m_ParkingLot.UpdateParkingZone(deltaTime);
  m_ParkingLot.UpdateDragCar();
  m_ParkingLot.UpdateAutoDragCarClear(deltaTime);
  m_CarShop.UpdateQuickBuyCar(deltaTime);
  m_Merging.UpdateMergeEvent(deltaTime);
  m_DropBoxes.UpdateDropBox(deltaTime);
  m_DropBoxes.UpdateDropFreeBox(deltaTime);
  m_Turbo.UpdateTurbo(deltaTime);
  m_FreeRewards.UpdateRecover(deltaTime);
  m_Helicopter.UpdateHelicopter(deltaTime);
  m_InstanceMessage.UpdateInstanceMessage(deltaTime);
  m_RankList.UpdateNetwork();
  m_Quests.UpdateQuest(deltaTime);
  m_Tutorial.UpdateTutorial(deltaTime);
  m_Adverts.UpdateAdReward();
  m_ModeChange.UpdateModeChange(deltaTime);
  UpdateRebuildScene();
}

// Frame step 1, the account display: the money counter, the profit per
// second, the labels and the car-on-track achievements.
void PlayManager::UpdateAccountInfo(float fDeltaTime) {
  m_MoneyCounter.UpdateCounter(fDeltaTime);
  m_RaceTrack.UpdateProfit(fDeltaTime);
  m_MoneyCounter.UpdateLabels(m_Turbo.GetProfitFactor());
  m_QuestProgress.UpdateTrackCarAchieve();
}

void PlayManager::OnApplicationPause(bool bPause) {
  m_Turbo.OnApplicationPause(bPause);
  if (bPause) m_context.SaveGameUnlessTutorial();
}

// Coming back from an advert is no time away.
void PlayManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || m_Adverts.IsRewardPending()) return;
  m_RaceTrack.RefreshProfit();
  m_OfflineIncome.CheckOffline();
}

}  // namespace game
