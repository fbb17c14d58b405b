/*
 * Turns SDL events into the engine's presses, moves, keys and text, and ties SDL's text input to
 * the focused field. Translate handles one event at a time: it first asks whether an advert is
 * showing and, if so, hands the event to a narrower set of rules. Pointer positions from either
 * path go through the platform's ToScreen, so the engine and the adverts receive game pixels, not
 * window pixels. Only SDL_QUIT yields a request other than None; the other effects are made by
 * calls on the engine, the platform or the adverts.
 */
#include "engine/sdl/sdl_events.h"

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_camera.h"

namespace engine::sdl {
namespace {

// SDL gives a finger's place as a fraction of the window, so it is scaled to window pixels first:
// 0.25 across a window 800 wide is 200.
glm::vec2 FingerPixel(SdlPlatform& platform, const SDL_TouchFingerEvent& finger) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(&platform.Window(), &width, &height);
  return platform.ToScreen({finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)});
}

// A mouse position, in window pixels, as a screen pixel of the game.
glm::vec2 MousePixel(SdlPlatform& platform, int nX, int nY) {
  return platform.ToScreen({static_cast<float>(nX), static_cast<float>(nY)});
}

WindowRequest TranslateWindow(const SDL_WindowEvent& window, SdlPlatform& platform, Engine& engine) {
  switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      engine.PostPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      engine.PostPause(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine.PostFocus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.PostFocus(true);
      break;
    // SDL sends this for a size change made by the program as well as by the user, so the layout
    // follows both.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      platform.Relayout();
      break;
    default:
      break;
  }
  return WindowRequest::None;
}

WindowRequest TranslateKey(const SDL_KeyboardEvent& key, SdlPlatform& platform, Engine& engine) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      engine.PostKey(Key::Escape);
      break;
    case SDLK_BACKSPACE:
      engine.PostKey(Key::Backspace);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      engine.PostKey(Key::Enter);
      break;
    case SDLK_F11:
      // A held key sends repeats, which would flip the window back and forth. The keys above let
      // repeats through, so holding Backspace posts it again and again.
      if (key.repeat == 0) platform.ToggleFullScreen();
      break;
    default:
      break;
  }
  return WindowRequest::None;
}

// While an advert covers the screen it takes the pointer and the keys: a
// press may hit its close button, Esc closes it, and nothing reaches the
// game beneath but the window's own events and the lift of a touch begun
// before the advert opened, so that no button stays held.
WindowRequest TranslateUnderAdvert(const SDL_Event& event, SdlPlatform& platform, Engine& engine) {
  LocalAdvertising& adverts = platform.Adverts();
  const ScreenSize screen = platform.GetDevice().GetScreenSize();
  switch (event.type) {
    case SDL_QUIT:
      return WindowRequest::Quit;
    case SDL_WINDOWEVENT:
      return TranslateWindow(event.window, platform, engine);
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches, marked with this id. The finger events already
      // cover those, so taking both would press twice for one touch.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        adverts.PressAt(screen, MousePixel(platform, event.button.x, event.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      adverts.PressAt(screen, FingerPixel(platform, event.tfinger));
      break;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
      engine.PostRelease();
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE) {
        adverts.CloseShowing();
      } else if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        platform.ToggleFullScreen();
      }
      break;
    default:
      break;
  }
  return WindowRequest::None;
}

}  // namespace

WindowRequest Translate(const SDL_Event& event, SdlPlatform& platform, Engine& engine) {
  // Asked afresh for each event: once a press has closed the advert, the lift that follows already
  // takes the ordinary path below.
  if (platform.Adverts().GetShowing() != nullptr) return TranslateUnderAdvert(event, platform, engine);
  switch (event.type) {
    case SDL_QUIT:
      return WindowRequest::Quit;
    case SDL_WINDOWEVENT:
      return TranslateWindow(event.window, platform, engine);
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        engine.PostPress(MousePixel(platform, event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        engine.PostMove(MousePixel(platform, event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        // PostRelease carries no position, so the pointer is first moved to where the button came
        // up. The lift of a finger below does the same.
        engine.PostMove(MousePixel(platform, event.button.x, event.button.y));
        engine.PostRelease();
      }
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0;
      int y = 0;
      // The wheel's place is taken from the pointer, in window pixels, and converted like any
      // other; preciseY keeps the fractions that smooth scrolling reports.
      SDL_GetMouseState(&x, &y);
      // As the system reports it, natural scrolling included, so that the
      // lists follow the wheel as every other window does.
      engine.PostWheel(platform.ToScreen({static_cast<float>(x), static_cast<float>(y)}), event.wheel.preciseY);
      break;
    }
    case SDL_FINGERDOWN:
      engine.PostPress(FingerPixel(platform, event.tfinger));
      break;
    case SDL_FINGERMOTION:
      engine.PostMove(FingerPixel(platform, event.tfinger));
      break;
    case SDL_FINGERUP:
      engine.PostMove(FingerPixel(platform, event.tfinger));
      engine.PostRelease();
      break;
    case SDL_KEYDOWN:
      return TranslateKey(event.key, platform, engine);
    // Typed characters arrive here, after the keyboard layout and input method have done their
    // work, which is why TranslateKey posts only control keys. SDL_TEXTEDITING carries text still
    // being composed, so it goes to the engine by a separate call.
    case SDL_TEXTINPUT:
      engine.PostText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      engine.PostComposition(event.edit.text);
      break;
    default:
      break;
  }
  return WindowRequest::None;
}

// Compares the focus with SDL's own state, so it can be called repeatedly and starts or stops text
// input only when the two disagree.
void FollowTextFocus(Engine& engine) {
  const TextInput* focused = engine.GetKeyboard().GetFocused();
  const bool active = SDL_IsTextInputActive() == SDL_TRUE;
  if (focused == nullptr) {
    if (active) SDL_StopTextInput();
    return;
  }
  if (active) return;
  SDL_StartTextInput();
  // The input method's window opens under the field.
  const Rect rect = focused->WorldRect();
  focused->GetScene().ForEach<UICamera>([&rect](UICamera& camera) {
    // World y grows upwards and screen y downwards, so the field's top left is min.x with max.y.
    // Corners at (100, 300) and (500, 340) on the screen give an area 400 wide and 40 high;
    // swapping the y values would make the height negative.
    const glm::vec2 topLeft = camera.WorldToScreen({rect.min.x, rect.max.y, 0.0F});
    const glm::vec2 bottomRight = camera.WorldToScreen({rect.max.x, rect.min.y, 0.0F});
    SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(bottomRight.x - topLeft.x),
                  static_cast<int>(bottomRight.y - topLeft.y)};
    SDL_SetTextInputRect(&area);
  });
}

}  // namespace engine::sdl
