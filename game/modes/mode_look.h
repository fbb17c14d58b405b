#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

struct ModeLook;

// What makes a mode's scene look like itself beyond its course: snow
// falling over the view, and an event's decorations round the track.
void BuildModeLook(engine::GameObject& course, engine::GameObject& uiRoot, const ModeLook& look);

// Snow falling over the whole screen, under the interface: two layers of
// flake tiles that drift down at their own speeds and come round again.
class Snowfall : public engine::Behaviour {
 public:
  static constexpr int kTilesPerLayer = 3;
  static constexpr float kTileSize = 720.0F;

  explicit Snowfall(engine::GameObject& owner) : Behaviour(owner) {}
  void Update() override;
};

// Lights that take turns: two sets, one shining at a time.
class BlinkingLights : public engine::Behaviour {
 public:
  static constexpr float kPeriod = 0.6F;  // seconds a set shines

  BlinkingLights(engine::GameObject& owner, engine::GameObject& first, engine::GameObject& second)
      : Behaviour(owner), m_objSets{&first, &second} {}
  void Start() override;
  void Update() override;

 private:
  engine::GameObject* m_objSets[2];
  float m_fTime = 0.0F;
  int m_nShining = 0;
};

}  // namespace game
