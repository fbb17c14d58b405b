#pragma once

#include "game/data/account/ledger.h"

namespace game {

// The gold key for code that builds accounts outside play: the save tool,
// tests and benchmarks. The game's parts change gold through the money
// counter and never include this file (a layer test holds them to it).
struct GoldKeyForTools {
  static GoldKey Get() { return GoldKey{}; }
};

}  // namespace game
