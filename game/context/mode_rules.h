#pragma once

#include <cstdint>
#include <span>

#include "game/data/account/enums.h"

namespace game {

// The income factor of the seasonal modes: their laps and their profit per
// second pay ten times the normal mode's.
struct GameModeProfit {
  static constexpr std::int64_t NORMAL = 1;
  static constexpr std::int64_t XMAS = 10;
  static constexpr std::int64_t SPRING = 10;
  static constexpr std::int64_t SUMMER = 10;
  static constexpr std::int64_t HALLOWEEN = 10;
};

// How a mode's scene looks: what the scene builder paints and places, so
// that a mode is data the builder reads rather than code that builds.
enum class COURSE_SURFACE { e_ASPHALT, e_SNOW };
enum class WEATHER { e_CLEAR, e_SNOWFALL };
enum class DECORATION { e_NONE, e_CHRISTMAS, e_SPRING, e_SUMMER, e_HALLOWEEN };

struct ModeLook {
  COURSE_SURFACE eSurface = COURSE_SURFACE::e_ASPHALT;
  WEATHER eWeather = WEATHER::e_CLEAR;
  DECORATION eDecoration = DECORATION::e_NONE;
};

// One playable mode: its scene, its income factor, whether it is a seasonal
// event (which the player joins by its message) and its look.
struct ModeRules {
  GAME_MODE eMode = GAME_MODE::e_NORMAL;
  const char* strScene = "";
  std::int64_t nProfitFactor = GameModeProfit::NORMAL;
  bool bSeasonalEvent = false;
  ModeLook look;
};

// Every mode that has a scene, the normal mode first.
std::span<const ModeRules> PlayableModes();
// The rules of eMode; null for a mode without a scene (e_NIGHT..e_SPACE).
const ModeRules* FindModeRules(GAME_MODE eMode);

// The income factor of eMode; 1 for a mode without a scene.
std::int64_t GetGameModeProfit(GAME_MODE eMode);

}  // namespace game
