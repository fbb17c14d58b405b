#pragma once

namespace engine {

class Engine;
class GameObject;
class Scene;

// Something attached to a game object: a widget, a trigger volume, a voice, a
// behaviour. The owner outlives its components.
class Component {
 public:
  explicit Component(GameObject& owner);
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& GetGameObject() const { return *m_owner; }
  Scene& GetScene() const;
  // Kept at hand: behaviours ask for it every frame.
  Engine& GetEngine() const { return *m_engine; }

  bool IsEnabled() const { return m_bEnabled; }
  void SetEnabled(bool bEnabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

 private:
  friend class Scene;
  GameObject* m_owner;
  Engine* m_engine;
  bool m_bEnabled = true;
  // Taken out of the scene at this flush; it is freed when the flush ends.
  bool m_bRemoved = false;
};

// Game logic attached to an object. The engine calls these in the creation
// order of the behaviours, so every run with the same inputs is the same run.
class Behaviour : public Component {
 public:
  using Component::Component;

  virtual void Start() {}
  virtual void Update() {}
  // A body entered a trigger volume; `other` is the object on the far side.
  virtual void OnTriggerEnter(GameObject& other) { static_cast<void>(other); }
  virtual void OnApplicationPause(bool bPause) { static_cast<void>(bPause); }
  virtual void OnApplicationFocus(bool hasFocus) { static_cast<void>(hasFocus); }
  // A touch that began on `dragged` ended over this behaviour's object.
  virtual void OnDrop(GameObject& dragged) { static_cast<void>(dragged); }
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  bool m_bStarted = false;
};

}  // namespace engine
