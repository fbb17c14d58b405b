/*
 * Adds 25 gems and overwrites the stored identifier; a second call adds again.
 */
#include "game/play/first_start.h"

#include "game/data/account/account.h"

namespace game {

void GrantFirstStart(Account& account, const std::string& strIdentifier) {
  account.AddFreeCash(25);
  account.m_strdeviceUniqueIdentifier = strIdentifier;
}

}  // namespace game
