#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The music of a scene: one clip looping from the scene's start, while the
// account's music option is on. A panel that wants the scene quiet switches
// it off and on again; on again starts the loop from its beginning, as the
// player hears a scene come back.
class BackgroundMusic : public engine::Behaviour {
 public:
  static constexpr const char* BGM_CLIP = "Sound/snd_bgm";

  // Builds the music object "objBGM" under `parent`.
  static BackgroundMusic& BuildSceneObjects(engine::GameObject& parent);
  // Switches the scene's music on or off; a scene without music stays quiet.
  static void Switch(engine::Scene& scene, bool bOn);

  explicit BackgroundMusic(engine::GameObject& owner);
  void Start() override;
  void OnDestroy() override;

  void SwitchOn();
  void SwitchOff();
  // The loop is playing now.
  bool IsPlaying() const;

 private:
  engine::AudioClip m_acBGM;
  engine::VoiceHandle m_asBGM = 0;
};

}  // namespace game
