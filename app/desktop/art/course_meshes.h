#pragma once

#include "engine/render/asset_catalogue.h"

namespace art {

// The race view's world: the ground, the road with its kerbs and the car park
// in front ("course"), trees and a grandstand ("scenery"), the start arch over
// the goal line ("goal", in the goal volume's own units) and a wheel that
// shows its turning ("wheel"), and the race views' decoration.
engine::Mesh BuildCourse();
engine::Mesh BuildScenery();
engine::Mesh BuildGoal();
engine::Mesh BuildWheel();
// What only the race views show round the track ("race_deco"): flags on
// poles beside the straights and advertising boards along the near one.
engine::Mesh BuildRaceDeco();

}  // namespace art
