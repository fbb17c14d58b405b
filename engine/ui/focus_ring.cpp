/*
 * Keeps a keyboard focus among buttons and turns keys into posted presses, moves and releases.
 * Targets come from Reachable, which builds a fresh DrawList on each call, so the remembered
 * button is matched against current ones before use. PickUpOrPutDown leaves a press open while
 * m_bCarrying is set; until a second call or CancelCarry posts the release, PressFocused and Tap
 * do nothing.
 */
#include "engine/ui/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_camera.h"

namespace engine {
namespace {

// Buttons whose centres lie within this many pixels up or down read as one
// row.
constexpr float kRowPixels = 24.0F;
// How much more a step sideways counts than one straight ahead when an
// arrow picks the nearest button.
constexpr float kSidewaysWeight = 2.5F;

Rect Shown(const DrawItem& item) {
  if (!item.clip) return item.rect;
  return {glm::max(item.rect.min, item.clip->min), glm::min(item.rect.max, item.clip->max)};
}

const UICamera* CameraOf(const Scene& scene) {
  const UICamera* found = nullptr;
  scene.ForEach<UICamera>([&found](const UICamera& camera) {
    if (found == nullptr) found = &camera;
  });
  return found;
}

bool ReadsBefore(const FocusTarget& a, const FocusTarget& b) {
  if (std::abs(a.pixel.y - b.pixel.y) > kRowPixels) return a.pixel.y < b.pixel.y;
  return a.pixel.x < b.pixel.x;
}

}  // namespace

std::vector<FocusTarget> FocusRing::Reachable(const Scene& scene) {
  std::vector<FocusTarget> targets;
  const UICamera* camera = CameraOf(scene);
  if (camera == nullptr) return targets;
  const DrawList list = DrawList::Build(scene);
  for (const DrawItem& item : list.Items()) {
    const auto* button = dynamic_cast<const Button*>(item.widget);
    if (button == nullptr || !button->IsButtonEnabled()) continue;
    const Rect shown = Shown(item);
    // A button scrolled wholly out of its list has an inverted or zero-size shown part, with no
    // centre to tap.
    if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) continue;
    const glm::vec2 centre = shown.Centre();
    // Another button over the centre, even a disabled one, would take the tap, so this one is left
    // out.
    if (list.TopButtonAt(centre) != button) continue;
    // World y grows upwards and pixel y downwards, so the top left corner pairs min.x with max.y.
    targets.push_back({button, shown, camera->WorldToScreen({centre, 0.0F}),
                       camera->WorldToScreen({shown.min.x, shown.max.y, 0.0F}),
                       camera->WorldToScreen({shown.max.x, shown.min.y, 0.0F})});
  }
  std::stable_sort(targets.begin(), targets.end(), ReadsBefore);
  return targets;
}

std::optional<FocusTarget> FocusRing::GetFocused(const Scene& scene) const {
  if (m_focused == nullptr) return std::nullopt;
  for (const FocusTarget& target : Reachable(scene)) {
    if (target.button == m_focused) return target;
  }
  return std::nullopt;
}

void FocusRing::Focus(const FocusTarget& target, Engine* carrying) {
  m_focused = target.button;
  // The carried car follows the ring, as it follows a finger.
  if (carrying != nullptr && m_bCarrying) carrying->PostMove(target.pixel);
}

void FocusRing::Step(const Scene& scene, int nStep) {
  const std::vector<FocusTarget> targets = Reachable(scene);
  if (targets.empty()) return;
  const auto count = static_cast<int>(targets.size());
  // Starting just outside the list makes +1 land on index 0 and -1 on the last button.
  int nIndex = nStep > 0 ? -1 : count;
  for (int i = 0; i < count; ++i) {
    if (targets[static_cast<std::size_t>(i)].button == m_focused) nIndex = i;
  }
  // Adding count is needed because % keeps the sign: with 5 buttons, index 0 and step -1 give -1,
  // then 4.
  nIndex = ((nIndex + nStep) % count + count) % count;
  m_focused = targets[static_cast<std::size_t>(nIndex)].button;
}

void FocusRing::Move(Engine& engine, glm::vec2 direction) {
  Scene* scene = engine.GetActiveScene();
  if (scene == nullptr) return;
  const std::optional<FocusTarget> from = GetFocused(*scene);
  if (!from) {
    Step(*scene, 1);
    return;
  }
  const glm::vec2 way = glm::normalize(direction);
  const FocusTarget* best = nullptr;
  float fBest = std::numeric_limits<float>::max();
  const std::vector<FocusTarget> targets = Reachable(*scene);
  for (const FocusTarget& target : targets) {
    const glm::vec2 offset = target.pixel - from->pixel;
    const float ahead = glm::dot(offset, way);
    if (target.button == m_focused || ahead <= 0.5F) continue;
    // The cross product gives the distance off the straight line. Heading right, a button at
    // offset (100, 0) scores 100, while a nearer one at (60, 30) scores 60 + 2.5 * 30 = 135 and
    // loses.
    const float sideways = std::abs(offset.x * way.y - offset.y * way.x);
    const float score = ahead + kSidewaysWeight * sideways;
    if (score < fBest) {
      fBest = score;
      best = &target;
    }
  }
  if (best != nullptr) Focus(*best, &engine);
}

void FocusRing::PressFocused(Engine& engine) {
  if (m_bCarrying || engine.GetActiveScene() == nullptr) return;
  const std::optional<FocusTarget> target = GetFocused(*engine.GetActiveScene());
  if (!target) return;
  engine.PostPress(target->pixel);
  engine.PostRelease();
}

void FocusRing::PickUpOrPutDown(Engine& engine) {
  if (engine.GetActiveScene() == nullptr) return;
  const std::optional<FocusTarget> target = GetFocused(*engine.GetActiveScene());
  if (m_bCarrying) {
    m_bCarrying = false;
    // Step changes the focus without posting a move, so the pointer is brought to the focused
    // button before letting go; if that button is no longer reachable, it returns to the pick-up
    // point.
    engine.PostMove(target ? target->pixel : m_carriedFrom);
    engine.PostRelease();
    return;
  }
  if (!target) return;
  m_bCarrying = true;
  m_carriedFrom = target->pixel;
  engine.PostPress(target->pixel);
}

bool FocusRing::CancelCarry(Engine& engine) {
  if (!m_bCarrying) return false;
  m_bCarrying = false;
  // The move back is posted before the release, so that the car is let go over its starting point.
  engine.PostMove(m_carriedFrom);
  engine.PostRelease();
  return true;
}

bool FocusRing::Tap(Engine& engine, const std::string& buttonName) {
  if (m_bCarrying || engine.GetActiveScene() == nullptr) return false;
  // If several buttons share the name, the first in reading order is taken.
  for (const FocusTarget& target : Reachable(*engine.GetActiveScene())) {
    if (target.button->GetGameObject().GetName() != buttonName) continue;
    m_focused = target.button;
    engine.PostPress(target.pixel);
    engine.PostRelease();
    return true;
  }
  return false;
}

}  // namespace engine
