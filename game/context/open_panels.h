#pragma once

#include <array>
#include <cstddef>

namespace game {

class PlayEvents;

// The full-screen panels of a play scene that other parts must yield to: the
// helicopter hides and the free rewards and turbo wait while any is open, and
// the tutorial hears each opening. Each panel's own part marks it open and
// closed here; the askers never include the panels' parts.
enum class PANEL { e_STORE, e_RANK, e_QUESTS, e_TURBO, e_HELICOPTER_BONUS, e_OFFLINE, e_MESSAGE_BOX, e_EVENT, e_MAX };

class OpenPanels {
 public:
  explicit OpenPanels(const PlayEvents& events) : m_events(&events) {}

  // Opening raises e_PanelOpened with the panel's number, also when it was
  // open already (a panel shown again with a new message).
  void Open(PANEL ePanel);
  void Close(PANEL ePanel);
  [[nodiscard]] bool IsOpen(PANEL ePanel) const { return m_bOpen[Index(ePanel)]; }
  [[nodiscard]] bool IsAnyOpen() const;

 private:
  static std::size_t Index(PANEL ePanel) { return static_cast<std::size_t>(ePanel); }

  const PlayEvents* m_events;
  std::array<bool, static_cast<std::size_t>(PANEL::e_MAX)> m_bOpen{};
};

}  // namespace game
