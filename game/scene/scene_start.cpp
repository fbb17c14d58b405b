// The play scene's start when a save file exists: the file's account becomes
// the live one, an older file is brought up to date, and the scene's mode,
// race cars, offline detection and starting gold follow.

#include <algorithm>

#include "engine/device/clock.h"
#include "engine/engine.h"
#include "game/data/account/account.h"
#include "game/data/account/encoded_amount.h"
#include "game/data/data_manager.h"
#include "game/play/first_start.h"
#include "game/scene/play_manager.h"

namespace game {

bool PlayManager::LoadedStart() {
  engine::Engine& engine = GetEngine();
  LoadOutcome outcome = LoadGameData(engine.GetFiles(), engine.GetClock().Now());
  m_eLoadStatus = outcome.eStatus;
  if (!outcome.account) return false;

  DataManager& registry = Registry();
  registry.SetAccount(std::move(outcome.account));
  SaveFileAddMode();
  Account& account = registry.GetAccount();
  // The server knows a player by this identifier and refuses a request
  // without one; a file written without it gets this device's.
  if (account.m_strdeviceUniqueIdentifier.value_or("").empty()) {
    account.m_strdeviceUniqueIdentifier = registry.GetIdentifier();
  }
  // The scene, not the file, decides the mode.
  account.m_eGAME_MODE = GetGameMode();
  m_RaceTrack.RefreshTrackCar();
  m_RaceTrack.RefreshProfit();
  m_OfflineIncome.DetectOffline();

  // The counter starts from nothing and counts the saved gold up, so the
  // shown gold rises to it; the ledger holds the whole balance meanwhile.
  m_MoneyCounter.Credit(ActiveLedger(account).GetGold());
  if (m_context.GetTutorial().IsRunning()) GrantStartingGold();
  account.m_nPlayCount = SaturatingAdd(account.m_nPlayCount, 1);
  account.m_nCount = account.m_nCount > 0 ? account.m_nCount - 1 : 0;
  return true;
}

// Only what the ledger lacks of the starting gold: a save made during the
// tutorial (a registered name, a trashed car) already holds the grant, and
// every restart until the tutorial's end would otherwise add it again.
void PlayManager::GrantStartingGold() {
  const std::int64_t held = m_context.GetLedger().GetGold();
  if (held < kStartingGold) m_MoneyCounter.Credit(kStartingGold - std::max<std::int64_t>(held, 0));
}

void PlayManager::SaveFileAddMode() {
  DataManager& registry = Registry();
  Account& account = registry.GetAccount();
  if (account.m_GameMode) return;
  AddMissingModes(account, registry.GetTables());
  m_context.SaveGame();
}

void PlayManager::TellDamagedSave() {
  const int text = m_eLoadStatus == LoadOutcome::Status::e_Restored ? 1048
                   : m_eLoadStatus == LoadOutcome::Status::e_Lost   ? 1049
                                                                    : 0;
  if (text == 0) return;
  m_MessageBox.SetMessageBox(true, MessageBoxType::e_OK, m_context.GetText(text), {}, MESSAGE_TYPE::e_None);
}

}  // namespace game
