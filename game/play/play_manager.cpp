#include "game/play/play_manager.h"

#include "engine/device/clock.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_game.h"
#include "game/play/first_start.h"
#include "game/play/offline_detection.h"
#include "game/presentation/sound_manager.h"

namespace game {
namespace {

// Counted up from 0 at the first start, so the shown gold rises to it.

}  // namespace

PlayManager::PlayManager(engine::GameObject& owner, GAME_MODE eMode)
    : Behaviour(owner), m_context(owner.GetScene().GetEngine()), m_GameMode(eMode) {}

void PlayManager::Start() {
  engine::Engine& engine = GetEngine();
  DataManager& registry = DataManager::Instance();
  registry.SetIdentifier(engine.GetDevice().GetDeviceUniqueIdentifier());
  registry.InitMaxExp();
  registry.m_nGameState = GameState::PLAY;
  if (!LoadedStart()) FirstStart();
  m_InstanceMessage.Hide();
  m_ParkingLot.InitParkingZoneCar(ActiveLedger(registry.GetAccount()));
  InitVariable();
  LoadSound();
}

void PlayManager::FirstStart() {
  engine::Engine& engine = GetEngine();
  DataManager& registry = DataManager::Instance();
  Account& account = registry.GetAccount();
  GrantStartingGold();
  GrantFirstStart(account, registry.GetIdentifier());
  SaveGame(engine.GetClock(), engine.GetFiles());
  // These reach the file with the next save, not the one above.
  account.m_nPlayCount += 1;
  account.m_nCount -= 1;
}

void PlayManager::InitVariable() {
  DataManager::Instance().m_eCameraMode = Camera_MODE::e_GAME;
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
  m_Merging.UpdateMergeEvent(deltaTime);
  m_InstanceMessage.UpdateInstanceMessage(deltaTime);
}

// Frame step 1: the money counter, the profit per second, the gold into the
// ledger, the labels and the car-on-track achievements.
void PlayManager::UpdateAccountInfo() {
  const float deltaTime = GetEngine().GetDeltaTime();
  m_MoneyCounter.UpdateCounter(deltaTime);
  m_RaceTrack.UpdateProfit(deltaTime);
  m_MoneyCounter.WriteGold();
  m_MoneyCounter.UpdateLabels(m_nTurboProfit);
  m_MoneyCounter.UpdateTrackCarAchieve();
}

void PlayManager::OnApplicationPause(bool bPause) {
  DataManager& registry = DataManager::Instance();
  if (bPause && registry.GetAccount().CompletTutorial()) {
    engine::Engine& engine = GetEngine();
    SaveGame(engine.GetClock(), engine.GetFiles());
  }
}

void PlayManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  m_RaceTrack.RefreshProfit();
  DetectOffline();
}

void PlayManager::DetectOffline() {
  const Ledger& ledger = ActiveLedger(DataManager::Instance().GetAccount());
  const engine::DateTime now = GetEngine().GetClock().Now();
  const OfflineResult offline = DetectOfflineIncome(ledger.m_tSaveTime, now, ledger.GetProfit());
  m_nOffLineTime = offline.nSeconds;
  m_nOffLineProfit = offline.nProfit;
  if (offline.bShow) m_bOffLineUI = true;
}


}  // namespace game
