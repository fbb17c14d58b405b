#pragma once

#include "engine/render/asset_catalogue.h"

namespace art {

// The race view's world: the ground, the road with its kerbs and the car park
// in front ("course"), trees and a grandstand ("scenery"), the start arch over
// the goal line ("goal", in the goal volume's own units) and a wheel that
// shows its turning ("wheel").
engine::Mesh BuildCourse();
engine::Mesh BuildScenery();
engine::Mesh BuildGoal();
engine::Mesh BuildWheel();

}  // namespace art
