// The race views' choice of car and camera, and the cut every 5 seconds.

#include "game/cameras/camera_controller.h"

#include <cassert>
#include <utility>

#include "engine/device/random.h"
#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "game/cameras/camera_manager.h"
#include "game/data/data_manager.h"

namespace game {
namespace {

// The draws below each bound pick the cameras 0 to 5; the rest camera 6.
constexpr std::array<int, 6> kFreeCameraBounds{30, 40, 50, 60, 70, 85};

}  // namespace

// The bounds are running totals and exclusive: 29 gives camera 0, 30 gives camera 1, 84 gives
// camera 5 and 85 passes them all to give camera 6.
int FreeCameraForDraw(int r) {
  for (std::size_t i = 0; i < kFreeCameraBounds.size(); ++i) {
    if (r < kFreeCameraBounds[i]) return static_cast<int>(i);
  }
  return static_cast<int>(kFreeCameraBounds.size());
}

Camera_MODE NextCameraMode(Camera_MODE eMode) {
  switch (eMode) {
    case Camera_MODE::e_GAME:
      return Camera_MODE::e_FREE;
    case Camera_MODE::e_FREE:
      return Camera_MODE::e_BACK;
    default:
      return Camera_MODE::e_GAME;
  }
}

CameraController::CameraController(engine::GameObject& owner, RaceCarLookup lookup)
    : Behaviour(owner), m_lookup(std::move(lookup)) {}

// All eight slots must be filled before InitRaceCar, since SwitchAllOff dereferences each one. The
// controller keeps only the pointer, so the camera has to outlive its use here.
void CameraController::SetCamera(int nNumber, CameraManager& camera) {
  assert(nNumber >= 0 && nNumber < CAMERA_COUNT);
  m_Camera[static_cast<std::size_t>(nNumber)] = &camera;
}

const CameraManager& CameraController::GetCamera(int nNumber) const {
  assert(nNumber >= 0 && nNumber < CAMERA_COUNT);
  return *m_Camera[static_cast<std::size_t>(nNumber)];
}

void CameraController::Update() {
  // Without cars there is nothing to cut to, so the view InitRaceCar chose stays.
  if (m_nMaxCarIndex == 0) return;
  m_ViewTime += GetEngine().GetDeltaTime();
  // Cuts on the first frame past the limit: 4.99 plus a frame of 0.02 makes 5.01. The excess is
  // dropped, as ChangeTarget restarts from zero.
  if (m_ViewTime > VIEW_TIME) ChangeTarget();
}

void CameraController::InitRaceCar() {
  m_nMaxCarIndex = 0;
  // Leaves slot 0 empty when no car is found, which ChangeTarget relies on.
  m_objRaceCar.fill(RaceCarTarget());
  for (int i = 0; i < MAX_RACE_CAR; ++i) {
    RaceCarTarget car(m_lookup, i);
    // Packs the cars to the front: cars 2 and 5 land in slots 0 and 1 with a count of 2, while
    // each target remembers its own lookup index.
    if (car.Get() != nullptr) m_objRaceCar[static_cast<std::size_t>(m_nMaxCarIndex++)] = car;
  }
  // Needed although ChangeTarget also switches off: in the game mode that one touches no camera.
  SwitchAllOff();
  ChangeTarget();
}

void CameraController::ChangeTarget() {
  m_ViewTime = 0.0F;
  engine::Random& random = GetEngine().GetRandom();
  // Draws only among the filled slots; the check avoids an empty range, and slot 0 then yields an
  // empty target.
  const int car = m_nMaxCarIndex > 0 ? random.Range(0, m_nMaxCarIndex) : 0;
  const RaceCarTarget& target = m_objRaceCar[static_cast<std::size_t>(car)];
  switch (DataManager::Of(GetEngine()).GetCameraMode()) {
    case Camera_MODE::e_FREE:
      SwitchAllOff();
      // Without cars camera 0 is taken, the one that pans when it has no target.
      SwitchOn(m_nMaxCarIndex > 0 ? FreeCameraForDraw(random.Range(0, 100)) : 0, target);
      break;
    case Camera_MODE::e_BACK:
      SwitchAllOff();
      SwitchOn(BACK_VIEW_CAMERA, target);
      // Set again at every cut with the same offset; it lasts until InitBackViewCamera ends it.
      m_Camera[BACK_VIEW_CAMERA]->FollowTarget(BACK_VIEW_OFFSET);
      break;
    default:
      break;
  }
}

void CameraController::SwitchOn(int nNumber, const RaceCarTarget& target) {
  const auto index = static_cast<std::size_t>(nNumber);
  m_Camera[index]->GetCamera().SetEnabled(true);
  m_Camera[index]->SetTarget(target);
  // Mirrors the camera's enabled state for GetActiveCamera.
  m_bCamera[index] = true;
}

void CameraController::SwitchAllOff() {
  for (std::size_t i = 0; i < m_Camera.size(); ++i) {
    m_Camera[i]->GetCamera().SetEnabled(false);
    m_bCamera[i] = false;
  }
}

void CameraController::InitBackViewCamera() { m_Camera[BACK_VIEW_CAMERA]->StopFollowing(); }

// At most one entry is set, because ChangeTarget switches all off before it switches one on.
int CameraController::GetActiveCamera() const {
  for (std::size_t i = 0; i < m_bCamera.size(); ++i) {
    if (m_bCamera[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace game
