#pragma once

#include <cstdint>
#include <optional>

namespace qserver {

// What a player can have reached, from the game's car table: the top level,
// and the most gold a second that the best car brings on every place of the
// track. The bound is generous on purpose: it catches the impossible (a
// score no play could reach in the time the server has known the player),
// never a lucky or patient player.
struct ScoreRules {
  static constexpr std::int32_t kTopLevel = 34;
  // The fastest car's lap income and lap time, and the most track places.
  static constexpr double kBestLapIncome = 26'000'000'000'000.0;
  static constexpr double kBestLapSeconds = 9.173;
  static constexpr double kTrackPlaces = 10;
  // Turbo laps, advert and offline-income doubles, rewards on top: ten
  // times the track's income covers them all.
  static constexpr double kGenerosity = 10;
  // Gold a player may hold at their first report: the starting grants and
  // what an earlier install may have earned, many times over.
  static constexpr std::int64_t kFirstAllowance = 1'000'000'000'000;
};

enum class SCORE_VERDICT { e_FAIR, e_CLAMPED, e_REFUSED };

struct ScoreCheck {
  SCORE_VERDICT eVerdict = SCORE_VERDICT::e_FAIR;
  std::int64_t nScore = 0;  // the score to take: the one sent, or the bound
  std::int64_t nBound = 0;  // the most the elapsed time allows
};

// The most gold a player can hold `nSeconds` after their first report.
[[nodiscard]] std::int64_t MostScoreAfter(std::int64_t nSeconds);

// Judges a level and score a player sent: a level above the top is refused
// (the player keeps what they had), a score above the bound is clamped to
// it. With the first report unknown (nullopt) only the level is judged.
[[nodiscard]] ScoreCheck CheckScore(std::int32_t nLevel, std::int64_t nScore,
                                    std::optional<std::int64_t> nSecondsSinceFirstReport);

}  // namespace qserver
