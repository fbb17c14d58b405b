#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

namespace testsupport {

// What probes heard, one line per call: "A.Start", "B.OnDrop(A)".
using EventLog = std::vector<std::string>;

// A behaviour that writes every call it receives to a log and then runs the
// hook set for that call, if any, so that a test can act at any point of the
// frame (destroy, create, load a scene).
class Probe : public engine::Behaviour {
 public:
  using Hook = std::function<void(Probe&)>;
  using ObjectHook = std::function<void(Probe&, engine::GameObject&)>;

  Probe(engine::GameObject& owner, EventLog& log);

  Hook onStart;
  Hook onUpdate;
  Hook onDestroy;
  ObjectHook onTriggerEnter;
  ObjectHook onDrop;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnApplicationPause(bool bPause) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDrop(engine::GameObject& dragged) override;
  void OnDestroy() override;

 private:
  void Write(const std::string& call);

  EventLog* m_log;
};

// The log lines that end with `call` ("Start", "OnDestroy"), in order.
EventLog Only(const EventLog& log, const std::string& call);

// An engine over the headless back end: files in memory, a UTC clock, a
// 1080x1920 screen. Scenes are built by the test and loaded at once.
class EngineFixture {
 public:
  static constexpr float kFrame = 1.0F / 60.0F;

  EngineFixture();
  EngineFixture(const EngineFixture&) = delete;
  EngineFixture& operator=(const EngineFixture&) = delete;

  engine::Engine& GetEngine() { return m_engine; }
  engine::HeadlessPlatform& GetPlatform() { return m_platform; }
  engine::Scene& GetScene();

  // Registers `builder` under `name` and loads it now (Start has run).
  engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder);
  // An empty scene, for tests that build their objects themselves.
  engine::Scene& LoadEmptyScene() {
    return LoadScene("Empty", [](engine::Scene&) {});
  }
  void Step(int frames = 1);

  // Touches at an interface position (units, origin at the screen centre);
  // each call runs one frame so that the events are delivered.
  void PressAt(glm::vec2 world);
  void MoveTo(glm::vec2 world);
  void Release();
  void TapAt(glm::vec2 world);

  // For probes: it outlives the engine, so that the OnDestroy calls of the
  // final unload still have somewhere to go.
  EventLog log;

 private:
  glm::vec2 PixelOf(glm::vec2 world);

  engine::HeadlessPlatform m_platform;
  engine::Engine m_engine;
};

// A top-level "UI Root" carrying the interface camera.
engine::GameObject& AddUIRoot(engine::Scene& scene);

// A button `size` units large centred on `position` (local to `parent`).
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                          glm::vec2 size = {100.0F, 100.0F}, int depth = 0);

}  // namespace testsupport
