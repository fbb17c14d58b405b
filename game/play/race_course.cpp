#include "game/play/race_course.h"

#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio.h"
#include "engine/physics/trigger.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/data/contents.h"
#include "game/play/car_manager.h"
#include "game/play/goal_profit_manager.h"
#include "game/play/wheel_animation.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr glm::vec3 kCarSize{4.0F, 3.0F, 8.0F};
// The goal line lies across the start straight 10 units before the start
// pose, so a lap pays when it is completed: the snap back to the start at the
// lap's end stays clear of the volume (it never counts twice), and a car just
// sent out pays only after driving its first lap.
constexpr float kGoalZ = RaceCourseLayout::START_Z - 10.0F;
constexpr glm::vec3 kGoalSize{20.0F, 6.0F, 2.0F};
constexpr float kCarVoiceSpatialBlend = 0.5F;

struct Wheel {
  const char* name;
  glm::vec3 position;
};
constexpr Wheel kWheels[] = {{"Wheel_FL", {-1.8F, 0.5F, 2.6F}},
                             {"Wheel_FR", {1.8F, 0.5F, 2.6F}},
                             {"Wheel_RL", {-1.8F, 0.5F, -2.6F}},
                             {"Wheel_RR", {1.8F, 0.5F, -2.6F}}};

// How long the coins of a paid lap take to fall.
constexpr float kCoinDropSeconds = 1.0F;

// The model is drawn larger than the body that the goal volume feels, so that
// a car reads at the game camera's distance; the trigger keeps the course's
// scale, and with it every lap's timing.
constexpr float kModelScale = 3.4F;

void BuildRaceCar(engine::GameObject& root, int nLevel) {
  root.SetLocalPosition(RaceCourseLayout::START_POSITION);
  engine::GameObject& model = root.AddChild("Model");
  model.GetTransform().localScale = glm::vec3(kModelScale);
  engine::GameObject& body = model.AddChild("Body");
  body.SetLocalPosition({0.0F, 1.2F, 0.0F});
  body.AddComponent<engine::MeshRenderer>(CarBodyMesh(nLevel));
  engine::GameObject& flame = root.AddChild("TurboFlame");
  flame.SetLocalPosition(glm::vec3(0.0F, 0.8F, -4.4F) * kModelScale);
  flame.AddComponent<engine::EffectRenderer>("turbo_flame", 0.0F);
  flame.SetActive(false);  // as the backdrop of the title shows it
  for (const Wheel& wheel : kWheels) {
    engine::GameObject& part = model.AddChild(wheel.name);
    part.SetLocalPosition(wheel.position);
    part.AddComponent<WheelAnimation>(0);
    part.AddComponent<engine::MeshRenderer>("wheel");
  }
  auto& voice = root.AddComponent<engine::AudioVoice>();
  voice.Settings().fSpatialBlend = kCarVoiceSpatialBlend;
  root.AddComponent<engine::TriggerBody>().size = kCarSize;
  root.AddComponent<CarManager>(1000 + nLevel);
}

// The coins burst over the goal line; the renderer draws the effect.
void BuildCoinDrop(engine::GameObject& root) {
  root.SetLocalPosition({RaceCourseLayout::LEFT_X, 8.0F, kGoalZ});
  root.AddComponent<engine::EffectRenderer>("coin_burst", kCoinDropSeconds);
}

// The lap's income on a dark pill, so that it reads over any part of the course.
void BuildGoalProfit(engine::GameObject& root) {
  AddSprite(root, "sprProfitBack", "ui_topbar", {20.0F, 0.0F, 0.0F}, {190.0F, 54.0F}, 59);
  AddSprite(root, "sprCoin", "icon_gold", {-45.0F, 0.0F, 0.0F}, {40.0F, 40.0F}, 60);
  engine::Label& amount = AddLabel(root, "lbProfit", {45.0F, 0.0F, 0.0F}, {130.0F, 40.0F}, 30, 60);
  amount.SetAlignment(engine::TextAlignment::Left);
  for (std::size_t i = 0; i < GoalProfitManager::FLYING_COINS; ++i) {
    auto& flying = root.AddChild(IndexedName("sprFlyingCoin", i)).AddComponent<engine::Sprite>();
    flying.SetSpriteName("icon_gold");
    flying.SetSize({34.0F, 34.0F});
    flying.SetDepth(58);  // from under the income, which they leave readable
  }
  root.AddComponent<GoalProfitManager>();
}

}  // namespace

std::string CarBodyMesh(int nLevel) {
  char name[32];
  std::snprintf(name, sizeof name, "car_body_%02d", nLevel);
  return name;
}

std::string RaceCarAsset(int nLevel) {
  char name[32];
  std::snprintf(name, sizeof name, "Cars/Car_%02d", nLevel);
  return name;
}

void RegisterRaceCourseResources(engine::Resources& resources) {
  for (int level = 1; level <= Contents::MAX_CAR; ++level) {
    resources.Register(RaceCarAsset(level), [level](engine::GameObject& root) { BuildRaceCar(root, level); });
  }
  resources.Register("Effect/CoinDrop", BuildCoinDrop);
  resources.Register("UI/objGoalProfit", BuildGoalProfit);
}

engine::GameObject& BuildRaceCourse(engine::Scene& scene, COURSE_SURFACE eSurface) {
  const bool bSnow = eSurface == COURSE_SURFACE::e_SNOW;
  engine::GameObject& course = scene.CreateObject("RaceCourse");
  course.AddComponent<engine::MeshRenderer>(bSnow ? "course_snow" : "course");
  course.AddChild("Scenery").AddComponent<engine::MeshRenderer>(bSnow ? "scenery_snow" : "scenery");
  engine::GameObject& goal = course.AddChild("Cube_Goal");
  goal.AddComponent<engine::MeshRenderer>("goal");
  goal.SetLocalPosition({RaceCourseLayout::LEFT_X, kGoalSize.y / 2.0F, kGoalZ});
  goal.AddComponent<engine::TriggerVolume>().size = kGoalSize;
  return course;
}

engine::Camera& BuildMainCamera(engine::Scene& scene, glm::vec3 position, glm::vec3 target) {
  engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.SetLocalPosition(position);
  cameraObject.GetTransform().localRotation =
      glm::quatLookAtLH(glm::normalize(target - position), glm::vec3(0.0F, 1.0F, 0.0F));
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetFieldOfView(60.0F);
  camera.SetClipPlanes(1.0F, 1500.0F);
  cameraObject.AddComponent<engine::AudioListener>();
  return camera;
}

}  // namespace game
