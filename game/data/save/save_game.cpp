#include "game/data/save/save_game.h"

#include "engine/device/clock.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_file.h"

namespace game {

void SaveGame(const engine::Clock& clock, engine::FileStore& files) {
  DataManager& registry = DataManager::Instance();
  SaveData& holder = registry.GetSaveData();
  holder.SetAccount(registry.GetAccountPtr(), clock.Now());
  SaveGameData(files, holder.GetAccount());
}

}  // namespace game
