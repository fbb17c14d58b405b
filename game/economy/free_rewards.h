#pragma once

#include <cstdint>
#include <string>

#include "engine/time/date_time.h"
#include "game/ads/ads_reward.h"
#include "game/data/account/ledger.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

class Adverts;
class CarShop;
class PlayContext;

// Whole seconds from tDate to now, truncated and capped at nPeriod; below
// zero when the date lies ahead of now, saturating far from it.
[[nodiscard]] int RecoverSeconds(engine::DateTime tDate, engine::DateTime now, int nPeriod);
// What a countdown label reads with nElapsed of nPeriod seconds gone: the
// prefix, the minutes left, ":" and the seconds left, both plain numbers
// ("Next 2:5" for 125 s).
[[nodiscard]] std::string RecoverCountdown(const std::string& strPrefix, int nElapsed, int nPeriod);

// The timed free rewards: free gold, free gems and, from car level 7, a free
// car, each ready once its period has passed since the date of its last
// grant in the active ledger, and paid for by a watched advert. A ready
// reward's notice blinks; a press on a reward not ready yet shows its
// countdown for 3 s. Free gold is the ledger's profit of 1200 seconds, never
// less than 1200; free gems are 1 or 2, the account's first 3.
//
// A date ahead of the device clock (a clock set back) restarts its count
// from now: the reward then waits one whole period, never longer.
class FreeRewards {
 public:
  static constexpr int kGoldSeconds = 1200;
  static constexpr int kFirstAdvertGems = 3;
  static constexpr int kGoldPeriod = 180;
  static constexpr int kGemPeriod = 300;
  static constexpr int kFreeCarPeriod = 180;
  static constexpr int kFreeCarFromLevel = 7;
  static constexpr float kCountdownShowTime = 3.0F;
  static constexpr int kNextText = 1008;

  // Each grant pays through adverts; the free car's is the car shop's.
  FreeRewards(PlayContext& context, Adverts& adverts, CarShop& carShop);

  // The free gold and free gem buttons under the rank button, and the free
  // car's notice on the store button ("btnStoreOpen" of the bottom bar).
  void BuildSceneObjects(engine::GameObject& uiRoot, engine::GameObject& bottomBar);
  // Scene start: every reward counting again, its labels and notice hidden.
  void InitNotify();
  // Frame step: the three timers and the blinking notices.
  void UpdateRecover(float fDeltaTime);

  void OnPressAddGold();
  void OnPressAddGem();
  void GrantFreeGold();
  void GrantFreeGems();

  // Seconds left until a reward is ready, 0 once it is, as of the last frame.
  [[nodiscard]] std::int64_t GetGoldLeft() const { return Left(m_Gold); }
  [[nodiscard]] std::int64_t GetGemLeft() const { return Left(m_Gem); }
  [[nodiscard]] std::int64_t GetFreeCarLeft() const { return Left(m_FreeCar); }

 private:
  // One reward's timer and what shows it.
  struct Recover {
    int nPeriod = 0;
    engine::DateTime Ledger::*tDate = nullptr;
    bool bRecover = false;
    int nRecoverTime = 0;
    float fViewTime = 0.0F;
    bool bNotifyBlink = false;
    engine::Label* lbTime = nullptr;    // the countdown (none for the free car)
    engine::Label* lbCharge = nullptr;  // the ready label
    engine::Sprite* sprCharge = nullptr;
  };

  // How a reward's button is named and drawn.
  struct RewardButton {
    const char* name;
    float fY;
    const char* picture;
    const char* notice;     // "Gold" names sprFreeGoldCharge and lbFreeGoldCharge
    const char* timeLabel;  // the countdown label
  };
  engine::Button& BuildRewardButton(engine::GameObject& uiRoot, const RewardButton& look, Recover& reward);
  void BuildReadyNotice(engine::GameObject& button, const char* prefix, Recover& reward);
  void UpdateTimer(Recover& reward, float fDeltaTime);
  void UpdateFreeCar();
  void UpdateCountdown(Recover& reward, float fDeltaTime);
  void ShowCountdown(Recover& reward);
  void SetReady(Recover& reward, bool bReady);
  void PressReward(Recover& reward, ADS_REWARD ePurpose);
  void Restart(Recover& reward);
  int Elapsed(Recover& reward);
  static std::int64_t Left(const Recover& reward) {
    return reward.bRecover ? 0 : std::int64_t{reward.nPeriod} - reward.nRecoverTime;
  }

  Recover m_Gold{kGoldPeriod, &Ledger::m_tAddGoldTime};
  Recover m_Gem{kGemPeriod, &Ledger::m_tAddCashTime};
  Recover m_FreeCar{kFreeCarPeriod, &Ledger::m_tFreeCarTime};

  PlayContext* m_context;
  Adverts* m_adverts;
  CarShop* m_carShop;
};

}  // namespace game
