#pragma once

namespace engine {
class Clock;
class FileStore;
}  // namespace engine

namespace game {

class DataManager;

// Saving the game: the registry's save holder receives the live account,
// which stamps the active ledger's save time with the clock, and the holder's
// account is written to the save file; the mode's latest save time beside
// it (latest_time.h) moves on with it.
[[nodiscard]] bool SaveGame(DataManager& registry, const engine::Clock& clock, engine::FileStore& files);

}  // namespace game
