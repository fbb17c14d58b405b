/*
 * Draws the scene's interface, or a full-screen advert, through the frame painter. Draw turns each
 * widget's rectangle into screen pixels, finds what opaque sprites hide, lets the caller paint
 * beneath them in the gaps, then draws the widgets in list order only where they are still seen.
 * Pictures come from m_textures; texts are rendered once and kept in m_text, dated by the frame
 * that last used them. So m_nFrame must be set before any text is drawn, and the clearing of
 * unused text comes after the drawing.
 */
#include "engine/sdl/interface_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/keyboard_input.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/value_bar.h"

namespace engine::sdl {
namespace {

// Text that has not been drawn for this many frames gives its texture back.
constexpr std::uint64_t kTextKeepFrames = 120;
// Scales the colour and leaves the alpha alone: a white picture is tinted 140 of 255 in each
// channel.
constexpr float kDisabledShade = 0.55F;

// Clamped before the cast, because a float outside the range of Uint8 has no defined conversion.
// Fractions are cut, so 0.5 becomes 127.
SDL_Color Tint(glm::vec3 colour, float alpha) {
  const glm::vec3 c = glm::clamp(colour, 0.0F, 1.0F) * 255.0F;
  return {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
          static_cast<Uint8>(std::clamp(alpha, 0.0F, 1.0F) * 255.0F)};
}

// Rounds to the nearest pixel, halves away from zero: 10.5 gives 11. Target rounds place and size
// separately, so a picture keeps its pixel size wherever it stands.
int Pixel(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

// Where a picture over an area lands, at whole pixels.
SDL_Rect Target(const SDL_FRect& area) { return {Pixel(area.x), Pixel(area.y), Pixel(area.w), Pixel(area.h)}; }

// The whole pixels an area touches.
SDL_Rect Enclosing(const SDL_FRect& area) {
  // Rounds the edges outwards, not the size: x 10.6 with width 5 spans 10 to 16 and gives a width
  // of 6, where rounding the width alone would lose a column.
  const int x = static_cast<int>(std::floor(area.x));
  const int y = static_cast<int>(std::floor(area.y));
  return {x, y, static_cast<int>(std::ceil(area.x + area.w)) - x, static_cast<int>(std::ceil(area.y + area.h)) - y};
}

// The widest word of a text at a font's size, in pixels.
int WidestWord(TTF_Font& font, const std::string& text) {
  int widest = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // At the last word the search finds nothing and returns npos; the minimum turns that into the
    // text's end.
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    int width = 0;
    // Two separators in a row give an empty word, which is passed over, as is one the font fails
    // to measure.
    if (end > start && TTF_SizeUTF8(&font, text.substr(start, end - start).c_str(), &width, nullptr) == 0) {
      widest = std::max(widest, width);
    }
    start = end + 1;
  }
  return widest;
}

// The text with a line break wherever the next word would pass the width;
// its own breaks stay. Broken here once, the text's rim and its fill (drawn
// wider and narrower) keep the same lines.
std::string BreakLines(TTF_Font& font, const std::string& text, int width) {
  std::string broken;
  std::string line;
  std::size_t start = 0;
  // Runs once more when start equals the size. A line is written out only at a newline or the
  // text's end, so without that step a text ending in a space would lose its last line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + ' ' + word;
    int measured = 0;
    TTF_SizeUTF8(&font, longer.c_str(), &measured, nullptr);
    // If "red" fits the width and "red car" does not, "red" goes out with a break and "car" opens
    // the next line. A word too wide by itself stays whole, since an empty line is never broken. A
    // failed measurement leaves 0 and counts as fitting.
    if (!line.empty() && measured > width) {
      broken += line + '\n';
      line = word;
    } else {
      line = longer;
    }
    if (end == text.size() || text[end] == '\n') {
      broken += line;
      if (end < text.size()) broken += '\n';
      line.clear();
    }
    start = end + 1;
  }
  return broken;
}

bool HasPictureOnSameObject(const Button& button) {
  const auto* sprite = button.GetGameObject().GetComponent<Sprite>();
  return sprite != nullptr;
}

const UICamera* ActiveUICamera(const Scene& scene) {
  const UICamera* found = nullptr;
  scene.ForEach<UICamera>([&found](UICamera& camera) {
    // The first active camera visited wins; later ones are ignored.
    if (found == nullptr && camera.IsActiveAndEnabled()) found = &camera;
  });
  return found;
}

}  // namespace

// The text textures belong to this class. SDL_DestroyRenderer frees a renderer's textures itself,
// so this must run while the renderer still exists.
InterfaceRenderer::~InterfaceRenderer() {
  for (auto& entry : m_text) SDL_DestroyTexture(entry.second.texture);
}

// World y runs up and screen y down, so the screen's top left comes from min.x and max.y. Taking
// min.y there would give a negative height.
SDL_FRect InterfaceRenderer::ToScreen(const UICamera& camera, const Rect& rect) const {
  const glm::vec2 topLeft = camera.WorldToScreen({rect.min.x, rect.max.y, 0.0F});
  const glm::vec2 bottomRight = camera.WorldToScreen({rect.max.x, rect.min.y, 0.0F});
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void InterfaceRenderer::Draw(const Scene& scene, const KeyboardInput& keyboard, std::uint64_t nFrame,
                             SDL_Rect screen, const DrawBeneath& drawBeneath) {
  m_nFrame = nFrame;
  const UICamera* camera = ActiveUICamera(scene);
  // Without an active camera no widget can be placed, so the whole screen goes to what lies
  // beneath and the text cache is left as it is.
  if (camera == nullptr) {
    drawBeneath({screen});
    return;
  }
  const DrawList list = DrawList::Build(scene);
  const std::vector<engine::DrawItem>& items = list.Items();
  std::vector<SDL_FRect> areas;
  areas.reserve(items.size());
  // Kept in step with items: areas[i] belongs to items[i], here and in FindCovers.
  for (const engine::DrawItem& item : items) areas.push_back(ToScreen(*camera, item.rect));
  const Occlusion occlusion = FindCovers(*camera, items, areas, screen);
  // Order -1 lies below every item, as theirs start at 0, so covers from the whole list count
  // against what is drawn here.
  drawBeneath(occlusion.Visible(-1, screen));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::optional<SDL_Rect> clip =
        items[i].clip ? std::optional<SDL_Rect>(Enclosing(ToScreen(*camera, *items[i].clip))) : std::nullopt;
    DrawWhereSeen(occlusion, static_cast<int>(i), Enclosing(areas[i]), clip,
                  [&] { DrawWidget(items[i], areas[i], keyboard); });
  }
  // Comes after the widgets, so each text used in this frame is already dated and the painter's
  // commands do not lose their textures.
  ForgetUnusedText();
  m_textures->EndFrame();
}

// Collects the rectangles that surely hide what is below them. A sprite counts only when it is
// named, unfaded, full and unturned; other widgets never do.
Occlusion InterfaceRenderer::FindCovers(const UICamera& camera, const std::vector<engine::DrawItem>& items,
                                        const std::vector<SDL_FRect>& areas, SDL_Rect screen) {
  Occlusion occlusion(screen);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* sprite = dynamic_cast<const Sprite*>(items[i].widget);
    // A turned picture leaves corners of its area uncovered.
    if (sprite == nullptr || sprite->GetSpriteName().empty() || sprite->GetAlpha() < 1.0F ||
        sprite->GetFillAmount() < 1.0F || items[i].fRoll != 0.0F) {
      continue;
    }
    const SDL_Rect target = Target(areas[i]);
    const Textures::Entry& sized = m_textures->GetSized(sprite->GetSpriteName(), target.w, target.h);
    // The inset is measured in the resized picture's pixels. It matches the screen only when that
    // picture has exactly the target's size, so any other size is passed over.
    if (sized.opaqueInset < 0 || sized.width != target.w || sized.height != target.h) continue;
    const int inset = sized.opaqueInset;
    // A picture of 200 by 100 at (10, 20) with an inset of 8 covers 184 by 84 at (18, 28).
    SDL_Rect opaque{target.x + inset, target.y + inset, target.w - 2 * inset, target.h - 2 * inset};
    if (items[i].clip) {
      const SDL_Rect clip = Enclosing(ToScreen(camera, *items[i].clip));
      // A clipped picture hides only what shows of it; counting the rest would leave holes
      // beneath.
      if (SDL_IntersectRect(&opaque, &clip, &opaque) != SDL_TRUE) continue;
    }
    occlusion.Add(static_cast<int>(i), opaque);
  }
  return occlusion;
}

// Calls `draw` once for each part of the widget still in sight, so `draw` must give the same
// picture each time it runs. It leaves the renderer without a clip.
void InterfaceRenderer::DrawWhereSeen(const Occlusion& occlusion, int nOrder, const SDL_Rect& area,
                                      const std::optional<SDL_Rect>& clip, const std::function<void()>& draw) {
  // Rows scrolled out of their list, and anything off the screen, cost nothing.
  if (clip && SDL_HasIntersection(&area, &*clip) != SDL_TRUE) return;
  if (SDL_HasIntersection(&area, &occlusion.GetScreen()) != SDL_TRUE) return;
  const std::vector<SDL_Rect> parts = occlusion.Visible(nOrder, area);
  // A lone part equal to the screen cuts nothing off, so one drawing under the widget's own clip,
  // if it has one, is enough.
  if (parts.size() == 1 && SDL_RectEquals(&parts[0], &occlusion.GetScreen()) == SDL_TRUE) {
    if (clip) SDL_RenderSetClipRect(m_renderer, &*clip);
    draw();
    if (clip) SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  for (const SDL_Rect& part : parts) {
    SDL_Rect shown = part;
    if (clip && SDL_IntersectRect(&part, &*clip, &shown) != SDL_TRUE) continue;
    SDL_RenderSetClipRect(m_renderer, &shown);
    draw();
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

void InterfaceRenderer::DrawWidget(const engine::DrawItem& item, const SDL_FRect& area, const KeyboardInput& keyboard) {
  // A widget 4 units wide on 200 pixels gives 50 pixels a unit. The lower bound keeps a rectangle
  // of no width from dividing by zero.
  const float pixelsPerUnit = area.w / std::max(item.rect.max.x - item.rect.min.x, 0.001F);
  if (const auto* sprite = dynamic_cast<const Sprite*>(item.widget)) {
    DrawSprite(*sprite, area, item.fRoll);
  } else if (const auto* label = dynamic_cast<const Label*>(item.widget)) {
    DrawLabel(*label, area, pixelsPerUnit);
  } else if (const auto* button = dynamic_cast<const Button*>(item.widget)) {
    DrawButton(*button, area);
  } else if (const auto* bar = dynamic_cast<const ValueBar*>(item.widget)) {
    DrawValueBar(*bar, area);
  } else if (const auto* input = dynamic_cast<const TextInput*>(item.widget)) {
    DrawTextInput(*input, area, keyboard);
  }
}

void InterfaceRenderer::DrawSprite(const Sprite& sprite, const SDL_FRect& area, float fRoll) {
  if (sprite.GetSpriteName().empty()) return;
  // The picture of a button that takes no touches is shown dimmed.
  const auto* button = sprite.GetGameObject().GetComponent<Button>();
  const float dim = button != nullptr && !button->IsButtonEnabled() ? kDisabledShade : 1.0F;
  const SDL_Color tint = Tint(sprite.GetColour() * dim, sprite.GetAlpha());
  if (fRoll != 0.0F) {
    DrawTurned(sprite.GetSpriteName(), area, tint, fRoll);
    return;
  }
  DrawPicture(sprite.GetSpriteName(), area, tint, sprite.GetFillAmount());
}

// Turned about the area's centre; a turned picture is whole, never a fill.
void InterfaceRenderer::DrawTurned(const std::string& name, const SDL_FRect& area, SDL_Color tint, float fRoll) {
  const SDL_Rect whole = Target(area);
  const Textures::Entry& sized = m_textures->GetSized(name, whole.w, whole.h);
  if (sized.texture == nullptr) return;
  // The painter reads the texture's modulation during its call, so the tint has to be set first.
  // The next use of this shared texture sets its own.
  SDL_SetTextureColorMod(sized.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sized.texture, tint.a);
  // The screen's y runs down, so its angles run clockwise.
  m_painter->CopyTurned(sized.texture, whole, -static_cast<double>(fRoll));
}

void InterfaceRenderer::DrawPicture(const std::string& name, const SDL_FRect& area, SDL_Color tint, float fFill) {
  const Textures::Entry& entry = m_textures->Get(name);
  if (entry.texture == nullptr) return;
  if (fFill < 1.0F) {
    // The part a fill leaves empty shows as the picture's dark track.
    const SDL_Color track{static_cast<Uint8>(tint.r / 4), static_cast<Uint8>(tint.g / 4), static_cast<Uint8>(tint.b / 4),
                          static_cast<Uint8>(tint.a * 2 / 3)};
    // The track is drawn first and over the whole area, as this call leaves out the fill. A white
    // opaque tint gives a track of 63 in each channel at alpha 170.
    DrawPicture(name, area, track);
  }
  // An empty bar ends here, with its track already drawn.
  if (fFill <= 0.0F) return;
  // For an area 200 wide filled to a quarter: a picture of one colour becomes a rectangle 50 wide,
  // one with a border is resized to 50 with both ends intact, and any other is resized to 200 and
  // cut after 50.
  if (entry.solid) {
    FillSolid(*entry.solid, {area.x, area.y, area.w * fFill, area.h}, tint);
  } else if (entry.border > 0 && fFill < 1.0F) {
    // A bar that stretches by its middle keeps its rounded ends as it fills.
    DrawResized(name, {area.x, area.y, area.w * fFill, area.h}, tint, 1.0F);
  } else {
    DrawResized(name, area, tint, fFill);
  }
}

void InterfaceRenderer::DrawResized(const std::string& name, const SDL_FRect& area, SDL_Color tint, float fFill) {
  // At whole pixels, from the picture resized to the area; a fill cuts it
  // from the left, as a bar fills.
  const SDL_Rect whole = Target(area);
  const Textures::Entry& sized = m_textures->GetSized(name, whole.w, whole.h);
  if (sized.texture == nullptr) return;
  SDL_SetTextureColorMod(sized.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sized.texture, tint.a);
  // The quick way needs a full, unfaded picture with an opaque inside, at exactly the target's
  // size, because DrawOpaqueInside copies pixel for pixel.
  if (fFill >= 1.0F && tint.a == 255 && sized.opaqueInset >= 0 && sized.width == whole.w && sized.height == whole.h) {
    DrawOpaqueInside(sized, whole);
    return;
  }
  // The source is never narrower than one column, however small the fill. Source and target each
  // take the fill's share of their own width, as the resized picture may differ in size from the
  // area.
  const int shown = std::max(1, static_cast<int>(std::lround(static_cast<float>(sized.width) * fFill)));
  const SDL_Rect source{0, 0, shown, sized.height};
  const SDL_Rect target{whole.x, whole.y, static_cast<int>(std::lround(static_cast<float>(whole.w) * fFill)), whole.h};
  m_painter->Copy(sized.texture, &source, &target);
}

// Multiplies each channel of the colour by the tint, dividing by 255 so that a full tint changes
// nothing: 200 under a tint of 63 gives 49. Alpha sits in the top byte, then red, green and blue.
void InterfaceRenderer::FillSolid(std::uint32_t argb, const SDL_FRect& area, SDL_Color tint) {
  const auto channel = [argb](unsigned shift, Uint8 by) {
    return static_cast<Uint8>(((argb >> shift) & 0xFFU) * by / 255U);
  };
  const Uint8 alpha = channel(24U, tint.a);
  // An opaque result is written without blending, which gives the same pixels for less work.
  SDL_SetRenderDrawBlendMode(m_renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, channel(16U, tint.r), channel(8U, tint.g), channel(0U, tint.b), alpha);
  const SDL_Rect target = Target(area);
  m_painter->Fill(target);
  // Blending is put back for later shapes, such as the translucent backing in DrawText. The fill
  // above is already recorded with its own mode.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Copied, not blended, where the picture is opaque: the software renderer
// copies many times faster than it blends, and a panel is mostly inside.
void InterfaceRenderer::DrawOpaqueInside(const Textures::Entry& sized, const SDL_Rect& target) {
  const int inset = sized.opaqueInset;
  const int w = sized.width;
  const int h = sized.height;
  // A picture of 100 by 60 with an inset of 8 has an inside of 84 by 44, strips of 100 by 8 above
  // and below, and sides of 8 by 44. The corners belong to the strips alone, so no rim pixel is
  // blended twice.
  const SDL_Rect inside{inset, inset, w - 2 * inset, h - 2 * inset};
  // The rim: the full width above and below, the sides between.
  const SDL_Rect rim[4] = {{0, 0, w, inset}, {0, h - inset, w, inset}, {0, inset, inset, h - 2 * inset},
                           {w - inset, inset, inset, h - 2 * inset}};
  for (const SDL_Rect& piece : rim) {
    // An inset of nought makes all four rim pieces empty.
    if (piece.w <= 0 || piece.h <= 0) continue;
    const SDL_Rect at{target.x + piece.x, target.y + piece.y, piece.w, piece.h};
    m_painter->Copy(sized.texture, &piece, &at);
  }
  // Recorded with the next copy only. The texture is shared through m_textures, so blending has to
  // be restored, or a later faded or soft-edged copy would come out solid.
  SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_NONE);
  const SDL_Rect at{target.x + inset, target.y + inset, inside.w, inside.h};
  m_painter->Copy(sized.texture, &inside, &at);
  SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_BLEND);
}

void InterfaceRenderer::DrawButton(const Button& button, const SDL_FRect& area) {
  // High contrast rings every button in white, just outside what it shows.
  if (m_bHighContrast && button.IsButtonEnabled()) {
    SDL_SetRenderDrawColor(m_renderer, 255, 255, 255, 255);
    // Two outlines, 1 and 2 pixels out, make a ring two pixels thick: around 100 by 40 they
    // measure 102 by 42 and 104 by 44. They come before the check for a sprite, so buttons with
    // their own picture are ringed too.
    for (float grow = 1.0F; grow <= 2.0F; grow += 1.0F) {
      const SDL_FRect ring{area.x - grow, area.y - grow, area.w + 2.0F * grow, area.h + 2.0F * grow};
      m_painter->Outline(ring);
    }
  }
  // A button with a picture of its own is drawn by its sprite.
  if (HasPictureOnSameObject(button)) return;
  const std::string& name = button.GetGameObject().GetName();
  for (const auto& [prefix, picture] : m_skin.buttonPictures) {
    // True when the name starts with the prefix. The first match wins, so the order of
    // buttonPictures decides between overlapping prefixes.
    if (name.rfind(prefix, 0) == 0) {
      DrawPicture(picture, area, Tint(button.GetColour(), button.GetAlpha()));
      return;
    }
  }
  const std::string& plate = button.IsButtonEnabled() ? m_skin.button : m_skin.disabledButton;
  DrawPicture(plate, area, Tint(button.GetColour(), button.GetAlpha()));
}

void InterfaceRenderer::DrawValueBar(const ValueBar& bar, const SDL_FRect& area) {
  const SDL_Color tint = Tint(bar.GetColour(), bar.GetAlpha());
  DrawPicture(m_skin.valueBarTrack, area, tint);
  const SDL_FRect inner{area.x + 3.0F, area.y + 3.0F, area.w - 6.0F, area.h - 6.0F};
  // Below a full value DrawPicture also lays its own darkened track under the fill, inside the
  // frame drawn above.
  DrawPicture(m_skin.valueBarFill, inner, tint, bar.GetValue());
}

void InterfaceRenderer::DrawLabel(const Label& label, const SDL_FRect& area, float pixelsPerUnit) {
  if (label.GetText().empty()) return;
  // The font size is in the interface's units: size 12 at 2 pixels a unit gives 24 pixels, and
  // nothing goes below 6.
  const int pixelSize = std::max(6, static_cast<int>(std::lround(static_cast<float>(label.GetFontSize()) * pixelsPerUnit)));
  // The colour is part of the text cache's key. Settling it here lets the fitting below find the
  // same entries as DrawText, where a second TextColour changes nothing.
  const SDL_Color colour = TextColour(Tint(label.GetColour(), label.GetAlpha()));
  int size = static_cast<int>(std::lround(static_cast<float>(pixelSize) * m_fTextScale));
  // Larger text steps back towards the label's own size until it fits.
  const int wrap = std::max(1, static_cast<int>(area.w));
  for (const TextTexture* rendered = Text(label.GetText(), size, wrap, label.GetAlignment(), colour);
       size > pixelSize && rendered != nullptr &&
       (static_cast<float>(rendered->height) > area.h || static_cast<float>(rendered->width) > area.w);
       rendered = Text(label.GetText(), size, wrap, label.GetAlignment(), colour)) {
    // With a size of 24 scaled to 36, the steps are 36, 32, 28, 25 and then 24, where the loop
    // stops whether the text fits or not. Every size tried stays in the cache, so the next frame
    // only looks them up.
    size = std::max(pixelSize, size * 9 / 10);
  }
  DrawText(label.GetText(), size, area, label.GetAlignment(), colour, true);
}

void InterfaceRenderer::DrawTextInput(const TextInput& input, const SDL_FRect& area, const KeyboardInput& keyboard) {
  DrawPicture(m_skin.textField, area, Tint(input.GetColour(), input.GetAlpha()));
  const bool focused = keyboard.GetFocused() == &input;
  std::string shown = input.GetText();
  // Text still being composed follows what is already entered. The caret shows for 30 frames and
  // gives way to a space for the next 30.
  if (focused) shown += keyboard.GetComposition() + ((m_nFrame / 30) % 2 == 0 ? "|" : " ");
  const SDL_FRect inner{area.x + 12.0F, area.y, area.w - 24.0F, area.h};
  // A field 40 pixels high gets text of 22 pixels.
  const int pixelSize = std::max(6, static_cast<int>(std::lround(0.55F * area.h)));
  DrawText(shown, pixelSize, inner, TextAlignment::Left, {40, 52, 70, 255}, false);
}

// Keeps the text on one line and shrinks it by tenths until it fits: 24, 21, 18, 16 and so on. At
// 6 it stops and may run past the area.
void InterfaceRenderer::DrawCaption(const std::string& text, int pixelSize, const SDL_FRect& area, SDL_Color colour) {
  int size = pixelSize;
  for (const TextTexture* rendered = Text(text, size, 0, TextAlignment::Left, colour);
       rendered != nullptr && static_cast<float>(rendered->width) > area.w && size > 6;
       rendered = Text(text, size, 0, TextAlignment::Left, colour)) {
    size = std::max(6, size * 9 / 10);
  }
  DrawText(text, size, area, TextAlignment::Left, colour, false);
}

SDL_Color InterfaceRenderer::TextColour(SDL_Color colour) const {
  return m_bHighContrast ? SDL_Color{255, 255, 255, colour.a} : colour;
}

void InterfaceRenderer::DrawText(const std::string& text, int pixelSize, const SDL_FRect& area,
                                 TextAlignment alignment, SDL_Color given, bool bWrap) {
  const SDL_Color colour = TextColour(given);
  // Nought asks for no wrapping: only the text's own line breaks count and no word is fitted to
  // the width.
  const int wrap = bWrap ? std::max(1, static_cast<int>(area.w)) : 0;
  const TextTexture* rendered = Text(text, pixelSize, wrap, alignment, colour);
  if (rendered == nullptr || rendered->texture == nullptr) return;
  const auto width = static_cast<float>(rendered->width);
  const auto height = static_cast<float>(rendered->height);
  // Centred unless told otherwise: a text 120 wide in an area of 200 starts 40 in, or 80 in when
  // aligned right. The texture may be larger than the area and then hangs over.
  float x = area.x + 0.5F * (area.w - width);
  if (alignment == TextAlignment::Left) x = area.x;
  if (alignment == TextAlignment::Right) x = area.x + area.w - width;
  // Starts on a whole pixel and keeps the texture's own size, so each of its pixels lands on one
  // of the screen's.
  const SDL_FRect target{std::round(x), std::round(area.y + 0.5F * (area.h - height)), width, height};
  // The backing has an alpha of its own, so without this check a text faded out completely would
  // leave a dark box.
  if (m_bHighContrast && colour.a > 0) {
    const SDL_FRect backing{target.x - 4.0F, target.y - 1.0F, target.w + 8.0F, target.h + 2.0F};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 220);
    m_painter->Fill(backing);
  }
  // Alpha is set on the texture and is not part of the cache key, so a fading text reuses one
  // texture instead of rendering one for every step.
  SDL_SetTextureAlphaMod(rendered->texture, colour.a);
  m_painter->Copy(rendered->texture, nullptr, target);
}

// Returns the cached rendering, making it on first use and dating it with m_nFrame each time. Null
// means there was no font; an entry with a null texture means rendering failed. Callers must check
// for both.
const InterfaceRenderer::TextTexture* InterfaceRenderer::Text(const std::string& text, int pixelSize, int wrapWidth,
                                                              TextAlignment alignment, SDL_Color colour) {
  const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.r) << 16U) | (static_cast<std::uint32_t>(colour.g) << 8U) |
                            colour.b;
  // Width and alignment share one number, which stays unambiguous while the alignment's value is
  // below 4. The size in the key is the one asked for, not the fitted one.
  const TextProbe key{text, pixelSize, wrapWidth * 4 + static_cast<int>(alignment), rgb};
  if (auto it = m_text.find(key); it != m_text.end()) {
    it->second.nLastFrame = m_nFrame;
    return &it->second;
  }
  TTF_Font* font = m_fonts->For(text, pixelSize);
  if (font == nullptr) return nullptr;
  // Lines break between words only: a word wider than the line would be cut
  // through, so the text shrinks until its widest word fits. Kept under the
  // size asked for, the fitting is measured once.
  int fittedSize = pixelSize;
  if (wrapWidth > 0) {
    const int widest = WidestWord(*font, text);
    if (widest > wrapWidth) {
      // Size 40 with a widest word of 250 on a line of 200 gives 32. At the floor of 6 a word may
      // still be too wide; BreakLines then leaves it whole on its own line.
      fittedSize = std::max(6, pixelSize * wrapWidth / widest);
      font = m_fonts->For(text, fittedSize);
      if (font == nullptr) return nullptr;
    }
  }
  const std::string lines = wrapWidth > 0 ? BreakLines(*font, text, wrapWidth) : text;
  // A dark rim round light text keeps it legible over the moving track; dark
  // text (in a white field) has none, which would only smudge it.
  const bool light = colour.r + colour.g + colour.b > 3 * 128;
  // Gold at 255, 214, 90 sums to 559, above 384, and gets a rim; the text field's 40, 52, 70 sums
  // to 162 and gets none. The rim is a twelfth of the size, so 3 pixels at 36 and never under 1.
  const int outline = light ? std::max(1, fittedSize / 12) : 0;
  const SDL_Color rim{20, 28, 44, 255};
  const SDL_Color fill{colour.r, colour.g, colour.b, 255};
  // A wrap width of nought breaks at the text's own line breaks only.
  const auto render = [&](SDL_Color c) { return TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), c, 0); };
  // Wrapped lines line up as the label does.
  TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  // The outline is a setting of the font, which other texts of this size may share, so it goes
  // back to 0 after the rim; the fill also needs it at 0. `render` reads the font as it stands at
  // each call.
  TTF_SetFontOutline(font, outline);
  SDL_Surface* back = render(rim);
  TTF_SetFontOutline(font, 0);
  SDL_Surface* front = render(fill);
  TextTexture entry{nullptr, 0, 0, m_nFrame};
  if (back != nullptr && front != nullptr) {
    // The outlined letters reach `outline` pixels further on every side, so the fill is set in by
    // as much to sit in their middle.
    SDL_Rect at{outline, outline, front->w, front->h};
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(front, nullptr, back, &at);
    entry.texture = SDL_CreateTextureFromSurface(m_renderer, back);
    entry.width = back->w;
    entry.height = back->h;
    if (entry.texture != nullptr) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  // The texture has its own copy of the pixels, and freeing a null surface does nothing, so both
  // go whether or not rendering worked.
  SDL_FreeSurface(back);
  SDL_FreeSurface(front);
  // A failed rendering is stored too, with no texture and no size, so it is not tried again every
  // frame.
  return &m_text.emplace(TextKey(key), entry).first->second;
}

void InterfaceRenderer::ForgetUnusedText() {
  for (auto it = m_text.begin(); it != m_text.end();) {
    // A text last drawn in frame 100 is kept through frame 220 and dropped in 221. The numbers are
    // unsigned, so a frame count that ran backwards would wrap round and drop entries at once;
    // Draw and DrawAdvert share the cache and so need one count.
    if (m_nFrame - it->second.nLastFrame > kTextKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = m_text.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// The advert's layout is already in pixels with its minimum at the top left, so nothing is flipped
// as it is in ToScreen.
SDL_FRect Area(const Rect& rect) { return {rect.min.x, rect.min.y, rect.max.x - rect.min.x, rect.max.y - rect.min.y}; }

// Takes the margin off all four sides: 10 pixels turn 100 by 50 into 80 by 30.
SDL_FRect Inset(const SDL_FRect& area, float fPixels) {
  return {area.x + fPixels, area.y + fPixels, area.w - 2.0F * fPixels, area.h - 2.0F * fPixels};
}

// What the top right says: the seconds to wait while they run, then what
// waiting earned.
std::string CountdownText(const LocalAdvert& advert, const AdvertWords& words) {
  // A rewarded video counts down to its reward, other kinds to when they can be closed. The pieces
  // are joined without spaces, so the words must bring their own.
  const bool rewarded = advert.GetKind() == AdKind::e_RewardedVideo;
  if (advert.IsFinished()) return rewarded ? words.rewardEarned : "";
  return (rewarded ? words.rewardIn : words.closeIn) + std::to_string(advert.GetSecondsLeft()) + words.seconds;
}

}  // namespace

// Paints back to front, with later pictures and texts over earlier ones. Only the screen's size is
// used; everything is placed from the origin.
void InterfaceRenderer::DrawAdvert(const LocalAdvert& advert, const AdvertWords& words, std::uint64_t nFrame,
                                   SDL_Rect screen) {
  m_nFrame = nFrame;
  const AdvertSkin& skin = m_skin.advert;
  const AdvertLayout layout = LayOutAdvert({screen.w, screen.h});
  // Text sizes are shares of the screen's height: 0.022 of 1080 gives 24 pixels, while on a screen
  // 200 high the lower bound of 8 applies.
  const auto size = [&screen](float fShare) { return std::max(8, Pixel(fShare * static_cast<float>(screen.h))); };
  constexpr SDL_Color white{255, 255, 255, 255};
  constexpr SDL_Color gold{255, 214, 90, 255};
  FillSolid(skin.background, {0.0F, 0.0F, static_cast<float>(screen.w), static_cast<float>(screen.h)}, white);
  DrawText(words.tag, size(0.022F), Area(layout.tag), TextAlignment::Left, {170, 190, 220, 255}, false);
  DrawText(CountdownText(advert, words), size(0.026F), Area(layout.countdown), TextAlignment::Right, gold, false);
  DrawText(skin.title, size(0.042F), Area(layout.title), TextAlignment::Centre, gold, true);
  const SDL_FRect picture = Area(layout.picture);
  DrawPicture(skin.backdrop, picture, white);
  // A tenth of the width comes off every side, top and bottom included, so a backdrop of 400 by
  // 300 holds a picture of 320 by 220.
  DrawPicture(skin.picture, Inset(picture, 0.1F * picture.w), white);
  DrawText(words.line, size(0.03F), Area(layout.line), TextAlignment::Centre, white, true);
  const SDL_FRect bar = Area(layout.progress);
  DrawPicture(m_skin.valueBarTrack, bar, white);
  DrawPicture(m_skin.valueBarFill, Inset(bar, 3.0F), white, advert.GetProgress());
  // Where the close button will be, how to leave before it.
  if (advert.IsFinished()) {
    DrawPicture(m_skin.button, Area(layout.closeButton), white);
    DrawText(words.close, size(0.034F), Area(layout.closeButton), TextAlignment::Centre, white, false);
  } else {
    const bool rewarded = advert.GetKind() == AdKind::e_RewardedVideo;
    DrawText(rewarded ? words.skipsNoReward : words.skips, size(0.022F), Area(layout.closeButton),
             TextAlignment::Centre, {170, 190, 220, 255}, false);
  }
  // Ends the frame as Draw does; texts of the interface not drawn meanwhile grow old and are
  // dropped here too.
  ForgetUnusedText();
  m_textures->EndFrame();
}

}  // namespace engine::sdl
