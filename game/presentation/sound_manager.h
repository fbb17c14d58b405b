#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Every sound effect of the game. The car and parking-lot sounds play on
// voices of their own, so each restarts instead of overlapping itself; other
// clips play as one-shots that overlap freely. One manager per scene, made on
// first use and found through the scene's services.
//
// The account's two options decide what is heard: effects (`m_bSoundOption`)
// silence the clips a scene hands in, music (`m_bMusicOption`) the looping
// music. The car and lot sounds answer the player's own moves on the board
// and play whatever the options say.
class SoundManager : public engine::Behaviour {
 public:
  static SoundManager& Instance(engine::Scene& scene);

  explicit SoundManager(engine::GameObject& owner);
  void OnDestroy() override;

  engine::AudioClip LoadAudioClip(const std::string& strAudio);

  void PlayRunSound(int nIndex);
  void PlaySkidSound(int nIndex);
  void PlayMergeSound() { PlayDedicated(m_asSndMerge, m_acSndMerge); }
  void PlayQuickBuyCarSound() { PlayDedicated(m_asSndQuickBuyCar, m_acSndQuickBuyCar); }
  void PlayBoxOpenSound() { PlayDedicated(m_asSndBoxOpen, m_acSndBoxOpen); }
  void PlayTrashCanSound() { PlayDedicated(m_asSndTrashCan, m_acSndTrashCan); }
  void PlayStopCarSound() { PlayDedicated(m_asSndStopCar, m_acSndStopCar); }
  void PlayMoveCarSound() { PlayDedicated(m_asSndMoveCar, m_acSndMoveCar); }
  // Up to three start sounds overlap, on voices used in turn.
  void PlayStartEngineSound();

  // Clips a scene hands in, each on a voice of its own, only while the
  // effects option is on. A voice that does not loop goes when its clip
  // ends; a looping one lives as long as the manager.
  void PlayAudioClip(const engine::AudioClip& acSound, bool bLoop);
  void PlayAudioClip(const engine::AudioClip& acSound, float fVolume, bool bLoop);
  void PlayAudioClip(const engine::AudioClip& acSound, bool bLoop, float fVolume);
  void PlayAudioClip(const engine::AudioClip& acSound, bool bLoop, bool bAwake, float fPanLevel, float fVolume);
  void PlayDefaultSound(const engine::AudioClip& acSound, bool bLoop) { PlayAudioClip(acSound, bLoop); }

  // Music: always looping, only while the music option is on. The voice, or
  // 0 when the option is off; whoever started it may stop it early.
  engine::VoiceHandle PlayAudioClipBGM(const engine::AudioClip& acSound, float fVolume);
  engine::VoiceHandle PlayAudioClipBGM(const engine::AudioClip& acSound);
  // Stops a looping voice before the manager goes; 0 is no voice.
  void StopLoop(engine::VoiceHandle voice);

  // The goal clip, which each race car's own voice plays.
  const engine::AudioClip& GetGoalClip() const { return m_acSndGoal; }

 private:
  engine::AudioClip m_acSndGoal;
  std::array<engine::AudioClip, 2> m_acSndRun;
  std::array<engine::AudioClip, 3> m_acSndSkid;
  engine::AudioClip m_acSndMerge;
  engine::AudioClip m_acSndMoveCar;
  engine::AudioClip m_acSndQuickBuyCar;
  engine::AudioClip m_acSndBoxOpen;
  engine::AudioClip m_acSndTrashCan;
  engine::AudioClip m_acSndStartEngine;
  engine::AudioClip m_acSndStopCar;

  void LoadSound();
  // Creates the voice on first use, then starts it from the beginning.
  void PlayDedicated(engine::AudioVoice*& voice, const engine::AudioClip& clip);
  engine::VoiceHandle StartVoice(const engine::VoiceSettings& settings);

  std::array<engine::AudioVoice*, 2> m_asSndRun{};
  std::array<engine::AudioVoice*, 3> m_asSndSkid{};
  std::array<engine::AudioVoice*, 3> m_asSndStartEngine{};
  int m_nStartEngineIndex = 0;
  engine::AudioVoice* m_asSndMerge = nullptr;
  engine::AudioVoice* m_asSndMoveCar = nullptr;
  engine::AudioVoice* m_asSndQuickBuyCar = nullptr;
  engine::AudioVoice* m_asSndBoxOpen = nullptr;
  engine::AudioVoice* m_asSndTrashCan = nullptr;
  engine::AudioVoice* m_asSndStopCar = nullptr;
  std::vector<engine::VoiceHandle> m_loops;  // looping clips live as long as the manager
};

}  // namespace game
