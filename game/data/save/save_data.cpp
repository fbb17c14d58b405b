/*
 * Stamps the account before moving its pointer, since the move empties it.
 */
#include "game/data/save/save_data.h"

namespace game {

void SaveData::SetAccount(std::shared_ptr<Account> pAccount, engine::DateTime now) {
  ActiveLedger(*pAccount).m_tSaveTime = now;
  m_Account = std::move(pAccount);
}

}  // namespace game
