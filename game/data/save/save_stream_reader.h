#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "game/data/account/account.h"

namespace game {

// The direct road for the file that saves are made of: one pass over the
// bytes straight into the account, with no object graph in between. It takes
// only streams laid out as BinaryFormatter and our writer lay out a save:
// every class described exactly as we describe it, every object referred to
// once and before it comes, strings shared backwards only. Anything else (an
// older or foreign layout, another order, and every damaged or hostile file)
// gives nothing, and the caller reads the file the general way, which is the
// one that judges and explains it. Whatever this reads, the general way reads
// to the same account.
std::optional<Account> ReadSavedStream(std::span<const std::uint8_t> bytes);

}  // namespace game
