/*
 * Keeps one flag per panel, not a count, so a single Close undoes repeated Opens.
 */
#include "game/context/open_panels.h"

#include <algorithm>

#include "game/context/play_events.h"

namespace game {

void OpenPanels::Open(PANEL ePanel) {
  // Set before raising, so a listener asking IsOpen already sees true.
  m_bOpen[Index(ePanel)] = true;
  m_events->Raise(PlayEvent::e_PanelOpened, static_cast<int>(ePanel));
}

void OpenPanels::Close(PANEL ePanel) { m_bOpen[Index(ePanel)] = false; }

bool OpenPanels::IsAnyOpen() const {
  return std::any_of(m_bOpen.begin(), m_bOpen.end(), [](bool bOpen) { return bOpen; });
}

}  // namespace game
