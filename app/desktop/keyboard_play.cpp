/*
 * Lets the game be played from the keyboard. Key presses come in through OnKey, which handles the
 * fixed keys itself and looks the others up in m_actions, the map from key to action that the
 * constructor fills from the player's bindings. Movement, presses and carrying are passed to
 * m_ring, which holds the focus. Help and settings are only flags here: the owner reads them each
 * frame or after a key, and shows the cards itself.
 */
#include "app/desktop/keyboard_play.h"

#include <array>
#include <utility>

#include "engine/engine.h"
#include "engine/ui/keyboard_input.h"
#include "game/data/data_manager.h"

namespace desktop {
namespace {

// The member pointer picks the same binding out of any KeyBindings, so the constructor can read
// the player's key and the default through one entry. The setting's name goes into warnings, and
// the text ID labels the key in the help.
struct ActionKey {
  KEY_ACTION eAction;
  std::string KeyBindings::* key;
  const char* setting;
  int nTextID;
};

// The order counts twice: the help lists the actions this way, and when two share a key the
// earlier one gets it. Keep the size in step with the rows, since a missing row would leave a null
// member pointer for the constructor to follow.
constexpr std::array<ActionKey, 7> kActionKeys{{
    {KEY_ACTION::e_QUICK_BUY, &KeyBindings::quickBuy, "key_quick_buy", 5015},
    {KEY_ACTION::e_STORE, &KeyBindings::store, "key_store", 5016},
    {KEY_ACTION::e_RANK, &KeyBindings::rank, "key_rank", 5017},
    {KEY_ACTION::e_CAMERA, &KeyBindings::camera, "key_camera", 5018},
    {KEY_ACTION::e_CARRY, &KeyBindings::carry, "key_carry", 5013},
    {KEY_ACTION::e_HELP, &KeyBindings::help, "key_help", 5019},
    {KEY_ACTION::e_SETTINGS, &KeyBindings::settings, "key_settings", 5020},
}};

// The buttons the shortcuts tap, by object name.
const char* ButtonOf(KEY_ACTION action) {
  switch (action) {
    case KEY_ACTION::e_QUICK_BUY:
      return "btnQuickBuyCar";
    case KEY_ACTION::e_STORE:
      return "btnStoreOpen";
    case KEY_ACTION::e_RANK:
      return "btnRank";
    case KEY_ACTION::e_CAMERA:
      return "btnCamera";
    default:
      // Carrying, help and settings have no button; OnAction deals with them before it asks for a
      // name. A new action that taps a button needs a case here.
      return nullptr;
  }
}

// Keys whose meaning is fixed: they cannot be given to an action.
bool IsFixedKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_TAB:
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    // OnKey has no case for Backspace or F11, and neither can be bound, so it returns false and
    // the event passes on.
    case SDLK_F11:
      return true;
    default:
      return false;
  }
}

constexpr int kKeysTitleText = 5010;
constexpr int kMoveText = 5011;
constexpr int kPressText = 5012;
constexpr int kBackText = 5014;
constexpr int kFullScreenText = 5021;
constexpr int kRemapText = 5022;

}  // namespace

KeyboardPlay::KeyboardPlay(const KeyBindings& keys, std::vector<std::string>& warnings) {
  const KeyBindings defaults;
  for (const ActionKey& each : kActionKeys) {
    SDL_Keycode key = SDL_GetKeyFromName((keys.*each.key).c_str());
    // Refuses a name SDL does not know, a fixed key and a key already taken. If quick buy and
    // store both ask for B, quick buy has it and store gets the warning.
    if (key == SDLK_UNKNOWN || IsFixedKey(key) || m_actions.contains(key)) {
      warnings.push_back(std::string(each.setting) + ": \"" + keys.*each.key + "\" cannot be used; keeping " +
                         defaults.*each.key);
      key = SDL_GetKeyFromName((defaults.*each.key).c_str());
    }
    m_actions.emplace(key, each.eAction);
  }
}

bool KeyboardPlay::OnKey(const SDL_KeyboardEvent& key, engine::Engine& engine) {
  // While a text field has the focus, letters and arrows belong to the typing, so nothing is taken
  // here.
  if (engine.GetKeyboard().GetFocused() != nullptr || engine.GetActiveScene() == nullptr) return false;
  const bool bShift = (key.keysym.mod & KMOD_SHIFT) != 0;
  engine::Scene& scene = *engine.GetActiveScene();
  // Even a key with no action brings the ring into view.
  m_bShown = true;
  switch (key.keysym.sym) {
    case SDLK_TAB:
      m_ring.Step(scene, bShift ? -1 : 1);
      return true;
    case SDLK_UP:
      m_ring.Move(engine, {0.0F, -1.0F});
      return true;
    case SDLK_DOWN:
      m_ring.Move(engine, {0.0F, 1.0F});
      return true;
    case SDLK_LEFT:
      m_ring.Move(engine, {-1.0F, 0.0F});
      return true;
    case SDLK_RIGHT:
      m_ring.Move(engine, {1.0F, 0.0F});
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // With nothing focused, Enter is left for others to handle.
      if (!m_ring.GetFocused(scene)) return false;
      m_ring.PressFocused(engine);
      return true;
    case SDLK_ESCAPE:
      // Escape undoes one thing at a time: an open help card first, and a carry only on the next
      // press.
      if (m_bHelp) {
        m_bHelp = false;
        return true;
      }
      return m_ring.CancelCarry(engine);
    default:
      break;
  }
  const auto found = m_actions.find(key.keysym.sym);
  // Repeats are refused only for the bound actions, so a held arrow keeps moving the focus while a
  // held shortcut fires once.
  if (found == m_actions.end() || key.repeat != 0) return false;
  return OnAction(found->second, engine);
}

bool KeyboardPlay::OnAction(KEY_ACTION action, engine::Engine& engine) {
  switch (action) {
    case KEY_ACTION::e_CARRY:
      m_ring.PickUpOrPutDown(engine);
      return true;
    case KEY_ACTION::e_HELP:
      m_bHelp = !m_bHelp;
      return true;
    case KEY_ACTION::e_SETTINGS:
      // The panel is not within reach here; the request waits until TakeSettingsRequest collects
      // it.
      m_bSettingsAsked = true;
      return true;
    default:
      return m_ring.Tap(engine, ButtonOf(action));
  }
}

std::optional<SDL_Rect> KeyboardPlay::GetRing(engine::Engine& engine) const {
  if (!m_bShown || engine.GetActiveScene() == nullptr) return std::nullopt;
  const auto target = m_ring.GetFocused(*engine.GetActiveScene());
  if (!target) return std::nullopt;
  // Both corners drop their fractions before the size is taken: from 10.7 to 50.2 gives a left
  // edge of 10 and a width of 40.
  const glm::ivec2 min(target->pixelMin);
  const glm::ivec2 max(target->pixelMax);
  return SDL_Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

std::string KeyboardPlay::KeyName(KEY_ACTION action) const {
  // The map runs from key to action, so the way back is a search through it; "?" stands for an
  // action without a key.
  for (const auto& [key, each] : m_actions) {
    if (each == action) return SDL_GetKeyName(key);
  }
  return "?";
}

std::vector<std::string> KeyboardPlay::HelpLines(const game::DataManager& registry) const {
  std::vector<std::string> lines{
      registry.GetText(kKeysTitleText),
      "Tab, \u2190 \u2191 \u2192 \u2193   " + registry.GetText(kMoveText),
      "Enter   " + registry.GetText(kPressText),
  };
  // Names come from the bindings in force, so a remapped key shows as the player set it.
  for (const ActionKey& each : kActionKeys) lines.push_back(KeyName(each.eAction) + "   " + registry.GetText(each.nTextID));
  lines.push_back("Esc   " + registry.GetText(kBackText));
  lines.push_back("F11   " + registry.GetText(kFullScreenText));
  lines.push_back(registry.GetText(kRemapText));
  return lines;
}

bool KeyboardPlay::TakeSettingsRequest() {
  // Reads and clears the flag in one step, so one press opens the panel once.
  return std::exchange(m_bSettingsAsked, false);
}

}  // namespace desktop
