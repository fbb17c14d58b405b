#pragma once

#include <cstdint>
#include <string>

namespace game {

class Account;

// The gold that every start tops the ledger up to until the tutorial is
// done, counted up on the money counter.
inline constexpr std::int64_t kStartingGold = 20000;

// What a new player's account receives before its first save: the 25 free
// gems and the device's identifier. (The starting gold goes through the money
// counter, so the first file still holds no gold.)
void GrantFirstStart(Account& account, const std::string& strIdentifier);

}  // namespace game
