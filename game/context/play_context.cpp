#include "game/context/play_context.h"

#include "engine/engine.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_game.h"

namespace game {

engine::Scene& PlayContext::GetScene() const { return *m_engine->GetActiveScene(); }

Account& PlayContext::GetAccount() const { return m_registry->GetAccount(); }

Ledger& PlayContext::GetLedger() const { return ActiveLedger(GetAccount()); }

std::string PlayContext::GetText(int nID) const { return m_registry->GetText(nID); }

void PlayContext::SaveGame() const {
  const bool bSaved = game::SaveGame(*m_registry, m_engine->GetClock(), m_engine->GetFiles());
  if (!bSaved && !m_bSaveFailing) m_events.Raise(PlayEvent::e_SaveFailed);
  m_bSaveFailing = !bSaved;
}

void PlayContext::SaveGameUnlessTutorial() const {
  if (m_tutorial.Allows(TUTORIAL_HOLD::e_SAVE)) SaveGame();
}

}  // namespace game
