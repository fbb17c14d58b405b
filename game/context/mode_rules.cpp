/*
 * Keeps one constant table of the modes that have a scene and answers lookups from it.
 * FindModeRules scans the table by mode, and GetGameModeProfit builds on that scan, so a new row
 * reaches both without further code. The span and the pointers handed out refer to static storage
 * and stay valid for the whole run.
 */
#include "game/context/mode_rules.h"

#include <array>

namespace game {
namespace {

constexpr ModeLook kPlain{};
constexpr ModeLook kWinter{COURSE_SURFACE::e_SNOW, WEATHER::e_SNOWFALL, DECORATION::e_NONE};
constexpr ModeLook kChristmas{COURSE_SURFACE::e_SNOW, WEATHER::e_SNOWFALL, DECORATION::e_CHRISTMAS};

// Rows need not follow the enum's numbers, since lookup compares eMode: e_SNOW is 6 yet sits at
// index 1.
constexpr std::array kModes{
    ModeRules{GAME_MODE::e_NORMAL, "PlayScene", GameModeProfit::NORMAL, false, kPlain},
    ModeRules{GAME_MODE::e_SNOW, "PlaySnowScene", GameModeProfit::NORMAL, false, kWinter},
    ModeRules{GAME_MODE::e_XMAS, "PlayxmasScene", GameModeProfit::XMAS, true, kChristmas},
    ModeRules{GAME_MODE::e_SPRING, "PlaySpringScene", GameModeProfit::SPRING, true,
              {COURSE_SURFACE::e_ASPHALT, WEATHER::e_CLEAR, DECORATION::e_SPRING}},
    ModeRules{GAME_MODE::e_SUMMER, "PlaySummerScene", GameModeProfit::SUMMER, true,
              {COURSE_SURFACE::e_ASPHALT, WEATHER::e_CLEAR, DECORATION::e_SUMMER}},
    ModeRules{GAME_MODE::e_HALLOWEEN, "PlayHalloweenScene", GameModeProfit::HALLOWEEN, true,
              {COURSE_SURFACE::e_ASPHALT, WEATHER::e_CLEAR, DECORATION::e_HALLOWEEN}},
};

}  // namespace

std::span<const ModeRules> PlayableModes() { return kModes; }

const ModeRules* FindModeRules(GAME_MODE eMode) {
  for (const ModeRules& rules : kModes) {
    if (rules.eMode == eMode) return &rules;
  }
  return nullptr;
}

std::int64_t GetGameModeProfit(GAME_MODE eMode) {
  const ModeRules* rules = FindModeRules(eMode);
  return rules != nullptr ? rules->nProfitFactor : GameModeProfit::NORMAL;
}

}  // namespace game
