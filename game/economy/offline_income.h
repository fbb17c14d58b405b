#pragma once

#include <cstdint>
#include <string>

#include "engine/time/date_time.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class Adverts;
class PlayContext;

// Whether the player was away long enough, and earning enough, to be offered
// offline income: more than 20 whole seconds and more than 1000 gold.
struct OfflineResult {
  int nSeconds = 0;          // whole seconds since the save, truncated
  std::int64_t nProfit = 0;  // profit per second at detection
  bool bShow = false;
};

OfflineResult DetectOfflineIncome(engine::DateTime tSaveTime, engine::DateTime now, std::int64_t nProfit);

// What the time away pays: 0.9 of the income of the seconds away, raised by
// the account's offline multiplier, and never more than 20 hours of income
// at the profit of now. A time away below zero (a clock set back) earns
// nothing; every product saturates.
struct OfflineOffer {
  std::int64_t nAmount = 0;
  bool bCapped = false;  // the 20-hour cap cut what was earned
};
[[nodiscard]] OfflineOffer GetOfflineOffer(float fOfflineRate, std::int64_t nProfitThen, int nSeconds,
                                           std::int64_t nProfitNow);

// "H:MM:SS" of whole seconds, 0:00:00 below zero: the time away as the panel
// shows it in either language.
[[nodiscard]] std::string FormatTimeAway(int nSeconds);

// Income earned while the game was closed: detected at the scene start and
// whenever the window gets the focus back, from the later of the active
// ledger's save time and its mode's latest save time, and offered in a panel
// that pays it once, or twice for a watched advert. An offer, once made,
// stays until it is taken; time away while it is open adds to it.
class OfflineIncome {
 public:
  static constexpr int kTitleText = 1011;
  static constexpr int kBodyText = 1012;
  static constexpr int kDoubleText = 1013;
  static constexpr int kTakeText = 1014;
  static constexpr int kAwayText = 1075;
  static constexpr int kCappedText = 1076;

  // The doubled pay-out's advert pays through adverts.
  OfflineIncome(PlayContext& context, Adverts& adverts);

  void BuildSceneObjects(engine::GameObject& uiRoot);
  // Scene start: the panel hidden.
  void InitOffline();

  void DetectOffline();
  // Detects, and opens the panel when there is an offer.
  void CheckOffline();
  void VisibleOfflineProfit();
  void OnPressGetOfflineProfit();
  // The panel stays open until the advert's grant pays twice.
  void OnPressGet2XOfflineProfit();
  // Pays the offer times nRate (1 or 2), closes the panel and saves.
  void SetOfflineProfit(std::int64_t nRate);

  // An offer waits for the panel or stands in it.
  [[nodiscard]] bool IsOffered() const { return m_bOffLineUI || IsPanelOpen(); }
  [[nodiscard]] bool IsPanelOpen() const;
  [[nodiscard]] int GetOfflineTime() const { return m_nOffLineTime; }
  [[nodiscard]] std::int64_t GetOfflineProfit() const { return m_nOffLineProfit; }
  [[nodiscard]] OfflineOffer GetOffer() const;

 private:
  PlayContext* m_context;
  Adverts* m_adverts;
  bool m_bOffLineUI = false;
  int m_nOffLineTime = 0;
  std::int64_t m_nOffLineProfit = 0;

  engine::GameObject* m_objOffLineProfit = nullptr;
  engine::Label* m_ldOfflineProfitTitle = nullptr;
  engine::Label* m_ldOfflineProfitText = nullptr;
  engine::Label* m_ldOfflineProfit = nullptr;
  engine::Label* m_ldOfflineProfit2X = nullptr;
  engine::Label* m_ldOfflineProfitClose = nullptr;
  engine::Label* m_lbOfflineAway = nullptr;
  engine::Label* m_lbOfflineCapped = nullptr;
};

}  // namespace game
