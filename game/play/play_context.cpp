/*
 * Looks up the scene, account and ledger at each call instead of keeping them, so callers get
 * whichever is current.
 */
#include "game/play/play_context.h"

#include "engine/engine.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_game.h"
#include "game/presentation/sound_manager.h"

namespace game {

// Dereferenced without a check, so a scene must be active.
engine::Scene& PlayContext::GetScene() const { return *m_engine->GetActiveScene(); }

Account& PlayContext::GetAccount() const { return DataManager::Instance().GetAccount(); }

Ledger& PlayContext::GetLedger() const { return ActiveLedger(GetAccount()); }

bool PlayContext::IsTutorial() const { return GetAccount().IsTutorial(); }

// The game:: is needed: inside the class a plain SaveGame finds this member, which takes no
// arguments.
void PlayContext::SaveGame() const { game::SaveGame(m_engine->GetClock(), m_engine->GetFiles()); }

void PlayContext::SaveGameUnlessTutorial() const {
  if (!IsTutorial()) SaveGame();
}

SoundManager& PlayContext::GetSound() const { return SoundManager::Instance(GetScene()); }

}  // namespace game
