#pragma once

#include "game/data/account/enums.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Adverts;
class PlayContext;
class WaitingIndicator;

// Changing the game mode: a mode button saves the game and asks for the
// interstitial advert; once the change is under way the frame step waits a
// moment and loads the other mode's scene, whose start makes that mode the
// current one. Each mode keeps its own ledger, so nothing moves between car
// parks: the change is a save here and a load there.
//
// The first ask of a scene without a loaded interstitial only prepares one;
// from the second on the change goes ahead with or without an advert.
class ModeChange {
 public:
  static constexpr float kModeChangeDelay = 5.0F;  // seconds before the load
  static constexpr float kAfterInterstitialDelay = 1.0F;

  ModeChange(PlayContext& context, Adverts& adverts, WaitingIndicator& waiting)
      : m_context(&context), m_adverts(&adverts), m_waiting(&waiting) {}

  // The two mode buttons; the scene shows the one that leads elsewhere:
  // the snow button in the normal mode, the normal button in every other.
  void BuildSceneObjects(engine::GameObject& uiRoot, GAME_MODE eSceneMode);

  void OnModeChangeNormal() { AskModeChange(GAME_MODE::e_NORMAL); }
  void OnModeChangeSnow() { AskModeChange(GAME_MODE::e_SNOW); }
  // The ask of every mode button. A mode without a scene is refused: it
  // changes nothing and saves nothing.
  void AskModeChange(GAME_MODE eMode);

  // Last frame step: completes a change under way once its delay has
  // passed. While a rewarded video plays the change waits, and its delay
  // starts again when the video has closed, so that the video's reward is
  // paid in the scene that showed it.
  void UpdateModeChange(float fDeltaTime);

  [[nodiscard]] bool IsModeChangePending() const { return m_bModeChange; }
  [[nodiscard]] GAME_MODE GetModeChange() const { return m_ModeChange; }
  [[nodiscard]] int GetModeChangeCount() const { return m_nModeChangeCount; }
  [[nodiscard]] float GetModeChangeMaxTime() const { return m_fModeChangeMaxTime; }

 private:
  void StartModeChange();
  void HandleInterstitialClosed();
  void LoadModeScene();

  PlayContext* m_context;
  Adverts* m_adverts;
  WaitingIndicator* m_waiting;
  engine::Button* m_btnModeNormal = nullptr;
  engine::Button* m_btnModeSnow = nullptr;

  GAME_MODE m_ModeChange = GAME_MODE::e_NORMAL;
  float m_fModeChangeTime = 0.0F;
  float m_fModeChangeMaxTime = kModeChangeDelay;
  int m_nModeChangeCount = 0;
  bool m_bModeChange = false;
  bool m_bAdInterstitial = false;  // an interstitial was shown for this change
};

}  // namespace game
