#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class PlayContext;

// The gold of the play scene, and the one door through which it changes.
// Credits raise the balance and the shown (counted) gold follows it within
// about a tenth of a second, however large the credit; payments lower the
// balance and the shown gold drops to it at the next step. Every amount stops
// at the int64 limit instead of wrapping round.
//
// The active ledger always holds the balance, so a save at any moment, even
// while the shown gold is still counting up, stores all of the player's gold.
// Only the counted gold may be spent: a credit still counting up is not yet
// the player's to pay with.
class MoneyCounter {
 public:
  explicit MoneyCounter(PlayContext& context) : m_context(&context) {}

  // Every gold credit is AddProfit(n) followed by SetProfitAddSpeed(n);
  // Credit does both.
  void AddProfit(std::int64_t nProfit);
  // Counts the new amount at a tenth of what is still to count per 1/100 s,
  // and never slower than 1 gold per 1/100 s.
  void SetProfitAddSpeed(std::int64_t nProfit);
  void Credit(std::int64_t nProfit) {
    AddProfit(nProfit);
    SetProfitAddSpeed(nProfit);
  }
  // A payment: the balance drops by the amount, never below 0, and the
  // counted gold never stays above it.
  void RemoveProfit(std::int64_t nProfit);

  std::int64_t GetBalance() const { return m_nAddProfit; }
  std::int64_t GetCountedGold() const { return m_nProfit; }
  std::int64_t GetGoldToCount() const { return m_nProfitSpeed; }
  double GetCountingRate() const { return m_fProfitSpeed; }

  // The steps of the account display, in the order the controller runs them
  // around the profit refresh: count, then the labels.
  void UpdateCounter(float fDeltaTime);
  // nTurboProfit: the turbo's income factor, 1 or 2, shown on the profit.
  // A label is rewritten only when what it shows has changed.
  void UpdateLabels(std::int64_t nTurboProfit);

  // Builds the four labels of the top bar and wires them.
  void BuildSceneObjects(engine::GameObject& topBar);

 private:
  void WriteBalance() const;

  std::int64_t m_nAddProfit = 0;    // the balance, which the counted gold follows
  std::int64_t m_nProfit = 0;       // counted: the gold shown and spendable
  std::int64_t m_nProfitSpeed = 0;  // gold still to count up
  double m_fProfitSpeed = 0.0;      // gold per 1/100 s

  engine::Label* m_lbGold = nullptr;
  engine::Label* m_lbProfit = nullptr;
  engine::Label* m_lbTrackCount = nullptr;
  engine::Label* m_lbGem = nullptr;
  std::string m_strPerSecond;  // after the profit, in the account's language

  // What the labels show, so that an unchanged frame builds no text.
  struct Shown {
    std::int64_t nGold = -1;
    std::int64_t nProfit = -1;
    std::int32_t nRaceCar = -1;
    std::int32_t nTrackCount = -1;
    std::int64_t nGems = -1;
    bool operator==(const Shown&) const = default;
  };
  Shown m_shown;

  PlayContext* m_context;
};

}  // namespace game
