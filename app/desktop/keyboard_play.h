// The keys of the desktop game: Tab and the arrows move the focus ring,
// Enter taps, the carry key picks a car up and puts it down, shortcut keys
// tap their buttons, F1 shows the keys. Keys go to the game as before while
// a text field has the focus, so typing a name never buys a car.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/platform/settings.h"
#include "engine/ui/focus_ring.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {
class DataManager;
}  // namespace game

namespace desktop {

enum class KEY_ACTION { e_QUICK_BUY, e_STORE, e_RANK, e_CAMERA, e_CARRY, e_HELP, e_SETTINGS };

class KeyboardPlay {
 public:
  // A key name SDL does not know keeps its default, with a line in
  // `warnings`; so does a key that two actions share.
  KeyboardPlay(const KeyBindings& keys, std::vector<std::string>& warnings);

  // True when the key was the keyboard's own; false hands it to the game.
  [[nodiscard]] bool OnKey(const SDL_KeyboardEvent& key, engine::Engine& engine);
  // A touch or a click: the ring hides until the next key.
  void OnPointer() { m_bShown = false; }

  // Where to draw the ring, in game-screen pixels, while it shows.
  std::optional<SDL_Rect> GetRing(engine::Engine& engine) const;
  bool IsHelpShown() const { return m_bHelp; }
  void HideHelp() { m_bHelp = false; }
  // The help's lines, key and what it does, in the player's language.
  std::vector<std::string> HelpLines(const game::DataManager& registry) const;
  // Whether the settings key was pressed since the last ask.
  bool TakeSettingsRequest();

 private:
  bool OnAction(KEY_ACTION action, engine::Engine& engine);
  std::string KeyName(KEY_ACTION action) const;

  engine::FocusRing m_ring;
  std::map<SDL_Keycode, KEY_ACTION> m_actions;
  bool m_bShown = false;
  bool m_bHelp = false;
  bool m_bSettingsAsked = false;
};

}  // namespace desktop
