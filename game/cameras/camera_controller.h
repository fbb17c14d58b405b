#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "game/cameras/race_car_target.h"
#include "game/data/contents.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CameraManager;

// The camera of the free view for a draw r of 0 to 99: camera 0 for 30 of
// the hundred draws, cameras 1 to 4 for 10 each, cameras 5 and 6 for 15 each.
[[nodiscard]] int FreeCameraForDraw(int r);

// The camera button's cycle, in the play scene and the title alike: the
// game camera, the free view, the back view, and round again.
[[nodiscard]] Camera_MODE NextCameraMode(Camera_MODE eMode);

// The race views, on the race-view object: seven free-view cameras placed
// round the course and the back-view camera. A race view starting collects
// the cars on the track; every 5 seconds after that the view cuts to a car
// chosen at random, in the free view through a camera chosen at random,
// in the back view from behind it. The camera mode is the registry's.
class CameraController : public engine::Behaviour {
 public:
  static constexpr int CAMERA_COUNT = 8;
  static constexpr int BACK_VIEW_CAMERA = 7;
  static constexpr int MAX_RACE_CAR = Contents::MAX_PARKZONE;
  static constexpr float VIEW_TIME = 5.0F;
  // Where the back-view camera rides, in its car's frame: behind and above.
  static constexpr glm::vec3 BACK_VIEW_OFFSET{0.0F, 15.0F, -50.0F};

  CameraController(engine::GameObject& owner, RaceCarLookup lookup);

  // The builder hands over camera nNumber's behaviour, 0 to 7.
  void SetCamera(int nNumber, CameraManager& camera);

  void Update() override;

  // Collects the cars on the track, switches every camera off and chooses a
  // target; whenever a race view starts.
  void InitRaceCar();
  // Takes the back-view camera off its car, back under the race view;
  // whenever the game camera returns.
  void InitBackViewCamera();
  // The cars found by the last InitRaceCar.
  int GetRaceCarMaxIndex() const { return m_nMaxCarIndex; }
  // The camera that is on, 0 to 7, or -1 when none is.
  int GetActiveCamera() const;
  const CameraManager& GetCamera(int nNumber) const;

 private:
  void ChangeTarget();
  void SwitchOn(int nNumber, const RaceCarTarget& target);
  void SwitchAllOff();

  RaceCarLookup m_lookup;  // the targets keep its address
  std::array<CameraManager*, CAMERA_COUNT> m_Camera{};
  std::array<bool, CAMERA_COUNT> m_bCamera{};
  std::array<RaceCarTarget, MAX_RACE_CAR> m_objRaceCar{};
  int m_nMaxCarIndex = 0;
  float m_ViewTime = 0.0F;
};

}  // namespace game
