#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_video.h"
#include "game/ads/ads_reward.h"

namespace game {

class PlayContext;
class WaitingIndicator;

// The play scene's adverts: one rewarded video and one interstitial kept
// loaded, a rewarded video shown for a purpose, and the grant of that purpose
// once the video was watched to the end. The grant runs in the frame, never
// in the event: the event only marks that a reward is due.
//
// Each purpose's reward belongs to the part that owns it (turbo time, a free
// car, ...), which hands its grant here; this part adds what every watched
// advert shares: the heard event (daily quest 1, the server's report), the
// account's advert count and the save. A reward is paid once per watched
// video: only the video shown for a purpose pays, and only once.
class Adverts {
 public:
  using Grant = std::function<void()>;

  Adverts(PlayContext& context, WaitingIndicator& waiting) : m_context(&context), m_waiting(&waiting) {}

  // The grant of eReward's purpose; a purpose without one pays only the
  // common part.
  void SetGrant(ADS_REWARD eReward, Grant grant);

  // Scene start: the provider started with the app id, the events bound,
  // a rewarded video and an interstitial asked for.
  void InitAdvertising();
  // The one entry of every rewarded purpose. Without a loaded video a new
  // load starts and the player is told so; the event reward is paid at once.
  void OnClickShowRewardVideo(ADS_REWARD eReward);
  // Frame step: the grant of a watched video.
  void UpdateAdReward();

  // A mode change asks for the interstitial: true when one was loaded and is
  // now showing (onClosed runs when the player dismisses it); false when none
  // was loaded. A new interstitial is asked for in either case.
  bool OnShowInterstitialAd(std::function<void()> onClosed);

  // A video is being watched for a purpose, or its reward is still due.
  [[nodiscard]] bool IsRewardPending() const { return m_eADS_RewardType != ADS_REWARD::e_NONE; }
  // A rewarded video is playing; its reward may still come.
  [[nodiscard]] bool IsVideoShowing() const;

 private:
  void RequestRewardVideo();
  void RequestInterstitialAd();
  void HandleRewardVideoRewarded(int nPurpose);
  void HandleRewardVideoFailedToLoad();
  void HandleOnInterstitialAdClosed();
  void TellNoAdvert() const;
  Grant& GrantOf(ADS_REWARD eReward) { return m_grants[static_cast<std::size_t>(eReward)]; }

  PlayContext* m_context;
  WaitingIndicator* m_waiting;
  std::array<Grant, static_cast<std::size_t>(ADS_REWARD::e_EVENT) + 1> m_grants;
  engine::AdBinding m_rewardBinding;
  engine::InterstitialAd m_interstitialAd;
  std::function<void()> m_onInterstitialClosed;
  ADS_REWARD m_eADS_RewardType = ADS_REWARD::e_NONE;
  bool m_bAdReward = false;
};

}  // namespace game
