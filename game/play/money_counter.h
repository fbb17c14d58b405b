#pragma once

#include <cstdint>

namespace engine {
class Label;
}  // namespace engine

namespace game {

class PlayContext;

// The gold shown in the play scene. Credits raise a target balance and the
// counted balance follows it within about a tenth of a second, however large
// the credit; payments lower the target and the counted balance drops to it
// at the next step. The counted balance is what the ledger holds as gold.
// Every amount stops at the int64 limit instead of wrapping round.
class MoneyCounter {
 public:
  explicit MoneyCounter(PlayContext& context) : m_context(&context) {}

  // Every gold credit is AddProfit(n) followed by SetProfitAddSpeed(n).
  void AddProfit(std::int64_t nProfit);
  // Counts the new amount at a tenth of what is still to count per 1/100 s,
  // and never slower than 1 gold per 1/100 s.
  void SetProfitAddSpeed(std::int64_t nProfit);
  // Never below 0.
  void RemoveProfit(std::int64_t nProfit);

  // The steps of the account display, in the order the controller runs them
  // around the profit refresh: count, write the gold, labels, achievements.
  void UpdateCounter(float fDeltaTime);
  void WriteGold() const;
  // nTurboProfit: the turbo's income factor, 1 or 2, shown on the profit.
  void UpdateLabels(std::int64_t nTurboProfit) const;
  // Each car-on-track achievement holds the most cars of its level that were
  // on the track at once; it never goes down.
  void UpdateTrackCarAchieve() const;

  std::int64_t m_nAddProfit = 0;    // target balance
  std::int64_t m_nProfit = 0;       // counted balance
  std::int64_t m_nProfitSpeed = 0;  // gold still to count up
  double m_fProfitSpeed = 0.0;      // gold per 1/100 s

  // Wired by the scene.
  engine::Label* m_lbGold = nullptr;
  engine::Label* m_lbProfit = nullptr;
  engine::Label* m_lbTrackCount = nullptr;
  engine::Label* m_lbGem = nullptr;

 private:
  PlayContext* m_context;
};

}  // namespace game
