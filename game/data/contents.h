/*
 * Compile-time limits, tuning values and the parking slot check; some limits size stored arrays
 * and the experience table, and others bound the ranges that account repair brings stored values
 * into.
 */
#pragma once

#include <cstdint>

namespace game {

// Game limits and tuning values shared across the game.
struct Contents {
  static constexpr int MAX_ITEM = 13;
  // Account repair takes the last car id from this, 1001 + 34 - 1 = 1034, and empties a parking
  // slot holding a higher one.
  static constexpr int MAX_CAR = 34;
  static constexpr int FIRST_CAR_ID = 1001;  // car id = 1000 + level
  // Sizes the experience table in data_manager.cpp; raising it without adding figures there still
  // compiles and leaves the new levels at 0.
  static constexpr int MAX_LEVEL = 34;
  // Also the parking array's length in a new ledger, so changing it changes the save format.
  static constexpr int MAX_PARKZONE = 15;
  static constexpr int MAX_TRACK = 10;
  static constexpr int MAX_BOX = 32;
  static constexpr int MAX_REWARD = 3;
  static constexpr int MAX_TURBOTIME = 3600;
  static constexpr int MAX_QUESTLIST = 11;
  static constexpr int MAX_DAYQUEST = 3;
  static constexpr int MAX_RANK = 50;
  static constexpr int MAX_GAMEMODE = 20;
  static constexpr float CAR_BUY_INCREASE_COST_RATE = 1.07F;
  static constexpr float HELICOPTER_DEFAULT_TIME = 50.0F;
  static constexpr float HELICOPTER_RANDOM_ADDTIME = 30.0F;
  static constexpr float DROPBOX_FREE_DEFAULT_TIME = 30.0F;
  static constexpr float DROPBOX_RANDOM_ADDTIME = 30.0F;
  static constexpr float OFFLINE_PROFIT_RATE = 0.9F;
  static constexpr float OFFLINE_PROFIT_MAX_TIME = 20.0F;
  static constexpr int OFFLINE_TIME_SEC = 20;
};

// Whether an index names one of the parking slots.
constexpr bool IsParkingSlot(int nIndex) { return nIndex >= 0 && nIndex < Contents::MAX_PARKZONE; }

enum class Camera_MODE : std::int32_t { e_GAME = 0, e_FREE = 1, e_BACK = 2, e_MAX = 3 };

}  // namespace game
