#pragma once

#include <cstdint>

namespace game {

class RaceTrack;

// Turbo: while it runs every car on the track drives faster and the profit
// label shows the income doubled. The race track carries the running flag to
// its cars; this part decides it and owns the factor of the shown profit.
class Turbo {
 public:
  static constexpr std::int64_t kRunningProfitFactor = 2;

  explicit Turbo(RaceTrack& raceTrack) : m_raceTrack(&raceTrack) {}

  void SetTurbo(bool bTurbo);
  [[nodiscard]] bool IsTurbo() const { return m_bTurbo; }
  // The factor of the shown profit: 2 while turbo runs, 1 otherwise.
  [[nodiscard]] std::int64_t GetProfitFactor() const { return m_nTurboProfit; }

 private:
  RaceTrack* m_raceTrack;
  bool m_bTurbo = false;
  std::int64_t m_nTurboProfit = 1;
};

}  // namespace game
