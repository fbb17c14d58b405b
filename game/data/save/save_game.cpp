#include "game/data/save/save_game.h"

#include "engine/device/clock.h"
#include "game/data/data_manager.h"
#include "game/data/save/latest_time.h"
#include "game/data/save/save_file.h"

namespace game {

bool SaveGame(DataManager& registry, const engine::Clock& clock, engine::FileStore& files) {
  SaveData& holder = registry.GetSaveData();
  const engine::DateTime now = clock.Now();
  holder.SetAccount(registry.GetAccountPtr(), now);
  const Account& account = holder.GetAccount();
  if (!SaveGameData(files, account)) return false;
  // Only a written save moves the mode's latest time: the file and it agree.
  return RememberLatestTime(files, account.m_eGAME_MODE, now);
}

}  // namespace game
