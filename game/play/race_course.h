#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "game/context/mode_rules.h"

namespace engine {
class Camera;
class GameObject;
class Resources;
class Scene;
}  // namespace engine

namespace game {

// The race car assets "Cars/Car_01" to "Cars/Car_34" (car ids 1001 to 1034),
// the coin effect "Effect/CoinDrop" and the lap-income marker
// "UI/objGoalProfit".
void RegisterRaceCourseResources(engine::Resources& resources);

// The asset of the race car of a level: "Cars/Car_" and the level in at
// least two digits ("Cars/Car_07", "Cars/Car_12").
std::string RaceCarAsset(int nLevel);

// The mesh of a car's body: "car_body_" and the level in two digits; shape
// and paint grow with the level.
std::string CarBodyMesh(int nLevel);

// The 3D course "RaceCourse" with its goal volume "Cube_Goal", which every
// lap crosses once, just before the start pose; its ground and scenery
// dressed for the surface ("course" or "course_snow", ...).
engine::GameObject& BuildRaceCourse(engine::Scene& scene, COURSE_SURFACE eSurface = COURSE_SURFACE::e_ASPHALT);

// The scene's "MainCamera" over the course, with the sound's listener: at
// position, looking at target.
engine::Camera& BuildMainCamera(engine::Scene& scene, glm::vec3 position, glm::vec3 target);

}  // namespace game
