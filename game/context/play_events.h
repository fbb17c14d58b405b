#pragma once

#include <functional>
#include <vector>

namespace game {

// Notices that travel upward: the parts below announce what the player did,
// and the tutorial and quests, which stand above them, listen and decide for
// themselves whether it matters. Nothing below includes its listeners.
enum class PlayEvent {
  e_Merged,           // two cars merged into the next model
  e_LevelReached,     // the player went up a level
  e_CarSentToTrack,   // a parked car went onto the track
  e_CarCalledBack,    // a car was taken off the track
  e_BoxTappedOpen,    // a drop box was opened by a tap
  e_MergePanelClosed, // the full-screen merge event was closed
  e_CarDroppedOnStartZone,  // a dragged car was let go over the start zone
  e_PanelOpened,      // a full-screen panel opened (its PANEL number)
  e_AdvertWatched,    // a rewarded advert was watched to the end and paid (its purpose)
  e_HelicopterBonusTaken,  // the helicopter's bonus was paid (for gems or an advert)
  e_ModeChanged,      // the current game mode changed (the new mode's number)
  e_SaveFailed,       // a save could not be written, the first of a run of failures
  e_InterstitialWatched  // an interstitial advert was shown and closed during a mode change
};

// An event and what it is about: the new level for e_LevelReached, the panel
// for e_PanelOpened, the purpose for e_AdvertWatched, the mode for e_ModeChanged, the parking slot for the others that concern one (-1
// where none does).
struct PlayEventInfo {
  PlayEvent eEvent;
  int nValue = -1;
};

class PlayEvents {
 public:
  using Listener = std::function<void(const PlayEventInfo&)>;
  void Listen(Listener listener) { m_listeners.push_back(std::move(listener)); }
  // Listeners hear it in the order they began to listen, before the raising
  // part goes on (and so before any save it makes next).
  void Raise(PlayEvent eEvent, int nValue = -1) const {
    const PlayEventInfo info{eEvent, nValue};
    for (const Listener& listener : m_listeners) listener(info);
  }

 private:
  std::vector<Listener> m_listeners;
};

}  // namespace game
