/*
 * Floats a car's lap income up the screen and clears itself away once the car is gone. SetProfit
 * starts or restarts the rise, Update carries it on, and a slower check in Update searches the
 * scene for the car's id.
 */
#include "game/play/goal_profit_manager.h"

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/data/thousand_comma.h"

namespace game {
namespace {

constexpr float kMarkerX = 310.0F;
constexpr float kRiseSpeed = 100.0F;  // interface units per second

using Objects = std::vector<std::unique_ptr<engine::GameObject>>;

bool Holds(const Objects& objects, std::uint64_t nId) {
  for (const auto& object : objects) {
    // An object about to be destroyed counts as gone, together with everything below it.
    if (object->IsDestroyPending()) continue;
    if (object->GetId() == nId || Holds(object->GetChildren(), nId)) return true;
  }
  return false;
}

// The first component of a kind among the children, depth first.
template <class T>
T* FirstBelow(const engine::GameObject& object) {
  for (const auto& child : object.GetChildren()) {
    if (T* found = child->GetComponent<T>()) return found;
    if (T* found = FirstBelow<T>(*child)) return found;
  }
  return nullptr;
}

}  // namespace

void GoalProfitManager::SetCar(const engine::GameObject& objCar) { m_nCarObjectId = objCar.GetId(); }

void GoalProfitManager::Start() {
  m_sprCoin = FirstBelow<engine::Sprite>(GetGameObject());
  m_lbProfit = FirstBelow<engine::Label>(GetGameObject());
  Show(false);
}

void GoalProfitManager::Show(bool bShow) {
  if (m_sprCoin != nullptr) m_sprCoin->SetEnabled(bShow);
  if (m_lbProfit != nullptr) m_lbProfit->SetEnabled(bShow);
}

void GoalProfitManager::SetProfit(std::int64_t nProfit) {
  Show(true);
  if (m_lbProfit != nullptr) m_lbProfit->SetText(GetThousandCommaText(nProfit));
  // A goal during a running rise starts the full second again from the bottom.
  m_fLifeTime = 0.0F;
  m_bEnable = true;
  GetGameObject().SetLocalPosition({kMarkerX, 0.0F, 0.0F});
}

void GoalProfitManager::Update() {
  const float deltaTime = GetEngine().GetDeltaTime();
  if (m_bEnable) Rise(deltaTime);
  m_fCheckCarTime += deltaTime;
  if (m_fCheckCarTime <= CHECK_CAR_TIME) return;
  m_fCheckCarTime = 0.0F;
  if (CarExists()) return;
  engine::Scene& scene = GetScene();
  // The coin is an object of its own in the scene, so destroying the marker alone would leave it
  // behind.
  if (m_objCoin != nullptr) scene.Destroy(*m_objCoin);
  scene.Destroy(GetGameObject());
}

void GoalProfitManager::Rise(float fDeltaTime) {
  m_fLifeTime += fDeltaTime;
  if (m_fLifeTime > LIFE_TIME) {
    Show(false);
    m_bEnable = false;
    // PayLap switches the coin on; it goes off here with the text.
    if (m_objCoin != nullptr) m_objCoin->SetActive(false);
  }
  const float y = GetGameObject().GetLocalPosition().y;
  GetGameObject().SetLocalPosition({kMarkerX, y + fDeltaTime * kRiseSpeed, 0.0F});
}

bool GoalProfitManager::CarExists() const {
  // With no car set, the first check removes the marker, so SetCar must come before it.
  return m_nCarObjectId != 0 && Holds(GetScene().GetRoots(), m_nCarObjectId);
}

}  // namespace game
