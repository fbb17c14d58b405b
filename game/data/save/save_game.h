#pragma once

namespace engine {
class Clock;
class FileStore;
}  // namespace engine

namespace game {

struct Save {
  static constexpr const char* FILE = "mg.bin";
};

// Saving the game: the registry's save holder receives the live account,
// which stamps the active ledger's save time with the clock.
void SaveGame(const engine::Clock& clock, engine::FileStore& files);

// Whether a save file exists in the save folder.
bool IsHaveFile(const engine::FileStore& files);

}  // namespace game
