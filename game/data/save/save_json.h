#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/account/account.h"

namespace game {

// The canonical JSON of a save: {"$class": "SaveData", "m_Account": {...}},
// every object as {"$class": NAME, then every member in stored order}; ints
// and longs as integers, floats as the shortest text that reads back as the
// same 32-bit value, date-times as {"ticks": N, "kind": K}, enumerations as
// integers, absent texts and empty elements as null. Two-space indentation.
std::string SaveToJson(const Account& account);

// One member of the account in the same form (indented as at the top level),
// or nothing when the account has no member of that name.
std::optional<std::string> AccountMemberToJson(const Account& account, std::string_view member);

}  // namespace game
