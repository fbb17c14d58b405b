#pragma once

namespace engine {

// What asking for a rewarded video came to. A shown video reports its reward
// later, as an event; nothing is granted here.
enum class RewardedVideoShow { e_Shown, e_NotLoaded };

// The advertising provider's rewarded-video object. `nPurpose` is the game's
// own number for what the video pays for, kept with the request so that the
// reward can be matched to it.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  [[nodiscard]] virtual RewardedVideoShow Show(int nPurpose) = 0;
};

// A platform without an advertising provider: no video is ever loaded, so
// every request is answered at once and nothing is ever paid.
class NoRewardedVideo : public RewardedVideo {
 public:
  [[nodiscard]] RewardedVideoShow Show(int nPurpose) override {
    static_cast<void>(nPurpose);
    return RewardedVideoShow::e_NotLoaded;
  }
};

}  // namespace engine
