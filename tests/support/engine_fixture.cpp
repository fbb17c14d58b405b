/*
 * Runs the engine headless for tests, one fixed frame at a time, and records what scene objects
 * are told. Tests load a scene from a builder, post touches in interface units and step frames.
 * Probes append each callback to a shared log, which Only then filters by call.
 */
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/headless/memory_file_store.h"
#include "engine/ui/ui_camera.h"
#include "tests/support/require.h"

namespace testsupport {

// Only a pointer to the log is kept, so the log must outlive the probe.
Probe::Probe(engine::GameObject& owner, EventLog& log) : Behaviour(owner), m_log(&log) {}

void Probe::Write(const std::string& call) { m_log->push_back(GetGameObject().GetName() + "." + call); }

void Probe::Start() {
  Write("Start");
  // The line is written before the hook runs, so calls that the hook sets off are logged after
  // this one.
  if (onStart) onStart(*this);
}

void Probe::Update() {
  Write("Update");
  if (onUpdate) onUpdate(*this);
}

void Probe::OnTriggerEnter(engine::GameObject& other) {
  Write("OnTriggerEnter(" + other.GetName() + ")");
  if (onTriggerEnter) onTriggerEnter(*this, other);
}

void Probe::OnApplicationPause(bool bPause) {
  Write(bPause ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
}

void Probe::OnApplicationFocus(bool hasFocus) {
  Write(hasFocus ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
}

void Probe::OnDrop(engine::GameObject& dragged) {
  Write("OnDrop(" + dragged.GetName() + ")");
  if (onDrop) onDrop(*this, dragged);
}

void Probe::OnDestroy() {
  Write("OnDestroy");
  if (onDestroy) onDestroy(*this);
}

EventLog Only(const EventLog& log, const std::string& call) {
  EventLog kept;
  // The dot makes the whole call name match: "Start" finds "A.Start" but not "A.Restart".
  const std::string suffix = "." + call;
  for (const std::string& line : log) {
    if (line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      kept.push_back(line);
    }
  }
  return kept;
}

// The engine is built on the platform, so m_platform has to stay declared before m_engine.
EngineFixture::EngineFixture()
    : m_platform(std::make_unique<engine::MemoryFileStore>(), engine::FakeClock(nullptr, 0)), m_engine(m_platform) {}

engine::Scene& EngineFixture::GetScene() { return RequireActiveScene(m_engine); }

engine::Scene& EngineFixture::LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder) {
  m_engine.GetScenes().Register(name, std::move(builder));
  EXPECT_TRUE(m_engine.LoadSceneNow(name));
  return GetScene();
}

void EngineFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) m_engine.Tick(kFrame);
}

// Needs a loaded scene with the object that AddUIRoot creates. Without its camera the test is
// marked failed and a zero position is returned, so the caller still runs on.
glm::vec2 EngineFixture::PixelOf(glm::vec2 world) {
  const engine::GameObject* root = GetScene().Find("UI Root");
  const auto* camera = root == nullptr ? nullptr : root->GetComponent<engine::UICamera>();
  if (camera == nullptr) {
    ADD_FAILURE() << "touches need a \"UI Root\" with a UICamera";
    return {};
  }
  return camera->WorldToScreen(glm::vec3(world, 0.0F));
}

void EngineFixture::PressAt(glm::vec2 world) {
  m_engine.PostPress(PixelOf(world));
  // A posted touch is delivered by the next tick, hence one frame per event.
  Step();
}

void EngineFixture::MoveTo(glm::vec2 world) {
  m_engine.PostMove(PixelOf(world));
  Step();
}

void EngineFixture::Release() {
  m_engine.PostRelease();
  Step();
}

// Takes two frames, so the press has been handled before the release is posted.
void EngineFixture::TapAt(glm::vec2 world) {
  PressAt(world);
  Release();
}

engine::GameObject& AddUIRoot(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject("UI Root");
  root.AddComponent<engine::UICamera>();
  return root;
}

// The parent must already be in a scene; `position` is relative to it, with z at 0.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                          int depth) {
  engine::GameObject& object = parent.AddChild(name);
  object.SetLocalPosition(glm::vec3(position, 0.0F));
  auto& button = object.AddComponent<engine::Button>();
  button.SetSize(size);
  button.SetDepth(depth);
  return button;
}

}  // namespace testsupport
