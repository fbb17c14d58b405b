/*
 * Builds a mode's ledger: defaults make the arrays, then the tables fill them.
 */
#include "game/data/account/game_mode.h"

namespace game {

GameMode GameMode::Create(const GameTables& tables) {
  GameMode mode;
  mode.SetCreationDefaults();
  mode.InitCarDefault(tables);
  mode.m_nLevel = 1;
  // Replaces the default "0"; both read as 0.
  mode.m_strGold = "";
  return mode;
}

}  // namespace game
