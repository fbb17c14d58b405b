#pragma once

namespace game {

class Adverts;
class PlayContext;

// The free gold and free gems that a watched advert pays: the grant of each
// and the restart of its timer in the active ledger.
class FreeRewards {
 public:
  // Free gold is the ledger's profit of 1200 seconds, never less than 1200.
  static constexpr int kGoldSeconds = 1200;
  // The first gem advert of an account pays 3; every later one 1 or 2.
  static constexpr int kFirstAdvertGems = 3;

  FreeRewards(PlayContext& context, Adverts& adverts);

  void GrantFreeGold();
  void GrantFreeGems();

 private:
  PlayContext* m_context;
};

}  // namespace game
