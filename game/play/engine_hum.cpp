#include "game/play/engine_hum.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/account/ledger.h"
#include "game/presentation/sound_manager.h"

namespace game {

EngineHum& EngineHum::BuildSceneObjects(engine::GameObject& parent) {
  return parent.AddChild("objEngineHum").AddComponent<EngineHum>();
}

void EngineHum::Start() {
  m_context = GetScene().GetServices().Find<PlayContext>();
  m_asHum = &GetGameObject().AddComponent<engine::AudioVoice>();
  m_asHum->Settings() =
      engine::VoiceSettings{SoundManager::Instance(GetScene()).LoadAudioClip(HUM_CLIP), true, HUM_VOLUME, 0.0F};
}

// The option and the cars are read a few times a second: both change from
// many places (the settings, the start zone, the call back, a mode's reset),
// and a hum that follows a quarter of a second late is not heard as late.
void EngineHum::Update() {
  m_fCheckTime += GetEngine().GetDeltaTime();
  if (m_asHum == nullptr || m_fCheckTime < CHECK_PERIOD) return;
  m_fCheckTime = 0.0F;
  const bool hum = ShouldHum();
  if (hum == m_bHumming) return;
  m_bHumming = hum;
  if (hum) {
    m_asHum->Play();
  } else {
    m_asHum->Stop();
  }
}

bool EngineHum::ShouldHum() const {
  if (m_context == nullptr || !m_context->GetAccount().m_bSoundOption) return false;
  return m_context->GetLedger().GetRaceCar() > 0;
}

bool EngineHum::IsHumming() const { return m_asHum != nullptr && m_asHum->IsPlaying(); }

}  // namespace game
