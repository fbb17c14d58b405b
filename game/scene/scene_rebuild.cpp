// The play scene built again where it stands, once leaving it loses nothing:
// the last step of the frame, after the advert's grant, so that a reward
// watched for is paid before the scene goes.

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/scene/play_manager.h"

namespace game {

void PlayManager::UpdateRebuildScene() {
  if (!m_bRebuildScene || HoldsUnpaid()) return;
  m_bRebuildScene = false;
  engine::SceneManager& scenes = GetEngine().GetScenes();
  // Another scene comes this frame (a change of mode): it is built anew too.
  if (scenes.HasPendingLoad()) return;
  m_context.SaveGameUnlessTutorial();
  static_cast<void>(scenes.LoadScene(GetScene().GetName()));
}

// What the scene holds for the player that the account does not yet.
bool PlayManager::HoldsUnpaid() const {
  // Boxes waiting for a slot are not among them: they are kept beside the save.
  return m_OfflineIncome.IsOffered() || m_Levels.IsLevelUpWaiting() ||
         m_context.GetPanels().IsOpen(PANEL::e_HELICOPTER_BONUS);
}

}  // namespace game
