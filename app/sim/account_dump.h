#pragma once

#include <ostream>

namespace game {
class Account;
}  // namespace game

namespace sim {

// The live account as the driver's `account` command prints it: one field a
// line, amounts decoded.
void WriteAccountDump(const game::Account& account, std::ostream& out);

}  // namespace sim
