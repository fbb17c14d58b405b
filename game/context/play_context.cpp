/*
 * Reaches the scene, account and ledger through the engine and registry at each call, and runs the
 * save path: SaveGameUnlessTutorial asks the gate, SaveGame writes the save and, on success,
 * WritePendingBoxes puts the waiting boxes beside it.
 */
#include "game/context/play_context.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "game/data/account/account.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_game.h"

namespace game {

engine::Scene& PlayContext::GetScene() const { return *m_engine->GetActiveScene(); }

Account& PlayContext::GetAccount() const { return m_registry->GetAccount(); }

Ledger& PlayContext::GetLedger() const { return ActiveLedger(GetAccount()); }

std::string PlayContext::GetText(int nID) const { return m_registry->GetText(nID); }

void PlayContext::SaveGame() const {
  const bool bSaved = game::SaveGame(*m_registry, m_engine->GetClock(), m_engine->GetFiles());
  // m_bSaveFailing still holds the previous save's result here: good, bad, bad, good, bad raises
  // the event at the second and fifth save.
  if (!bSaved && !m_bSaveFailing) m_events.Raise(PlayEvent::e_SaveFailed);
  m_bSaveFailing = !bSaved;
  if (bSaved) WritePendingBoxes();
}

// While the tutorial runs its saves are skipped, and the ring, which goes
// with them, is not kept either.
void PlayContext::WritePendingBoxes() const {
  // SaveGame itself does not ask the gate, so a direct call during the tutorial is stopped here.
  if (m_pendingBoxes == nullptr || !m_tutorial.Allows(TUTORIAL_HOLD::e_SAVE)) return;
  const Account& account = GetAccount();
  if (!game::WritePendingBoxes(m_engine->GetFiles(), account.m_eGAME_MODE, GetLedger().m_tSaveTime, *m_pendingBoxes)) {
    engine::Log("save: the boxes waiting for a slot could not be kept beside the save");
  }
}

void PlayContext::SaveGameUnlessTutorial() const {
  if (m_tutorial.Allows(TUTORIAL_HOLD::e_SAVE)) SaveGame();
}

}  // namespace game
