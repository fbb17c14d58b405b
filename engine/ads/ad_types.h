#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One load of one advert, as the provider knows it: every load of the
// rewarded video and every interstitial gets a number of its own, so that an
// event of a load that has gone finds nobody.
using AdId = std::uint64_t;

enum class AdKind { e_RewardedVideo, e_Interstitial };

// What a provider reports. An interstitial's listener hears only its close;
// its load events move its state.
enum class AdEvent { e_Loaded, e_FailedToLoad, e_Opened, e_Started, e_Rewarded, e_Closed, e_LeftApplication };

// What a load asks for. The game asks with an empty request: no targeting.
struct AdRequest {};

// A rewarded video watched to the end pays for the purpose it was shown for,
// the game's own number, kept with the show so that the reward can be matched
// to it.
struct AdReward {
  int nPurpose = 0;
};

// The app and unit ids the program is configured with; the game reads them
// from here and hands them back to the provider.
struct AdSettings {
  std::string strAppId;
  std::string strRewardedUnit;
  std::string strInterstitialUnit;
};

}  // namespace engine
