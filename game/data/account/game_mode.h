#pragma once

#include "game/data/account/ledger.h"

namespace game {

struct GameTables;

// The play state of one game mode other than the normal one. It is a ledger
// and nothing more; the account keeps one per mode index.
class GameMode : public Ledger {
 public:
  // The zero state that a file reader fills in.
  GameMode() = default;

  // A new mode's ledger, filled from the tables, at level 1 with no gold
  // (the account grants the starting gold when it creates its modes).
  static GameMode Create(const GameTables& tables);

  friend bool operator==(const GameMode&, const GameMode&) = default;
};

}  // namespace game
