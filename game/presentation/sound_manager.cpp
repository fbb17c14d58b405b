/*
 * Plays sounds by two routes. Car and lot sounds go through PlayDedicated, which keeps an
 * AudioVoice component for each sound and restarts it; clips handed in by a scene go to
 * StartVoice, which asks the engine's audio for a new voice and notes the looping ones in m_loops.
 * The account's options are read on the second route only. The constructor loads the fixed clips
 * before a play call can reach them, and OnDestroy stops the loops that are left.
 */
#include "game/presentation/sound_manager.h"

#include <cstddef>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"

namespace game {
namespace {

constexpr float kSpatialBlend = 0.5F;
constexpr float kDefaultVolume = 1.0F;

}  // namespace

SoundManager& SoundManager::Instance(engine::Scene& scene) {
  if (SoundManager* current = scene.GetServices().Find<SoundManager>()) return *current;
  return scene.CreateObject("SoundManager").AddComponent<SoundManager>();
}

SoundManager::SoundManager(engine::GameObject& owner) : Behaviour(owner) {
  // Instance finds the manager through this registration; without it a second call would create
  // another manager.
  GetScene().GetServices().Provide(*this);
  LoadSound();
}

void SoundManager::OnDestroy() {
  // A looping clip has no end of its own, so whatever StopLoop has not already taken out of the
  // list is stopped here.
  for (engine::VoiceHandle loop : m_loops) GetEngine().GetAudio().StopVoice(loop);
  m_loops.clear();
  GetScene().GetServices().Withdraw(*this);
}

engine::AudioClip SoundManager::LoadAudioClip(const std::string& strAudio) {
  return GetEngine().GetAudio().LoadClip(strAudio);
}

void SoundManager::LoadSound() {
  m_acSndGoal = LoadAudioClip("Sound/snd_goal");
  m_acSndRun = {LoadAudioClip("Sound/snd_run_01"), LoadAudioClip("Sound/snd_run_02")};
  m_acSndSkid = {LoadAudioClip("Sound/snd_skid_01"), LoadAudioClip("Sound/snd_skid_02"),
                 LoadAudioClip("Sound/snd_skid_03")};
  m_acSndMerge = LoadAudioClip("Sound/snd_merge");
  m_acSndMoveCar = LoadAudioClip("Sound/snd_movecar");
  m_acSndQuickBuyCar = LoadAudioClip("Sound/snd_quickbuycar");
  m_acSndBoxOpen = LoadAudioClip("Sound/snd_boxopen");
  m_acSndTrashCan = LoadAudioClip("Sound/snd_trashcan");
  m_acSndStartEngine = LoadAudioClip("Sound/snd_startengine");
  m_acSndStopCar = LoadAudioClip("Sound/snd_stopcar");
}

// The voice is a reference to the member pointer, so the component made on the first call is kept
// for later ones. The clip is read on that first call only: a voice stays tied to one clip.
void SoundManager::PlayDedicated(engine::AudioVoice*& voice, const engine::AudioClip& clip) {
  if (voice == nullptr) {
    voice = &GetGameObject().AddComponent<engine::AudioVoice>();
    voice->Settings() = engine::VoiceSettings{clip, false, kDefaultVolume, kSpatialBlend};
  }
  voice->Play();
}

void SoundManager::PlayRunSound(int nIndex) {
  // An index outside the array plays nothing. The same index picks voice and clip, so both arrays
  // must keep the same length.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_asSndRun.size())) return;
  const auto index = static_cast<std::size_t>(nIndex);
  PlayDedicated(m_asSndRun[index], m_acSndRun[index]);
}

void SoundManager::PlaySkidSound(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_asSndSkid.size())) return;
  const auto index = static_cast<std::size_t>(nIndex);
  PlayDedicated(m_asSndSkid[index], m_acSndSkid[index]);
}

void SoundManager::PlayStartEngineSound() {
  const auto index = static_cast<std::size_t>(m_nStartEngineIndex);
  PlayDedicated(m_asSndStartEngine[index], m_acSndStartEngine);
  // The index runs 0, 1, 2, 0, so a fourth start sound restarts the first voice.
  m_nStartEngineIndex = (m_nStartEngineIndex + 1) % static_cast<int>(m_asSndStartEngine.size());
}

void SoundManager::PlayAudioClip(const engine::AudioClip& acSound, bool bLoop) {
  PlayAudioClip(acSound, bLoop, false, kSpatialBlend, kDefaultVolume);
}

// This overload and the next differ only in argument order: (clip, 0.5F, true) lands here, (clip,
// true, 0.5F) there.
void SoundManager::PlayAudioClip(const engine::AudioClip& acSound, float fVolume, bool bLoop) {
  PlayAudioClip(acSound, bLoop, false, kSpatialBlend, fVolume);
}

void SoundManager::PlayAudioClip(const engine::AudioClip& acSound, bool bLoop, float fVolume) {
  PlayAudioClip(acSound, bLoop, false, kSpatialBlend, fVolume);
}

void SoundManager::PlayAudioClip(const engine::AudioClip& acSound, bool bLoop, bool bAwake, float fPanLevel,
                                 float fVolume) {
  static_cast<void>(bAwake);  // a voice made to play now plays on load by nature
  // The option is tested only when a clip starts; this does not silence a voice already playing.
  if (!DataManager::Of(GetEngine()).GetAccount().m_bSoundOption) return;
  StartVoice(engine::VoiceSettings{acSound, bLoop, fVolume, fPanLevel});
}

engine::VoiceHandle SoundManager::PlayAudioClipBGM(const engine::AudioClip& acSound, float fVolume) {
  if (!DataManager::Of(GetEngine()).GetAccount().m_bMusicOption) return 0;
  return StartVoice(engine::VoiceSettings{acSound, true, fVolume, kSpatialBlend});
}

engine::VoiceHandle SoundManager::PlayAudioClipBGM(const engine::AudioClip& acSound) {
  return PlayAudioClipBGM(acSound, kDefaultVolume);
}

engine::VoiceHandle SoundManager::StartVoice(const engine::VoiceSettings& settings) {
  const engine::VoiceHandle voice = GetEngine().GetAudio().StartVoice(settings);
  if (settings.bLoop) m_loops.push_back(voice);
  return voice;
}

void SoundManager::StopLoop(engine::VoiceHandle voice) {
  if (voice == 0) return;
  GetEngine().GetAudio().StopVoice(voice);
  // Forgetting the handle keeps OnDestroy from stopping the same voice again.
  std::erase(m_loops, voice);
}

}  // namespace game
