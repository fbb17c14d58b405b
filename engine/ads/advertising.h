#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_video.h"

namespace engine {

// The platform's advertising: the one rewarded-video object and interstitial
// adverts, over a provider that loads and shows them.
//
// A provider may raise its events on any thread, at any time; they wait in a
// queue and reach the game on the main thread, from Poll, which the engine
// calls in the event step of every frame, after the HTTP completions and
// before any Start or Update. There they are one more event between frames:
// the game's state is never touched from another thread nor halfway through
// a frame, and a run that gets the same events in the same frames plays the
// same game. Events are delivered in the order they were raised; one raised
// during a delivery (a handler asking for a new load that is answered at
// once) waits for the next Poll.
class Advertising {
 public:
  Advertising() : m_rewardedVideo(*this) {}
  virtual ~Advertising() = default;
  Advertising(const Advertising&) = delete;
  Advertising& operator=(const Advertising&) = delete;

  // The program's ids, for the game to read.
  void Configure(AdSettings settings) { m_settings = std::move(settings); }
  const AdSettings& GetSettings() const { return m_settings; }

  // The provider's start with the app id; the game calls it once per scene
  // that shows adverts, before anything else.
  void Initialize(const std::string& strAppId) { StartProvider(strAppId); }
  RewardedVideo& GetRewardedVideo() { return m_rewardedVideo; }
  [[nodiscard]] InterstitialAd CreateInterstitial(const std::string& strUnitId);

  // Delivers the events raised since the last Poll; main thread only.
  void Poll();

 protected:
  // The provider's side; called on the main thread, none may run a handler.
  virtual void StartProvider(const std::string& strAppId) = 0;
  // Loads an advert; the provider answers, once, with loaded or failed to load.
  virtual void BeginLoad(AdId nId, AdKind eKind, const std::string& strUnitId) = 0;
  // Shows a loaded advert; the provider reports what the player did, ending
  // with closed (a rewarded video also with rewarded, if watched to the end).
  virtual void BeginShow(AdId nId, AdKind eKind) = 0;
  // The game let the advert go; nothing more of it is reported.
  virtual void Discard(AdId nId) = 0;

  // Thread-safe. A provider stops its threads before it goes, so that none
  // raises into a destroyed queue.
  void Raise(AdId nId, AdEvent eEvent, std::string strError = {});

 private:
  friend class RewardedVideo;
  friend class InterstitialAd;

  struct Raised {
    AdId nId;
    AdEvent eEvent;
    std::string strError;
  };

  AdId Load(AdKind eKind, const std::string& strUnitId);
  void Show(AdId nId, AdKind eKind) { BeginShow(nId, eKind); }
  void DiscardDestroyed();
  void Deliver(const Raised& raised);

  AdSettings m_settings;
  RewardedVideo m_rewardedVideo;
  std::map<AdId, std::weak_ptr<detail::InterstitialState>> m_interstitials;
  AdId m_nNextId = 1;
  std::mutex m_mutex;
  std::vector<Raised> m_raised;  // guarded by m_mutex, in raising order
};

}  // namespace engine
