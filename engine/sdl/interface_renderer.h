#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ads/local_advert.h"
#include "engine/sdl/overlay.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/occlusion.h"
#include "engine/sdl/textures.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"

namespace engine {
class KeyboardInput;
class Scene;
class Sprite;
class TextInput;
class UICamera;
class ValueBar;
}  // namespace engine

namespace engine::sdl {

// What an advert of our own shows: its words and the catalogue's pictures.
struct AdvertSkin {
  std::string title;
  std::string picture;
  std::string backdrop = "popup_bg";
  std::uint32_t background = 0xFF101A2E;  // ARGB, the whole screen
};

// How widgets that carry no picture of their own look: a button is drawn with
// the picture of the first name prefix it matches, else the plain plate (or
// its disabled twin). A new panel needs no drawing code: its widgets are drawn
// from these rules and their own state.
struct InterfaceSkin {
  std::vector<std::pair<std::string, std::string>> buttonPictures;  // name prefix, picture
  std::string button = "button";
  std::string disabledButton = "button_disabled";
  std::string valueBarTrack = "popup_plate";
  std::string valueBarFill = "ui_value_bar";
  std::string textField = "ui_text_field";
  AdvertSkin advert;
};

// Paints a scene's interface draw list through its interface camera: every
// widget kind with its state, in the list's order, clipped where the list
// says.
class InterfaceRenderer {
 public:
  InterfaceRenderer(SDL_Renderer& renderer, FramePainter& painter, Textures& textures, FontSet& fonts, InterfaceSkin skin)
      : m_renderer(&renderer), m_painter(&painter), m_textures(&textures), m_fonts(&fonts), m_skin(std::move(skin)) {}
  ~InterfaceRenderer();
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  // Paints what lies under the interface (the 3D view) in the parts of the
  // screen that show.
  using DrawBeneath = std::function<void(const std::vector<SDL_Rect>& parts)>;

  // The interface over `screen` (the viewport's pixels), after what lies
  // beneath it.
  void Draw(const Scene& scene, const KeyboardInput& keyboard, std::uint64_t nFrame, SDL_Rect screen,
            const DrawBeneath& drawBeneath);
  // An advert of our own over the whole of `screen`, in place of the game.
  void DrawAdvert(const LocalAdvert& advert, const AdvertWords& words, std::uint64_t nFrame, SDL_Rect screen);
  // One line of text, left-aligned and shrunk to the area's width if it is
  // wider, for what is drawn outside any scene (the desktop's overlay).
  void DrawCaption(const std::string& text, int pixelSize, const SDL_FRect& area, SDL_Color colour);
  // The player's text size (1 to 2: labels grow, then shrink back as far as
  // needed to fit their box, never below their own size) and the
  // high-contrast look (white text on a dark backing, buttons outlined).
  void SetLook(float fTextScale, bool bHighContrast) {
    m_fTextScale = fTextScale;
    m_bHighContrast = bHighContrast;
  }

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t nLastFrame = 0;
  };
  using TextKey = std::tuple<std::string, int, int, std::uint32_t>;  // text, size, wrap and alignment, colour
  // A key to look one up by, without a copy of the text each frame.
  using TextProbe = std::tuple<std::string_view, int, int, std::uint32_t>;

  SDL_FRect ToScreen(const UICamera& camera, const Rect& rect) const;
  Occlusion FindCovers(const UICamera& camera, const std::vector<DrawItem>& items, const std::vector<SDL_FRect>& areas,
                       SDL_Rect screen);
  // Runs `draw` clipped to each part of the area that nothing later hides.
  void DrawWhereSeen(const Occlusion& occlusion, int nOrder, const SDL_Rect& area, const std::optional<SDL_Rect>& clip,
                     const std::function<void()>& draw);
  void DrawWidget(const DrawItem& item, const SDL_FRect& area, const KeyboardInput& keyboard);
  void DrawSprite(const Sprite& sprite, const SDL_FRect& area, float fRoll);
  void DrawTurned(const std::string& name, const SDL_FRect& area, SDL_Color tint, float fRoll);
  void DrawPicture(const std::string& name, const SDL_FRect& area, SDL_Color tint, float fFill = 1.0F);
  void DrawResized(const std::string& name, const SDL_FRect& area, SDL_Color tint, float fFill);
  void FillSolid(std::uint32_t argb, const SDL_FRect& area, SDL_Color tint);
  void DrawOpaqueInside(const Textures::Entry& sized, const SDL_Rect& target);
  void DrawButton(const Button& button, const SDL_FRect& area);
  void DrawLabel(const Label& label, const SDL_FRect& area, float pixelsPerUnit);
  void DrawValueBar(const ValueBar& bar, const SDL_FRect& area);
  void DrawTextInput(const TextInput& input, const SDL_FRect& area, const KeyboardInput& keyboard);
  void DrawText(const std::string& text, int pixelSize, const SDL_FRect& area, TextAlignment alignment, SDL_Color colour,
                bool bWrap);
  const TextTexture* Text(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment,
                          SDL_Color colour);
  void ForgetUnusedText();
  SDL_Color TextColour(SDL_Color colour) const;

  SDL_Renderer* m_renderer;
  FramePainter* m_painter;
  Textures* m_textures;
  FontSet* m_fonts;
  InterfaceSkin m_skin;
  std::map<TextKey, TextTexture, std::less<>> m_text;
  std::uint64_t m_nFrame = 0;
  float m_fTextScale = 1.0F;
  bool m_bHighContrast = false;
};

}  // namespace engine::sdl
