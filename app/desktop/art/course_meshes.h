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
// The snowy course and scenery ("course_snow", "scenery_snow"): white ground,
// a grey road and snow on the trees and the stand's roof.
engine::Mesh BuildSnowCourse();
engine::Mesh BuildSnowScenery();
// The Christmas event's decoration round the course ("deco_christmas"): a
// big decorated tree with presents in the infield and candy-striped poles;
// and its lights ("deco_christmas_lights_0", "_1"), two sets that take turns.
engine::Mesh BuildChristmasDeco();
engine::Mesh BuildChristmasLights(int nSet);

}  // namespace art
