#pragma once

#include <SDL.h>

namespace engine {
class Engine;
}  // namespace engine

namespace engine::sdl {

class SdlPlatform;

// What the window asked of the program beyond the game's own input.
enum class WindowRequest { None, Quit };

// Hands one SDL event to the engine as the engine's own events: mouse and
// touch as press, move and release at game-screen pixels (a touch's mouse
// echo is dropped, so one finger is one touch); the wheel; keys and text for
// the focused field; minimise and restore as pause, focus changes as focus;
// Esc closes the top panel, F11 toggles full screen. While an advert of our
// own shows, the pointer and Esc are its own.
WindowRequest Translate(const SDL_Event& event, SdlPlatform& platform, Engine& engine);

// While a text field has the focus, the input method (Korean among others)
// is on and placed at the field; otherwise it is off.
void FollowTextFocus(Engine& engine);

}  // namespace engine::sdl
