#include "game/game.h"

#include "engine/engine.h"
#include "game/play/play_scene.h"

namespace game {

void InstallGame(engine::Engine& engine) { RegisterPlayScenes(engine.GetScenes()); }

}  // namespace game
