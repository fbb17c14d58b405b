/*
 * Takes one rewarded video at a time through load, show and close, and passes its events on to the
 * bound listeners. LoadAd and Show change the state at once and hand the work to the advertising;
 * the other changes happen in Deliver, before the handlers run. Listeners are held weakly, so the
 * AdBinding that Bind returns decides how long its handlers live.
 */
#include "engine/ads/rewarded_video.h"

#include "engine/ads/advertising.h"

namespace engine {

AdBinding RewardedVideo::Bind(RewardedVideoEvents events) {
  auto shared = std::make_shared<RewardedVideoEvents>(std::move(events));
  // Dead listeners are swept out only here; until then Notify passes over them, since their lock
  // gives null.
  std::erase_if(m_listeners, [](const auto& listener) { return listener.expired(); });
  m_listeners.push_back(shared);
  return AdBinding(std::move(shared));
}

void RewardedVideo::LoadAd(const AdRequest& request, const std::string& strUnitId) {
  static_cast<void>(request);
  if (m_eState != State::e_NotLoaded) return;
  m_eState = State::e_Loading;
  m_nLoadId = m_advertising->Load(AdKind::e_RewardedVideo, strUnitId);
}

void RewardedVideo::Show(int nPurpose) {
  if (m_eState != State::e_Loaded) return;
  m_eState = State::e_Showing;
  m_nPurpose = nPurpose;
  // Kept apart from the load id, which the next LoadAd overwrites, so IsOwn still knows this video
  // when its reward comes late.
  m_nShownId = m_nLoadId;
  m_advertising->Show(m_nLoadId, AdKind::e_RewardedVideo);
}

void RewardedVideo::MoveState(AdId nId, AdEvent eEvent) {
  // If video 7 has closed and 8 is loading, a late event of 7 leaves the state alone, though
  // Deliver still tells the listeners.
  if (nId != m_nLoadId) return;
  if (eEvent == AdEvent::e_Loaded && m_eState == State::e_Loading) m_eState = State::e_Loaded;
  // Back to e_NotLoaded, the one state from which LoadAd starts, so a failed load can be tried
  // again.
  if (eEvent == AdEvent::e_FailedToLoad && m_eState == State::e_Loading) m_eState = State::e_NotLoaded;
  if (eEvent == AdEvent::e_Closed && m_eState == State::e_Showing) m_eState = State::e_NotLoaded;
}

void RewardedVideo::Deliver(AdId nId, AdEvent eEvent, const std::string& strError) {
  // The state moves first: a closed handler that asks for the next video
  // finds this one gone.
  MoveState(nId, eEvent);
  switch (eEvent) {
    case AdEvent::e_Loaded:
      Notify([](const RewardedVideoEvents& on) { if (on.onLoaded) on.onLoaded(); });
      break;
    case AdEvent::e_FailedToLoad:
      Notify([&strError](const RewardedVideoEvents& on) { if (on.onFailedToLoad) on.onFailedToLoad(strError); });
      break;
    case AdEvent::e_Opened:
      Notify([](const RewardedVideoEvents& on) { if (on.onOpened) on.onOpened(); });
      break;
    case AdEvent::e_Started:
      Notify([](const RewardedVideoEvents& on) { if (on.onStarted) on.onStarted(); });
      break;
    case AdEvent::e_Rewarded: {
      // The purpose is not cleared on closing, so a reward that arrives after the close still
      // carries it, until the next Show replaces it.
      const AdReward reward{m_nPurpose};
      Notify([&reward](const RewardedVideoEvents& on) { if (on.onRewarded) on.onRewarded(reward); });
      break;
    }
    case AdEvent::e_Closed:
      Notify([](const RewardedVideoEvents& on) { if (on.onClosed) on.onClosed(); });
      break;
    case AdEvent::e_LeftApplication:
      Notify([](const RewardedVideoEvents& on) { if (on.onLeftApplication) on.onLeftApplication(); });
      break;
  }
}

void RewardedVideo::Notify(const std::function<void(const RewardedVideoEvents&)>& call) {
  // A handler may bind or unbind; those bound during this event hear the next.
  const std::vector<std::weak_ptr<RewardedVideoEvents>> listeners = m_listeners;
  for (const auto& listener : listeners) {
    // Checked at the moment of the call, and held through it.
    if (const std::shared_ptr<RewardedVideoEvents> events = listener.lock()) call(*events);
  }
}

}  // namespace engine
