/*
 * Gates one interstitial's load and show on the phase kept in its state, so the advertising is
 * asked to load or show only from the phase before; an empty or destroyed hold ignores every call.
 */
#include "engine/ads/interstitial_ad.h"

#include "engine/ads/advertising.h"

namespace engine {

using Phase = detail::InterstitialState::Phase;

void InterstitialAd::LoadAd(const AdRequest& request) {
  static_cast<void>(request);
  if (!m_state || m_state->ePhase != Phase::e_NotLoaded) return;
  // Moved before the request goes out, so a repeated LoadAd finds e_Loading and returns.
  m_state->ePhase = Phase::e_Loading;
  m_advertising->BeginLoad(m_state->nId, AdKind::e_Interstitial, m_state->strUnitId);
}

bool InterstitialAd::IsLoaded() const { return m_state && m_state->ePhase == Phase::e_Loaded; }

void InterstitialAd::Show() {
  if (!IsLoaded()) return;
  m_state->ePhase = Phase::e_Showing;
  m_advertising->Show(m_state->nId, AdKind::e_Interstitial);
}

void InterstitialAd::BindClosed(std::function<void()> onClosed) {
  if (m_state) m_state->onClosed = std::move(onClosed);
}

}  // namespace engine
