#pragma once

#include <functional>
#include <vector>

namespace game {

// Notices that travel upward: the parts below announce what the player did,
// and the tutorial and quests, which stand above them, listen and decide for
// themselves whether it matters. Nothing below includes its listeners.
enum class PlayEvent {
  e_Merged,           // two cars merged into the next model
  e_CarSentToTrack,   // a parked car went onto the track
  e_CarCalledBack,    // a car was taken off the track
  e_BoxTappedOpen,    // a drop box was opened by a tap
  e_MergePanelClosed  // the full-screen merge event was closed
};

class PlayEvents {
 public:
  using Listener = std::function<void(PlayEvent)>;
  void Listen(Listener listener) { m_listeners.push_back(std::move(listener)); }
  void Raise(PlayEvent event) const {
    for (const Listener& listener : m_listeners) listener(event);
  }

 private:
  std::vector<Listener> m_listeners;
};

}  // namespace game
