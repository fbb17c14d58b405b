#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// Teaches an engine the game's scenes and resources. The data registry must
// have been created first (DataManager::Create).
void InstallGame(engine::Engine& engine);

}  // namespace game
