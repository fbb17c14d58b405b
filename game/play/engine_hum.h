#pragma once

#include "engine/scene/component.h"

namespace engine {
class AudioVoice;
class GameObject;
}  // namespace engine

namespace game {

class PlayContext;

// The hum of the engines on the track: a loop that plays, under the music,
// while at least one car races and the effects option is on, and goes quiet
// when the last car comes back.
class EngineHum : public engine::Behaviour {
 public:
  static constexpr const char* HUM_CLIP = "Sound/snd_engine_hum";
  static constexpr float HUM_VOLUME = 0.35F;
  static constexpr float CHECK_PERIOD = 0.2F;

  // Builds the hum's object "objEngineHum" under `parent`.
  static EngineHum& BuildSceneObjects(engine::GameObject& parent);

  using Behaviour::Behaviour;
  void Start() override;
  void Update() override;

  bool IsHumming() const;

 private:
  bool ShouldHum() const;

  PlayContext* m_context = nullptr;
  engine::AudioVoice* m_asHum = nullptr;
  bool m_bHumming = false;
  float m_fCheckTime = CHECK_PERIOD;  // the first frame checks
};

}  // namespace game
