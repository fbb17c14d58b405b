#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class DataManager;

// Teaches an engine the game's scenes and resources and hands it the game's
// registry, which the caller owns and keeps alive as long as the engine.
void InstallGame(engine::Engine& engine, DataManager& registry);

}  // namespace game
