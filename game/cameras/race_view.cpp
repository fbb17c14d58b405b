// Where the race views' cameras stand, and the decoration they show.

#include "game/cameras/race_view.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/cameras/camera_controller.h"
#include "game/cameras/camera_manager.h"
#include "game/play/car_manager.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

using Layout = RaceCourseLayout;

// Over the board's camera, which stays on beneath the race views.
constexpr int kRaceViewDepth = 1;
constexpr float kNear = 1.0F;
constexpr float kFar = 1500.0F;

struct Placement {
  glm::vec3 position;
  glm::vec3 lookAt;  // the view before a car is chosen
  float fieldOfView;
};

// Camera 0, the one most often chosen, looks down from a mast in the
// infield and sees the whole course; the others stand low beside the
// corners, at the start straight and on the grandstand, for close views.
constexpr std::array<Placement, CameraController::BACK_VIEW_CAMERA> kFreeCameras{{
    {{0.0F, 70.0F, 9.0F}, {Layout::LEFT_X, 0.0F, Layout::START_Z}, 65.0F},
    {{Layout::LEFT_X - 35.0F, 10.0F, Layout::START_Z - 70.0F}, {Layout::LEFT_X, 0.0F, Layout::START_Z}, 45.0F},
    {{Layout::LEFT_X - 30.0F, 12.0F, Layout::TOP_Z + 30.0F}, {Layout::LEFT_X, 0.0F, Layout::TOP_Z}, 50.0F},
    {{Layout::RIGHT_X + 30.0F, 12.0F, Layout::TOP_Z + 30.0F}, {Layout::RIGHT_X, 0.0F, Layout::TOP_Z}, 50.0F},
    {{Layout::RIGHT_X + 30.0F, 12.0F, Layout::BOTTOM_Z - 30.0F}, {Layout::RIGHT_X, 0.0F, Layout::BOTTOM_Z}, 50.0F},
    {{0.0F, 40.0F, Layout::TOP_Z + 50.0F}, {0.0F, 0.0F, Layout::TOP_Z}, 55.0F},
    {{0.0F, 14.0F, Layout::BOTTOM_Z - 28.0F}, {0.0F, 0.0F, Layout::BOTTOM_Z}, 55.0F},
}};
constexpr float kBackViewFieldOfView = 55.0F;

engine::Camera& AddCamera(engine::GameObject& view, const std::string& name, glm::vec3 position, glm::vec3 lookAt,
                          float fieldOfView) {
  engine::GameObject& object = view.AddChild(name);
  object.SetLocalPosition(position);
  object.GetTransform().localRotation =
      glm::quatLookAtLH(glm::normalize(lookAt - position), glm::vec3(0.0F, 1.0F, 0.0F));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetFieldOfView(fieldOfView);
  camera.SetClipPlanes(kNear, kFar);
  camera.SetDepth(kRaceViewDepth);
  camera.SetSceneryBehind(false);  // down among the trees, cars pass behind them
  camera.SetEnabled(false);
  return camera;
}

}  // namespace

CameraController& BuildRaceView(engine::Scene& scene, RaceCarLookup lookup) {
  engine::GameObject& view = scene.CreateObject("objCameraView");
  auto& controller = view.AddComponent<CameraController>(std::move(lookup));
  for (std::size_t i = 0; i < kFreeCameras.size(); ++i) {
    const Placement& placement = kFreeCameras[i];
    engine::Camera& camera =
        AddCamera(view, IndexedName("Camera", i), placement.position, placement.lookAt, placement.fieldOfView);
    const int number = static_cast<int>(i);
    controller.SetCamera(number, camera.GetGameObject().AddComponent<CameraManager>(number));
  }
  // At rest the back-view camera waits behind the start pose, as it would
  // ride behind a car there.
  const glm::vec3 rest = Layout::START_POSITION + CameraController::BACK_VIEW_OFFSET;
  engine::Camera& back = AddCamera(view, IndexedName("Camera", CameraController::BACK_VIEW_CAMERA), rest,
                                   Layout::START_POSITION, kBackViewFieldOfView);
  controller.SetCamera(CameraController::BACK_VIEW_CAMERA,
                       back.GetGameObject().AddComponent<CameraManager>(CameraController::BACK_VIEW_CAMERA));
  view.SetActive(false);
  return controller;
}

engine::GameObject& BuildRaceDeco(engine::Scene& scene) {
  engine::GameObject& deco = scene.CreateObject("objRaceDeco");
  deco.AddComponent<engine::MeshRenderer>("race_deco");
  deco.SetActive(false);
  return deco;
}

}  // namespace game
