#include "game/scene/play_manager.h"

#include "engine/device/clock.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/first_start.h"
#include "game/play/offline_detection.h"
#include "game/presentation/sound_manager.h"

namespace game {

PlayManager::PlayManager(engine::GameObject& owner, GAME_MODE eMode)
    : Behaviour(owner),
      m_context(owner.GetScene().GetEngine(), DataManager::Of(owner.GetScene().GetEngine())),
      m_GameMode(eMode) {
  engine::Services& services = GetScene().GetServices();
  services.Provide(m_context);
  services.Provide(m_RaceTrack);
}

void PlayManager::OnDestroy() {
  engine::Services& services = GetScene().GetServices();
  services.Withdraw(m_context);
  services.Withdraw(m_RaceTrack);
}

void PlayManager::Start() {
  m_context.Attach({&SoundManager::Instance(GetScene()), &m_MoneyCounter, &m_InstanceMessage, &m_MessageBox});
  engine::Engine& engine = GetEngine();
  DataManager& registry = Registry();
  registry.SetIdentifier(engine.GetDevice().GetDeviceUniqueIdentifier());
  registry.InitMaxExp();
  registry.m_nGameState = GameState::PLAY;
  if (!LoadedStart()) FirstStart();
  m_InstanceMessage.Hide();
  m_ItemStore.InitStore();
  m_ParkingLot.InitParkingZoneCar(ActiveLedger(registry.GetAccount()));
  InitVariable();
  LoadSound();
}

void PlayManager::FirstStart() {
  DataManager& registry = Registry();
  Account& account = registry.GetAccount();
  GrantFirstStart(account, registry.GetIdentifier());
  m_context.SaveGame();
  // The starting gold stays out of the file while the tutorial runs: every
  // start until the tutorial is done grants it anew. These reach the file
  // with the next save, not the one above.
  GrantStartingGold();
  account.m_nPlayCount += 1;
  account.m_nCount -= 1;
}

void PlayManager::InitVariable() {
  Registry().m_eCameraMode = Camera_MODE::e_GAME;
  InitResolutionType();
  m_MessageBox.InitMessageBox();
  TellDamagedSave();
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

// The frame, in its fixed order: account display, level check, level-up
// panel, slot refresh, drag, stale-drop clear, quick buy, merge event, drop
// boxes, free box, turbo, free rewards, notice timeout, network, quests,
// tutorial, advert grants, mode change. Each step joins here with its part.
void PlayManager::Update() {
  const float deltaTime = GetEngine().GetDeltaTime();
  UpdateAccountInfo();
  m_Levels.UpdateLevel(deltaTime);
  m_Levels.UpdateLevelUpEvent();
  m_ParkingLot.UpdateParkingZone(deltaTime);
  m_ParkingLot.UpdateDragCar();
  m_ParkingLot.UpdateAutoDragCarClear(deltaTime);
  m_CarShop.UpdateQuickBuyCar(deltaTime);
  m_Merging.UpdateMergeEvent(deltaTime);
  m_DropBoxes.UpdateDropBox(deltaTime);
  m_DropBoxes.UpdateDropFreeBox(deltaTime);
  m_InstanceMessage.UpdateInstanceMessage(deltaTime);
  m_RankList.UpdateNetwork();
}

// Frame step 1: the money counter, the profit per second, the labels and the
// car-on-track achievements.
void PlayManager::UpdateAccountInfo() {
  const float deltaTime = GetEngine().GetDeltaTime();
  m_MoneyCounter.UpdateCounter(deltaTime);
  m_RaceTrack.UpdateProfit(deltaTime);
  m_MoneyCounter.UpdateLabels(m_nTurboProfit);
  m_QuestProgress.UpdateTrackCarAchieve();
}

void PlayManager::OnApplicationPause(bool bPause) {
  if (bPause && Registry().GetAccount().CompletTutorial()) m_context.SaveGame();
}

void PlayManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  m_RaceTrack.RefreshProfit();
  DetectOffline();
}

void PlayManager::DetectOffline() {
  const Ledger& ledger = m_context.GetLedger();
  const engine::DateTime now = GetEngine().GetClock().Now();
  const OfflineResult offline = DetectOfflineIncome(ledger.m_tSaveTime, now, ledger.GetProfit());
  m_nOffLineTime = offline.nSeconds;
  m_nOffLineProfit = offline.nProfit;
  if (offline.bShow) m_bOffLineUI = true;
}

}  // namespace game
