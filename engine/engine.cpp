/*
 * Runs the game frame by frame: input and application events are queued as closures, then drained
 * at the start of a tick before scene logic, triggers and drawing. Handlers reach the scene
 * through one helper, which looks up the active scene when the closure runs and frees destroyed
 * objects afterwards. Scene changes requested during a frame wait until its end, after drawing.
 */
#include "engine/engine.h"

#include <utility>

#include "engine/http/http.h"

namespace engine {

Engine::Engine(Platform& platform) : m_platform(&platform), m_scenes(*this) {}

// Unloading in the body, before members are destroyed, lets ObjectDestroyed still reach input,
// keyboard and triggers.
Engine::~Engine() { m_scenes.UnloadCurrent(); }

// Without an active scene the action is silently dropped.
void Engine::WithScene(const std::function<void(Scene&)>& action) {
  if (Scene* scene = GetActiveScene()) {
    action(*scene);
    scene->FlushDestroyed();
  }
}

void Engine::PostPress(glm::vec2 pixel) {
  Post([this, pixel] {
    WithScene([this, pixel](Scene& scene) {
      m_keyboard.FocusAt(scene, pixel);
      m_input.Press(scene, pixel);
    });
  });
}

void Engine::PostMove(glm::vec2 pixel) {
  Post([this, pixel] { WithScene([this, pixel](Scene& scene) { m_input.MoveTo(scene, pixel); }); });
}

void Engine::PostRelease() {
  Post([this] { WithScene([this](Scene& scene) { m_input.Release(scene); }); });
}

void Engine::PostWheel(glm::vec2 pixel, float fNotches) {
  Post([this, pixel, fNotches] { WithScene([&](Scene& scene) { m_input.Wheel(scene, pixel, fNotches); }); });
}

void Engine::PostText(std::string text) {
  // Text needs no scene lookup, so it reaches the keyboard even when no scene is active.
  Post([this, text = std::move(text)] { m_keyboard.Type(text); });
}

void Engine::PostComposition(std::string text) {
  Post([this, text = std::move(text)] { m_keyboard.Compose(text); });
}

void Engine::PostKey(Key key) {
  Post([this, key] { WithScene([this, key](Scene& scene) { m_keyboard.PressKey(scene, key); }); });
}

void Engine::PostPause(bool bPause) {
  Post([this, bPause] { WithScene([bPause](Scene& scene) { scene.BroadcastPause(bPause); }); });
}

void Engine::PostFocus(bool hasFocus) {
  Post([this, hasFocus] { WithScene([hasFocus](Scene& scene) { scene.BroadcastFocus(hasFocus); }); });
}

void Engine::DeliverEvents() {
  // Handlers may post more events; those wait for the next delivery.
  std::vector<std::function<void()>> events = std::exchange(m_events, {});
  // Iterating a detached list matters: a handler's Post appends to m_events, which could
  // reallocate storage under this loop.
  for (auto& event : events) event();
  GetHttp().Poll();
  GetAdvertising().Poll();
  // What a completion or an advert's handler destroyed goes before the
  // frame's Start, as for events.
  if (Scene* scene = GetActiveScene()) scene->FlushDestroyed();
}

void Engine::Tick(float fDeltaTime) {
  m_time.deltaTime = fDeltaTime;
  m_time.time += static_cast<double>(fDeltaTime);
  ++m_time.frameCount;
  m_platform->BeginFrame(fDeltaTime);
  DeliverEvents();
  m_input.Update(fDeltaTime);
  // Separate passes flush between them, so objects destroyed in Start are gone before Update, and
  // those destroyed there before trigger checks.
  WithScene([](Scene& scene) { scene.RunStarts(); });
  WithScene([](Scene& scene) { scene.RunUpdates(); });
  WithScene([this](Scene& scene) { m_triggers.Check(scene); });
  if (Scene* scene = GetActiveScene()) m_platform->Draw(*scene);
  if (m_scenes.HasPendingLoad()) {
    m_triggers.Clear();
    m_scenes.ApplyPendingLoad();
  }
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (!m_scenes.LoadScene(name)) return false;
  // Reached only once the load is accepted; a refused name leaves the trigger state alone.
  m_triggers.Clear();
  m_scenes.ApplyPendingLoad();
  WithScene([](Scene& scene) { scene.RunStarts(); });
  return true;
}

void Engine::ObjectDestroyed(const GameObject& object) {
  m_input.Forget(object);
  m_keyboard.Forget(object);
  m_triggers.Forget(object);
}

}  // namespace engine
