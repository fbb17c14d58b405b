#pragma once

#include <memory>

#include "engine/time/date_time.h"
#include "game/data/account/account.h"

namespace game {

// The holder that is written to the save file: its only member is the account.
// The account is shared with the registry, as every save writes the live one.
class SaveData {
 public:
  SaveData() = default;
  explicit SaveData(std::shared_ptr<Account> pAccount) : m_Account(std::move(pAccount)) {}

  // Stamps the save time of the account's active ledger with `now`, then
  // holds the account.
  void SetAccount(std::shared_ptr<Account> pAccount, engine::DateTime now);
  Account& GetAccount() const { return *m_Account; }
  const std::shared_ptr<Account>& GetAccountPtr() const { return m_Account; }

 private:
  std::shared_ptr<Account> m_Account;
};

}  // namespace game
