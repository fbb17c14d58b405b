/*
 * Bounds a reported score by the time since the player's first report: the bound grows linearly
 * from a fixed allowance and saturates at the 64-bit maximum.
 */
#include "server/core/fairplay/score_rules.h"

#include <algorithm>
#include <limits>

namespace qserver {

std::int64_t MostScoreAfter(std::int64_t nSeconds) {
  // About 2.83e14 gold a second, so the bound saturates after roughly 32,500 seconds, or nine
  // hours.
  constexpr double kPerSecond =
      ScoreRules::kBestLapIncome / ScoreRules::kBestLapSeconds * ScoreRules::kTrackPlaces * ScoreRules::kGenerosity;
  // In floating point: the product passes the 64-bit range within a day.
  const double fMost = static_cast<double>(ScoreRules::kFirstAllowance) +
                       kPerSecond * static_cast<double>(std::max<std::int64_t>(nSeconds, 0));
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // As a double, kMax rounds up to 2^63, so >= keeps the cast in range.
  return fMost >= static_cast<double>(kMax) ? kMax : static_cast<std::int64_t>(fMost);
}

ScoreCheck CheckScore(std::int32_t nLevel, std::int64_t nScore, std::optional<std::int64_t> nSecondsSinceFirstReport) {
  if (nLevel > ScoreRules::kTopLevel) return {SCORE_VERDICT::e_REFUSED, nScore, 0};
  if (!nSecondsSinceFirstReport) return {SCORE_VERDICT::e_FAIR, nScore, std::numeric_limits<std::int64_t>::max()};
  const std::int64_t nBound = MostScoreAfter(*nSecondsSinceFirstReport);
  if (nScore > nBound) return {SCORE_VERDICT::e_CLAMPED, nBound, nBound};
  return {SCORE_VERDICT::e_FAIR, nScore, nBound};
}

}  // namespace qserver
