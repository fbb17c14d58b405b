#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/advertising.h"
#include "engine/base/services.h"
#include "engine/device/random.h"
#include "engine/physics/trigger_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/keyboard_input.h"
#include "engine/ui/touch_input.h"

namespace engine {

class AudioDevice;
class Clock;
class Device;
class FileStore;
class HttpClient;

// The services a back end provides: the headless one for tests and the
// simulator, the desktop one for players.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual Device& GetDevice() = 0;
  virtual Clock& GetClock() = 0;
  virtual AudioDevice& GetAudio() = 0;
  virtual FileStore& GetFiles() = 0;
  virtual HttpClient& GetHttp() = 0;
  // The advertising provider: scripted headless, adverts of our own on the
  // desktop.
  virtual Advertising& GetAdvertising() = 0;
  // Called at the start of every frame with its time (the fake clock moves).
  virtual void BeginFrame(float fDeltaTime) { static_cast<void>(fDeltaTime); }
  // Frame step 5; only a back end with a window draws.
  virtual void Draw(const Scene& scene) { static_cast<void>(scene); }
};

struct FrameTime {
  float deltaTime = 0.0F;
  double time = 0.0;  // sum of all frame times
  std::uint64_t frameCount = 0;
};

// The engine: owns the scenes, resources, input and random source, talks to
// the back end, and runs frames.
//
// One frame, in order: queued events (input, pause and focus, then the HTTP
// transfers that finished since the last frame, then the advert events
// raised since then); Start of new behaviours; Update of every behaviour in
// creation order; trigger checks; drawing; a requested scene load.
class Engine {
 public:
  explicit Engine(Platform& platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Device& GetDevice() { return m_platform->GetDevice(); }
  Clock& GetClock() { return m_platform->GetClock(); }
  AudioDevice& GetAudio() { return m_platform->GetAudio(); }
  FileStore& GetFiles() { return m_platform->GetFiles(); }
  HttpClient& GetHttp() { return m_platform->GetHttp(); }
  Advertising& GetAdvertising() { return m_platform->GetAdvertising(); }
  Random& GetRandom() { return m_random; }
  const FrameTime& GetTime() const { return m_time; }
  float GetDeltaTime() const { return m_time.deltaTime; }
  SceneManager& GetScenes() { return m_scenes; }
  Resources& GetResources() { return m_resources; }
  const Resources& GetResources() const { return m_resources; }
  TouchInput& GetInput() { return m_input; }
  KeyboardInput& GetKeyboard() { return m_keyboard; }
  Scene* GetActiveScene() const { return m_scenes.GetActiveScene(); }
  // What the program gives the game's code (its data registry).
  Services& GetServices() { return m_services; }
  const Services& GetServices() const { return m_services; }

  // Events arrive between frames; they run at the start of the next frame, or
  // at once with DeliverEvents, which also polls HTTP and the adverts.
  void Post(std::function<void()> event) { m_events.push_back(std::move(event)); }
  void PostPress(glm::vec2 pixel);
  void PostMove(glm::vec2 pixel);
  void PostRelease();
  void PostWheel(glm::vec2 pixel, float fNotches);
  // Committed text for the focused field, and the input method's composition.
  void PostText(std::string text);
  void PostComposition(std::string text);
  void PostKey(Key key);
  void PostPause(bool bPause);
  void PostFocus(bool hasFocus);
  void DeliverEvents();

  void Tick(float fDeltaTime);
  // Loads a scene now and runs the Start of its behaviours, for the first
  // scene of a program and for tools that need a scene without a frame.
  bool LoadSceneNow(const std::string& name);

  // Called by a scene for every object it frees.
  void ObjectDestroyed(const GameObject& object);

 private:
  void WithScene(const std::function<void(Scene&)>& action);

  Platform* m_platform;
  Services m_services;
  Random m_random;
  FrameTime m_time;
  Resources m_resources;
  TouchInput m_input;
  KeyboardInput m_keyboard;
  TriggerSystem m_triggers;
  std::vector<std::function<void()>> m_events;
  SceneManager m_scenes;  // last: its scene is unloaded while the rest still stands
};

}  // namespace engine
