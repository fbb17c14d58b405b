#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"

namespace engine {

class Advertising;

// The game's handlers of the rewarded video's events; any may be left empty.
// Rewarded comes only for a video watched to the end; a listener must not
// depend on its order against closed.
struct RewardedVideoEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& strError)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onStarted;
  std::function<void(const AdReward& reward)> onRewarded;
  std::function<void()> onClosed;
  std::function<void()> onLeftApplication;
};

// A listener's hold on its handlers. They run only while the hold lasts:
// unbinding, or destroying the hold with the behaviour that owns it (a scene
// being unloaded), drops them for good, so that an event arriving late never
// calls into an object that is gone. The hold shares only the handlers with
// the video, so it may outlive it.
class AdBinding {
 public:
  AdBinding() = default;  // binds nothing
  AdBinding(AdBinding&&) noexcept = default;
  AdBinding& operator=(AdBinding&&) noexcept = default;
  AdBinding(const AdBinding&) = delete;
  AdBinding& operator=(const AdBinding&) = delete;
  ~AdBinding() = default;

  void Unbind() { m_events.reset(); }
  bool IsBound() const { return m_events != nullptr; }

 private:
  friend class RewardedVideo;
  explicit AdBinding(std::shared_ptr<RewardedVideoEvents> events) : m_events(std::move(events)) {}

  std::shared_ptr<RewardedVideoEvents> m_events;
};

// The provider's single rewarded-video object: not loaded, loading, loaded,
// showing, and not loaded again once closed. Its state moves only as its
// events are delivered, between frames, so that within a frame every step
// sees the same answer from IsLoaded.
class RewardedVideo {
 public:
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  // Every bound listener hears every event, in the order they bound.
  [[nodiscard]] AdBinding Bind(RewardedVideoEvents events);
  // Starts a load unless one is under way or a video is loaded or showing.
  void LoadAd(const AdRequest& request, const std::string& strUnitId);
  bool IsLoaded() const { return m_eState == State::e_Loaded; }
  // A video is playing full screen and has not been closed yet.
  bool IsShowing() const { return m_eState == State::e_Showing; }
  // Plays the loaded video full screen; does nothing unless one is loaded.
  void Show(int nPurpose);

 private:
  friend class Advertising;
  enum class State { e_NotLoaded, e_Loading, e_Loaded, e_Showing };

  explicit RewardedVideo(Advertising& advertising) : m_advertising(&advertising) {}
  // The load under way or loaded, or the video last shown: a shown video's
  // rewarded may come after its closed, and after the next load began.
  bool IsOwn(AdId nId) const { return nId != 0 && (nId == m_nLoadId || nId == m_nShownId); }
  void Deliver(AdId nId, AdEvent eEvent, const std::string& strError);
  void MoveState(AdId nId, AdEvent eEvent);
  void Notify(const std::function<void(const RewardedVideoEvents&)>& call);

  Advertising* m_advertising;
  State m_eState = State::e_NotLoaded;
  AdId m_nLoadId = 0;
  AdId m_nShownId = 0;
  int m_nPurpose = 0;
  std::vector<std::weak_ptr<RewardedVideoEvents>> m_listeners;
};

}  // namespace engine
