// The mode buttons, the ask with its save and interstitial, and the delayed
// load of the other mode's scene.

#include "game/modes/mode_change.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ads/adverts.h"
#include "game/context/mode_rules.h"
#include "game/context/play_context.h"
#include "game/modes/mode_widgets.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/waiting.h"

namespace game {
namespace {

constexpr glm::vec3 kModeButtonPosition{280.0F, 60.0F, 0.0F};
constexpr int kNormalText = 1114;
constexpr int kSnowText = 1115;

}  // namespace

// The buttons select a mode at any time, during the tutorial too: its
// overlay keeps touches to its focus but in the steps where the player moves
// cars on the board, and a tutorial left so begins again in the other scene.
void ModeChange::BuildSceneObjects(engine::GameObject& uiRoot, GAME_MODE eSceneMode) {
  const PictureButton normal = AddPictureButton(uiRoot, "btnModeNormal", "ingame_button_normal", kModeButtonPosition);
  normal.lb->SetText(m_context->GetText(kNormalText));
  m_btnModeNormal = normal.btn;
  m_btnModeNormal->SetOnPress([this] { OnModeChangeNormal(); });
  const PictureButton snow = AddPictureButton(uiRoot, "btnModeSnow", "ingame_button_snow", kModeButtonPosition);
  snow.lb->SetText(m_context->GetText(kSnowText));
  m_btnModeSnow = snow.btn;
  m_btnModeSnow->SetOnPress([this] { OnModeChangeSnow(); });
  const bool bNormal = eSceneMode == GAME_MODE::e_NORMAL;
  m_btnModeNormal->GetGameObject().SetActive(!bNormal);
  m_btnModeSnow->GetGameObject().SetActive(bNormal);
}

void ModeChange::AskModeChange(GAME_MODE eMode) {
  if (FindModeRules(eMode) == nullptr) {
    engine::Log("ModeChange: mode " + std::to_string(static_cast<int>(eMode)) + " has no scene");
    return;
  }
  m_context->GetSound().PlayAudioClip(m_context->GetClips().m_acSndUIButton, false);
  m_context->SaveGame();
  m_ModeChange = eMode;
  m_fModeChangeTime = 0.0F;
  m_nModeChangeCount += 1;
  if (m_adverts->OnShowInterstitialAd([this] { HandleInterstitialClosed(); })) return;
  if (m_nModeChangeCount > 1) StartModeChange();
}

void ModeChange::StartModeChange() {
  m_bModeChange = true;
  m_waiting->Show(true);
}

void ModeChange::HandleInterstitialClosed() {
  m_bModeChange = true;
  m_fModeChangeMaxTime = kAfterInterstitialDelay;
  m_bAdInterstitial = true;
}

void ModeChange::UpdateModeChange(float fDeltaTime) {
  if (!m_bModeChange) return;
  if (m_adverts->IsVideoShowing()) {
    m_fModeChangeTime = 0.0F;
    return;
  }
  m_fModeChangeTime += fDeltaTime;
  if (!(m_fModeChangeTime > m_fModeChangeMaxTime)) return;
  if (m_bAdInterstitial) {
    m_context->GetEvents().Raise(PlayEvent::e_InterstitialWatched);
    m_bAdInterstitial = false;
  }
  m_fModeChangeTime = 0.0F;
  m_bModeChange = false;
  LoadModeScene();
}

// The ask saved the game, but play went on through the delay: the laps run
// and the boxes that landed meanwhile are saved too before the scene goes.
void ModeChange::LoadModeScene() {
  const ModeRules* rules = FindModeRules(m_ModeChange);
  if (rules == nullptr) return;
  m_context->SaveGame();
  m_context->GetEvents().Raise(PlayEvent::e_ModeChanged, static_cast<int>(m_ModeChange));
  m_context->GetEngine().GetScenes().LoadScene(rules->strScene);
}

}  // namespace game
