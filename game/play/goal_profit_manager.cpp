/*
 * Animates one reusable income marker. A call with a profit restarts the show, and the frame step
 * then lifts and fades the marker and places the coins from a single life time, until it hides the
 * parts again. The same frame step also checks, shown or not, whether the car still exists, and
 * removes the marker and the coin effect when it does not.
 */
#include "game/play/goal_profit_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_camera.h"
#include "game/data/thousand_comma.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

constexpr float kRiseSpeed = 100.0F;  // interface units per second
constexpr glm::vec2 kOverTheCar{0.0F, 50.0F};
// The counter the coins fly to; a scene without one takes them to the top left.
constexpr const char* kGoldCounter = "objTopUI/sprGoldIcon";
constexpr glm::vec2 kTopLeft{-318.0F, 600.0F};
// How far a coin's path bows out from the straight line, in interface units.
constexpr float kBow = 90.0F;

}  // namespace

// Must come before the first car check: while the id is still 0, Update takes the car for gone and
// destroys the marker.
void GoalProfitManager::SetCar(const engine::GameObject& objCar) { m_nCarObjectId = objCar.GetId(); }

void GoalProfitManager::Start() {
  m_sprBack = FindPart<engine::Sprite>(GetGameObject(), "sprProfitBack");
  m_sprCoin = FindPart<engine::Sprite>(GetGameObject(), "sprCoin");
  m_lbProfit = FindPart<engine::Label>(GetGameObject(), "lbProfit");
  for (std::size_t i = 0; i < m_sprFlyingCoin.size(); ++i) {
    m_sprFlyingCoin[i] = FindPart<engine::Sprite>(GetGameObject(), IndexedName("sprFlyingCoin", i));
  }
  // Hidden until the first goal.
  Show(false);
}

// Switches the drawn parts and not the object, as Update still has to watch for the car.
void GoalProfitManager::Show(bool bShow) {
  if (m_sprBack != nullptr) m_sprBack->SetEnabled(bShow);
  if (m_sprCoin != nullptr) m_sprCoin->SetEnabled(bShow);
  if (m_lbProfit != nullptr) m_lbProfit->SetEnabled(bShow);
  for (engine::Sprite* coin : m_sprFlyingCoin) {
    if (coin != nullptr) coin->SetEnabled(bShow);
  }
}

// A goal during a running show starts it afresh with the new amount and point.
void GoalProfitManager::SetProfit(std::int64_t nProfit, glm::vec2 from) {
  Show(true);
  if (m_lbProfit != nullptr) m_lbProfit->SetText("+" + GetThousandCommaText(nProfit));
  m_fLifeTime = 0.0F;
  m_bEnable = true;
  m_vFrom = from;
  m_vTo = GoldCounterPoint();
  // Must precede FlyCoins, which places the coins relative to the marker's position.
  GetGameObject().SetLocalPosition({from + kOverTheCar, 0.0F});
  // Show has just enabled all six coins; this hides those whose turn has not come. At life time 0
  // only coin 0 flies, as coin 1 stands at -0.06 / 0.55.
  FlyCoins();
}

// Goes from the world to a screen pixel through the scene camera, then from that pixel to the
// interface through the camera on "UI Root".
std::optional<glm::vec2> GoalProfitManager::InterfacePointOf(const engine::Scene& scene, glm::vec3 world) {
  const engine::Camera* camera = engine::FindActiveCamera(scene);
  const engine::GameObject* root = scene.Find("UI Root");
  const engine::UICamera* ui = root != nullptr ? root->GetComponent<engine::UICamera>() : nullptr;
  if (camera == nullptr || ui == nullptr) return std::nullopt;
  const engine::ScreenSize screen = scene.GetEngine().GetDevice().GetScreenSize();
  const auto pixel = camera->WorldToViewport(
      world, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
  if (!pixel) return std::nullopt;
  return glm::vec2(ui->ScreenToWorld(*pixel));
}

glm::vec2 GoalProfitManager::GoldCounterPoint() const {
  const engine::GameObject* counter = GetScene().Find(kGoldCounter);
  const engine::Widget* icon = counter != nullptr ? counter->GetComponent<engine::Widget>() : nullptr;
  return icon != nullptr ? icon->WorldRect().Centre() : kTopLeft;
}

// Each coin leaves a little after the one before, on a path bowed to
// alternate sides, and is gone once it reaches the counter.
void GoalProfitManager::FlyCoins() {
  const glm::vec2 marker(GetGameObject().GetLocalPosition());
  const glm::vec2 line = m_vTo - m_vFrom;
  // The unit vector across the flight line: (3, 4) gives (-0.8, 0.6). With both ends at one point
  // there is no direction, and normalizing would divide by zero.
  const glm::vec2 across = glm::length(line) > 0.0F ? glm::normalize(glm::vec2(-line.y, line.x)) : glm::vec2(0.0F);
  for (std::size_t i = 0; i < m_sprFlyingCoin.size(); ++i) {
    engine::Sprite* coin = m_sprFlyingCoin[i];
    if (coin == nullptr) continue;
    // The coin's share of its own flight: coin 3 at life time 0.4 gives (0.4 - 0.18) / 0.55 = 0.4.
    // The last coin leaves at 0.30 s and lands at 0.85 s, within LIFE_TIME; longer times would cut
    // its flight off.
    const float t = (m_fLifeTime - COIN_STAGGER * static_cast<float>(i)) / COIN_FLIGHT_TIME;
    coin->SetEnabled(m_bEnable && t >= 0.0F && t <= 1.0F);
    const float side = i % 2 == 0 ? 1.0F : -1.0F;
    // The control point of a quadratic Bezier curve, pushed out further for each coin: 54 units
    // for coin 0, 63 to the other side for coin 1. The path itself passes halfway between it and
    // the straight line, so coin 0 bows out by 27.
    const glm::vec2 bend = 0.5F * (m_vFrom + m_vTo) + side * kBow * across * (0.6F + 0.1F * static_cast<float>(i));
    const float u = std::clamp(t, 0.0F, 1.0F);
    const glm::vec2 at = (1.0F - u) * (1.0F - u) * m_vFrom + 2.0F * u * (1.0F - u) * bend + u * u * m_vTo;
    // The coins hang under the marker, which rises all the while; subtracting its position keeps
    // their paths fixed on the interface.
    coin->GetGameObject().SetLocalPosition({at - marker, 0.0F});
  }
}

void GoalProfitManager::Update() {
  const float deltaTime = GetEngine().GetDeltaTime();
  if (m_bEnable) Rise(deltaTime);
  m_fCheckCarTime += deltaTime;
  // Looking the car up is left to one frame in about every two seconds.
  if (m_fCheckCarTime <= CHECK_CAR_TIME) return;
  m_fCheckCarTime = 0.0F;
  if (CarExists()) return;
  engine::Scene& scene = GetScene();
  if (m_objCoin != nullptr) scene.Destroy(*m_objCoin);
  // Comes last, as this behaviour belongs to the object it destroys.
  scene.Destroy(GetGameObject());
}

void GoalProfitManager::Rise(float fDeltaTime) {
  m_fLifeTime += fDeltaTime;
  // The rest of the step still runs once after the end: alpha clamps to 0, and FlyCoins keeps the
  // coins hidden because m_bEnable is now false.
  if (m_fLifeTime > LIFE_TIME) {
    Show(false);
    m_bEnable = false;
    if (m_objCoin != nullptr) m_objCoin->SetActive(false);
  }
  const glm::vec3 at = GetGameObject().GetLocalPosition();
  GetGameObject().SetLocalPosition({at.x, at.y + fDeltaTime * kRiseSpeed, 0.0F});
  // Fully there for the first half of its life, then fading out.
  const float alpha = std::clamp(2.0F * (1.0F - m_fLifeTime / LIFE_TIME), 0.0F, 1.0F);
  // At life time 0.75 alpha is 2 * 0.25 = 0.5. The flying coins are not faded.
  if (m_lbProfit != nullptr) m_lbProfit->SetAlpha(alpha);
  if (m_sprCoin != nullptr) m_sprCoin->SetAlpha(alpha);
  if (m_sprBack != nullptr) m_sprBack->SetAlpha(alpha);
  FlyCoins();
}

bool GoalProfitManager::CarExists() const {
  return m_nCarObjectId != 0 && GetScene().FindById(m_nCarObjectId) != nullptr;
}

}  // namespace game
