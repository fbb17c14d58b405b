/*
 * Plays one looping clip for a scene and lets other code switch it through the scene's services.
 * The constructor registers the component there, Start loads the clip and begins the loop, and the
 * static Switch looks the component up. The voice handle m_asBGM carries the on/off state, with 0
 * meaning off.
 */
#include "game/presentation/background_music.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/presentation/sound_manager.h"

namespace game {

BackgroundMusic& BackgroundMusic::BuildSceneObjects(engine::GameObject& parent) {
  return parent.AddChild("objBGM").AddComponent<BackgroundMusic>();
}

void BackgroundMusic::Switch(engine::Scene& scene, bool bOn) {
  BackgroundMusic* music = scene.GetServices().Find<BackgroundMusic>();
  if (music == nullptr) return;
  if (bOn) {
    music->SwitchOn();
  } else {
    music->SwitchOff();
  }
}

BackgroundMusic::BackgroundMusic(engine::GameObject& owner) : Behaviour(owner) {
  GetScene().GetServices().Provide(*this);
}

// The scene's start has loaded the account by now, so its option holds.
void BackgroundMusic::Start() {
  m_acBGM = SoundManager::Instance(GetScene()).LoadAudioClip(BGM_CLIP);
  SwitchOn();
}

// Withdrawn so that Switch no longer finds this component through the services once it is gone.
void BackgroundMusic::OnDestroy() { GetScene().GetServices().Withdraw(*this); }

void BackgroundMusic::SwitchOn() {
  if (m_asBGM != 0) return;  // on already
  m_asBGM = SoundManager::Instance(GetScene()).PlayAudioClipBGM(m_acBGM);
}

void BackgroundMusic::SwitchOff() {
  SoundManager::Instance(GetScene()).StopLoop(m_asBGM);
  // Without this reset SwitchOn would see the old handle and return early, leaving the music off.
  m_asBGM = 0;
}

bool BackgroundMusic::IsPlaying() const { return m_asBGM != 0 && GetEngine().GetAudio().IsVoicePlaying(m_asBGM); }

}  // namespace game
