#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine {

class Advertising;

namespace detail {
struct InterstitialState;
}

// The game's hold on one interstitial advert: made with a unit id, loaded
// once, shown once, closed by the player. Destroying it (or the hold going
// with the behaviour that owns it) drops the advert and its closed handler
// for good; the provider hears of it at the next event step. The hold
// borrows the platform's advertising, which outlives every scene.
class InterstitialAd {
 public:
  InterstitialAd() = default;  // holds no advert
  InterstitialAd(InterstitialAd&&) noexcept = default;
  InterstitialAd& operator=(InterstitialAd&&) noexcept = default;
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;
  ~InterstitialAd() = default;

  // Starts the load, once; a failed load may be asked again.
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Shows the loaded advert full screen; does nothing unless it is loaded.
  void Show();
  void Destroy() { m_state.reset(); }
  // Runs when the player dismisses the shown advert.
  void BindClosed(std::function<void()> onClosed);

 private:
  friend class Advertising;
  InterstitialAd(Advertising& advertising, std::shared_ptr<detail::InterstitialState> state)
      : m_advertising(&advertising), m_state(std::move(state)) {}

  Advertising* m_advertising = nullptr;
  std::shared_ptr<detail::InterstitialState> m_state;
};

namespace detail {

struct InterstitialState {
  enum class Phase { e_NotLoaded, e_Loading, e_Loaded, e_Showing, e_Closed };

  AdId nId = 0;
  std::string strUnitId;
  Phase ePhase = Phase::e_NotLoaded;
  std::function<void()> onClosed;
};

}  // namespace detail

}  // namespace engine
