#pragma once

#include "game/cameras/race_car_target.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class CameraController;

// The race-view object "objCameraView" of a scene with a race course: its
// controller and eight cameras, "Camera_00" to "Camera_07": the free view's
// seven placed round the course and the back view's, all off. The object
// starts hidden.
CameraController& BuildRaceView(engine::Scene& scene, RaceCarLookup lookup);

// The decoration round the track that only the race views show
// ("objRaceDeco"): flags and banners that would crowd the board. Hidden.
engine::GameObject& BuildRaceDeco(engine::Scene& scene);

}  // namespace game
