/*
 * Hands the engine's scene registry the play scenes, and its resource registry the race course and
 * parking lot resources.
 */
#include "game/game.h"

#include "engine/engine.h"
#include "game/play/parking_lot.h"
#include "game/play/play_scene.h"
#include "game/play/race_course.h"

namespace game {

void InstallGame(engine::Engine& engine) {
  RegisterPlayScenes(engine.GetScenes());
  RegisterRaceCourseResources(engine.GetResources());
  RegisterParkingLotResources(engine.GetResources());
}

}  // namespace game
