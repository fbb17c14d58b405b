/*
 * Stamps the live account, then writes it; the stamp stays in the account even when writing the
 * file fails.
 */
#include "game/data/save/save_game.h"

#include "engine/device/clock.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_file.h"

namespace game {

bool SaveGame(DataManager& registry, const engine::Clock& clock, engine::FileStore& files) {
  SaveData& holder = registry.GetSaveData();
  holder.SetAccount(registry.GetAccountPtr(), clock.Now());
  return SaveGameData(files, holder.GetAccount());
}

}  // namespace game
