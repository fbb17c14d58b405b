#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/data/account/account.h"

namespace game {

// What one rule of the account's ranges changed in a loaded account: how many
// values lay outside and the first of them, as stored.
struct AccountRepair {
  std::string strField;  // "Cars.m_nProfit"
  std::string strRange;  // "0..100000000000000"
  std::size_t nCount = 0;
  std::string strFirstAt;     // "Account.m_GameMode[3].m_Cars[0]"
  std::string strFirstValue;  // "-9223372036854775808"

  std::string Describe() const;
};

// A file may hold numbers that play can never produce (a negative balance, a
// level past the last, a rate that is not a number, a parked car that the car
// table does not hold, more cars racing than the track has places), from
// damage that the format cannot see or from a file written elsewhere. This
// brings each of them into the range that play keeps it in and says what it
// changed, one entry a rule. An account that play made is left exactly as it
// is.
[[nodiscard]] std::vector<AccountRepair> RepairAccount(Account& account);

}  // namespace game
