/*
 * Numbers adverts, queues provider events from any thread and turns them into phase changes and
 * handler calls on the polling thread. Rewarded-video events go to that object; an interstitial's
 * state is found by id through weak pointers, so the map never keeps an advert alive. Each poll
 * drops expired entries before it delivers its batch.
 */
#include "engine/ads/advertising.h"

#include <utility>

namespace engine {

InterstitialAd Advertising::CreateInterstitial(const std::string& strUnitId) {
  auto state = std::make_shared<detail::InterstitialState>();
  state->nId = m_nNextId++;
  state->strUnitId = strUnitId;
  m_interstitials.emplace(state->nId, state);
  return InterstitialAd(*this, std::move(state));
}

AdId Advertising::Load(AdKind eKind, const std::string& strUnitId) {
  const AdId nId = m_nNextId++;
  BeginLoad(nId, eKind, strUnitId);
  return nId;
}

void Advertising::Raise(AdId nId, AdEvent eEvent, std::string strError) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_raised.push_back({nId, eEvent, std::move(strError)});
}

void Advertising::Poll() {
  std::vector<Raised> raised;
  {
    // The lock covers only the swap, so a handler that causes a new raise does not deadlock on the
    // mutex.
    const std::lock_guard<std::mutex> lock(m_mutex);
    raised.swap(m_raised);
  }
  DiscardDestroyed();
  for (const Raised& event : raised) Deliver(event);
}

void Advertising::DiscardDestroyed() {
  for (auto it = m_interstitials.begin(); it != m_interstitials.end();) {
    if (!it->second.expired()) {
      ++it;
      continue;
    }
    Discard(it->first);
    it = m_interstitials.erase(it);
  }
}

void Advertising::Deliver(const Raised& raised) {
  if (m_rewardedVideo.IsOwn(raised.nId)) {
    m_rewardedVideo.Deliver(raised.nId, raised.eEvent, raised.strError);
    return;
  }
  const auto found = m_interstitials.find(raised.nId);
  if (found == m_interstitials.end()) return;
  // Held for the call: the closed handler may destroy its own advert.
  const std::shared_ptr<detail::InterstitialState> state = found->second.lock();
  if (!state) return;
  using Phase = detail::InterstitialState::Phase;
  switch (raised.eEvent) {
    case AdEvent::e_Loaded:
      // Only a loading advert moves on, so a late or repeated event cannot turn a showing one back
      // to loaded.
      if (state->ePhase == Phase::e_Loading) state->ePhase = Phase::e_Loaded;
      break;
    case AdEvent::e_FailedToLoad:
      if (state->ePhase == Phase::e_Loading) state->ePhase = Phase::e_NotLoaded;
      break;
    case AdEvent::e_Closed:
      if (state->ePhase != Phase::e_Showing) break;
      // Set before the handler runs, so a repeated close is dropped.
      state->ePhase = Phase::e_Closed;
      if (state->onClosed) state->onClosed();
      break;
    default:
      break;
  }
}

}  // namespace engine
