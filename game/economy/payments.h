#pragma once

#include <cstdint>

namespace game {

class PlayContext;

// The one payment of the game, in gold or in gems. A payment that the player
// cannot afford is refused with a notice and takes nothing; one that goes
// through is saved at once, once the tutorial is over.
class Payments {
 public:
  static constexpr int kNotEnoughGoldText = 1001;
  static constexpr int kNotEnoughGemsText = 1002;

  explicit Payments(PlayContext& context) : m_context(&context) {}

  // Pays nRemoveMoney: gems when bUseCash is set (free gems first, then the
  // main pool), else gold. Gold is checked against the counted gold, as a
  // credit still counting up is not yet the player's to spend. A negative
  // price is never a payment and is refused without a word.
  [[nodiscard]] bool CalcBuyItem(std::int64_t nRemoveMoney, bool bUseCash);

 private:
  [[nodiscard]] bool PayGems(std::int64_t nPrice);
  [[nodiscard]] bool PayGold(std::int64_t nPrice);
  void Refuse(int nTextID);

  PlayContext* m_context;
};

}  // namespace game
