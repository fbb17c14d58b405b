/*
 * Turns advert events into rewards and scene changes for play. A show request records its purpose,
 * the watched event raises a flag if its number matches, and UpdateAdReward later uses up both and
 * runs the grant stored for that purpose. An interstitial instead keeps one callback, which its
 * closed event takes out and runs. InitAdvertising has to come before any show request, as it
 * binds the events and asks for the first adverts.
 */
#include "game/ads/adverts.h"

#include <utility>

#include "engine/ads/advertising.h"
#include "engine/engine.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/presentation/instance_message.h"
#include "game/presentation/waiting.h"

namespace game {
namespace {

constexpr int kNoAdvertText = 1005;

// Holds for 1 to 7. Zero has to fail: with nothing pending the stored purpose is e_NONE, so a
// reported 0 would otherwise match it.
bool IsPurpose(int nPurpose) {
  return nPurpose > static_cast<int>(ADS_REWARD::e_NONE) && nPurpose <= static_cast<int>(ADS_REWARD::e_EVENT);
}

}  // namespace

void Adverts::SetGrant(ADS_REWARD eReward, Grant grant) { GrantOf(eReward) = std::move(grant); }

void Adverts::InitAdvertising() {
  engine::Advertising& advertising = m_context->GetEngine().GetAdvertising();
  advertising.Initialize(advertising.GetSettings().strAppId);
  engine::RewardedVideoEvents events;
  events.onFailedToLoad = [this](const std::string&) { HandleRewardVideoFailedToLoad(); };
  events.onRewarded = [this](const engine::AdReward& reward) { HandleRewardVideoRewarded(reward.nPurpose); };
  events.onClosed = [this] { RequestRewardVideo(); };
  // Bound before the first load, so that a failure of that load already reaches the player.
  m_rewardBinding = advertising.GetRewardedVideo().Bind(std::move(events));
  RequestRewardVideo();
  RequestInterstitialAd();
}

void Adverts::RequestRewardVideo() {
  engine::Advertising& advertising = m_context->GetEngine().GetAdvertising();
  advertising.GetRewardedVideo().LoadAd(engine::AdRequest{}, advertising.GetSettings().strRewardedUnit);
}

void Adverts::RequestInterstitialAd() {
  engine::Advertising& advertising = m_context->GetEngine().GetAdvertising();
  m_interstitialAd = advertising.CreateInterstitial(advertising.GetSettings().strInterstitialUnit);
  m_interstitialAd.LoadAd(engine::AdRequest{});
  // The handler belongs to this one interstitial, so each newly created one needs it bound again.
  m_interstitialAd.BindClosed([this] { HandleOnInterstitialAdClosed(); });
}

void Adverts::OnClickShowRewardVideo(ADS_REWARD eReward) {
  engine::RewardedVideo& video = m_context->GetEngine().GetAdvertising().GetRewardedVideo();
  if (video.IsLoaded()) {
    // Stored before Show, so that a reward event finds its purpose however early it comes.
    m_eADS_RewardType = eReward;
    video.Show(static_cast<int>(eReward));
    return;
  }
  RequestRewardVideo();
  if (eReward == ADS_REWARD::e_EVENT) {
    // Runs in the caller, not in the frame step, and leaves the pending purpose, the advert count
    // and the save untouched.
    if (Grant& grant = GrantOf(eReward)) grant();
    return;
  }
  TellNoAdvert();
}

// Only the video shown for the pending purpose pays: a second report of the
// same video, or one for another purpose, finds nothing due.
void Adverts::HandleRewardVideoRewarded(int nPurpose) {
  // With e_CASH pending, a report of 2 passes and 3 is dropped. A repeat of 2 before the next
  // frame sets the same flag again; after it the purpose is e_NONE.
  if (!IsPurpose(nPurpose) || static_cast<int>(m_eADS_RewardType) != nPurpose) return;
  m_bAdReward = true;
}

void Adverts::HandleRewardVideoFailedToLoad() { TellNoAdvert(); }

void Adverts::TellNoAdvert() const { m_context->GetNotice().SetInstanceMessage(m_context->GetText(kNoAdvertText)); }

void Adverts::UpdateAdReward() {
  if (!m_bAdReward) return;
  // Flag and purpose are both cleared before the grant runs, so a grant that shows another video
  // keeps the new purpose.
  m_bAdReward = false;
  const ADS_REWARD eReward = std::exchange(m_eADS_RewardType, ADS_REWARD::e_NONE);
  if (Grant& grant = GrantOf(eReward)) grant();
  // The event reward saves and changes the scene itself.
  if (eReward == ADS_REWARD::e_EVENT) return;
  m_context->GetEvents().Raise(PlayEvent::e_AdvertWatched, static_cast<int>(eReward));
  m_context->GetAccount().AddADS();
  m_context->SaveGame();
}

bool Adverts::IsVideoShowing() const {
  return m_context->GetEngine().GetAdvertising().GetRewardedVideo().IsShowing();
}

bool Adverts::OnShowInterstitialAd(std::function<void()> onClosed) {
  if (m_interstitialAd.IsLoaded()) {
    // On the false path below, onClosed is dropped unrun, so the caller has to carry on by itself.
    m_onInterstitialClosed = std::move(onClosed);
    m_waiting->Show(true);
    m_interstitialAd.Show();
    return true;
  }
  RequestInterstitialAd();
  return false;
}

void Adverts::HandleOnInterstitialAdClosed() {
  m_interstitialAd.Destroy();
  RequestInterstitialAd();
  // Moved out before it runs, so the callback may itself show an interstitial and store a new
  // callback without losing it.
  if (std::function<void()> onClosed = std::exchange(m_onInterstitialClosed, {})) onClosed();
}

}  // namespace game
