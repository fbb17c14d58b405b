#include "game/data/save/save_game.h"

#include "engine/device/clock.h"
#include "engine/files/file_store.h"
#include "game/data/data_manager.h"

namespace game {

void SaveGame(const engine::Clock& clock, engine::FileStore& files) {
  static_cast<void>(files);  // the file itself comes with the save format
  DataManager& registry = DataManager::Instance();
  registry.GetSaveData().SetAccount(registry.GetAccountPtr(), clock.Now());
}

bool IsHaveFile(const engine::FileStore& files) { return files.Exists(Save::FILE); }

}  // namespace game
