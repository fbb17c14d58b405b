#include "game/economy/turbo.h"

#include "game/play/race_track.h"

namespace game {

void Turbo::SetTurbo(bool bTurbo) {
  m_bTurbo = bTurbo;
  m_nTurboProfit = bTurbo ? kRunningProfitFactor : 1;
  m_raceTrack->SetTurbo(bTurbo);
}

}  // namespace game
