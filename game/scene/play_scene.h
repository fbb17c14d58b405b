#pragma once

#include "game/data/account/enums.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// Builds a play scene: the race camera, the interface root with the play
// controller, and the objects it drives, at their screen positions.
void BuildPlayScene(engine::Scene& scene, GAME_MODE eMode);

// "PlayScene" plays the normal mode.
void RegisterPlayScenes(engine::SceneManager& scenes);

}  // namespace game
