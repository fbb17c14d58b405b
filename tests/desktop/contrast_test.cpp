// Every text the interface draws stands out from what it is drawn on by at
// least 4.5:1, the contrast of readable body text: walked panel by panel on
// the draw list, with the backdrop taken from the pictures the renderer
// paints beneath each label (a text's own dark rim is not counted).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "app/desktop/art/game_catalogue.h"
#include "app/desktop/interface_skin.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_input.h"
#include "engine/ui/value_bar.h"
#include "tests/desktop/panel_walk.h"

namespace game {
namespace {

const engine::AssetCatalogue& Catalogue() {
  static const engine::AssetCatalogue catalogue = art::BuildGameCatalogue();
  return catalogue;
}

// A colour with its coverage, 0..1 each.
struct Paint {
  glm::vec3 rgb{0.0F};
  float alpha = 0.0F;
};

float Channel(float c) { return c <= 0.04045F ? c / 12.92F : std::pow((c + 0.055F) / 1.055F, 2.4F); }
float Luminance(glm::vec3 rgb) {
  return 0.2126F * Channel(rgb.r) + 0.7152F * Channel(rgb.g) + 0.0722F * Channel(rgb.b);
}
float Contrast(glm::vec3 a, glm::vec3 b) {
  const float la = Luminance(a);
  const float lb = Luminance(b);
  return (std::max(la, lb) + 0.05F) / (std::min(la, lb) + 0.05F);
}

// The mean paint of the part `area` of a picture stretched over `rect`; a
// picture with a border keeps its border and stretches its middle.
Paint MeanOf(const engine::Picture& picture, const engine::Rect& rect, const engine::Rect& area) {
  const glm::vec2 size = rect.max - rect.min;
  const auto column = [&](float x) {
    const float u = (x - rect.min.x) / size.x;
    if (picture.border == 0) return u * static_cast<float>(picture.width);
    const auto border = static_cast<float>(picture.border);
    const float fromEdge = std::min(x - rect.min.x, rect.max.x - x);
    if (fromEdge < border) return x - rect.min.x < border ? x - rect.min.x : static_cast<float>(picture.width) - fromEdge;
    return border + u * (static_cast<float>(picture.width) - 2.0F * border);
  };
  const auto row = [&](float y) {  // pictures go top down, the interface bottom up
    const float v = (rect.max.y - y) / size.y;
    if (picture.border == 0) return v * static_cast<float>(picture.height);
    const auto border = static_cast<float>(picture.border);
    const float fromEdge = std::min(rect.max.y - y, y - rect.min.y);
    if (fromEdge < border) return rect.max.y - y < border ? rect.max.y - y : static_cast<float>(picture.height) - fromEdge;
    return border + v * (static_cast<float>(picture.height) - 2.0F * border);
  };
  Paint sum;
  int samples = 0;
  constexpr int kSteps = 8;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const float x = area.min.x + (area.max.x - area.min.x) * (static_cast<float>(i) + 0.5F) / kSteps;
      const float y = area.min.y + (area.max.y - area.min.y) * (static_cast<float>(j) + 0.5F) / kSteps;
      if (!rect.Contains({x, y})) continue;
      const int px = std::clamp(static_cast<int>(column(x)), 0, picture.width - 1);
      const int py = std::clamp(static_cast<int>(row(y)), 0, picture.height - 1);
      const std::uint32_t argb = picture.pixels[static_cast<std::size_t>(py * picture.width + px)];
      const float a = static_cast<float>(argb >> 24U) / 255.0F;
      sum.rgb += a * glm::vec3(static_cast<float>((argb >> 16U) & 0xFFU), static_cast<float>((argb >> 8U) & 0xFFU),
                               static_cast<float>(argb & 0xFFU)) / 255.0F;
      sum.alpha += a;
      ++samples;
    }
  }
  if (samples == 0 || sum.alpha <= 0.0F) return {};
  return {sum.rgb / sum.alpha, sum.alpha / static_cast<float>(samples)};
}

// What a widget paints over `area`: its picture tinted by its colour and
// opacity; nothing for a label or a widget without a picture.
std::optional<Paint> PaintOf(const engine::DrawItem& item, const engine::Rect& area) {
  static const engine::sdl::InterfaceSkin skin = desktop::GameInterfaceSkin();
  const engine::Widget& widget = *item.widget;
  std::string picture;
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&widget)) {
    picture = sprite->GetSpriteName();
  } else if (const auto* button = dynamic_cast<const engine::Button*>(&widget)) {
    if (button->GetGameObject().GetComponent<engine::Sprite>() != nullptr) return std::nullopt;
    picture = button->IsButtonEnabled() ? skin.button : skin.disabledButton;
    for (const auto& [prefix, named] : skin.buttonPictures) {
      if (button->GetGameObject().GetName().rfind(prefix, 0) == 0) picture = named;
    }
  } else if (dynamic_cast<const engine::ValueBar*>(&widget) != nullptr) {
    picture = skin.valueBarTrack;
  } else if (dynamic_cast<const engine::TextInput*>(&widget) != nullptr) {
    picture = skin.textField;
  }
  const auto found = Catalogue().pictures.find(picture);
  if (found == Catalogue().pictures.end()) return std::nullopt;
  Paint paint = MeanOf(found->second, item.rect, area);
  // Past a sprite's fill the renderer shows the picture's dark track.
  const auto* sprite = dynamic_cast<const engine::Sprite*>(&widget);
  const float filledTo = item.rect.min.x + (item.rect.max.x - item.rect.min.x) * (sprite ? sprite->GetFillAmount() : 1.0F);
  if (area.Centre().x > filledTo) paint = {paint.rgb / 4.0F, paint.alpha * 2.0F / 3.0F};
  paint.rgb *= widget.GetColour();
  paint.alpha *= widget.GetAlpha();
  if (paint.alpha <= 0.02F) return std::nullopt;
  return paint;
}

// The text's contrast with what lies under it, layer over layer down to the
// 3D view; where the view shows through, its colours are not known, so the
// worse of a black and a white scene counts.
float ContrastAt(const engine::DrawList& list, std::size_t nLabel) {
  const engine::DrawItem& text = list.Items()[nLabel];
  const glm::vec3 ink = text.widget->GetColour();
  const glm::vec2 centre = text.rect.Centre();
  // Under the middle half of the text, where its letters are.
  const glm::vec2 half = 0.25F * (text.rect.max - text.rect.min);
  const engine::Rect area{centre - half, centre + half};
  glm::vec3 overBlack(0.0F);
  glm::vec3 overWhite(1.0F);
  float through = 1.0F;  // how much of the 3D view still shows
  std::vector<Paint> layers;
  for (std::size_t i = nLabel; i-- > 0 && through > 0.01F;) {
    const engine::DrawItem& item = list.Items()[i];
    if (!item.Shows(centre)) continue;
    const auto paint = PaintOf(item, area);
    if (!paint) continue;
    layers.push_back(*paint);
    through *= 1.0F - paint->alpha;
  }
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    overBlack = glm::mix(overBlack, it->rgb, it->alpha);
    overWhite = glm::mix(overWhite, it->rgb, it->alpha);
  }
  return std::min(Contrast(ink, overBlack), Contrast(ink, overWhite));
}

class ContrastTest : public PanelWalk, public testing::WithParamInterface<SystemLanguage> {};

TEST_P(ContrastTest, EveryTextStandsOutFromItsBackdrop) {
  std::map<std::string, std::string> faint;  // the label, its text and contrast, to where it was first seen
  Walk(GetParam(), [&](const std::string& stop, const engine::DrawList& list) {
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
      const auto* label = dynamic_cast<const engine::Label*>(list.Items()[i].widget);
      // A row scrolled out of its list's window is not drawn.
      if (label == nullptr || label->GetText().empty() || !list.Items()[i].Shows(list.Items()[i].rect.Centre())) continue;
      const float contrast = ContrastAt(list, i);
      if (contrast >= 4.5F) continue;
      char ratio[16];
      std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(contrast));
      faint.emplace(label->GetGameObject().GetName() + " \"" + label->GetText() + "\" " + ratio + ":1", stop);
    }
  });
  EXPECT_THAT(faint, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ContrastTest, testing::Values(SystemLanguage::English, SystemLanguage::Korean),
                         [](const auto& language) {
                           return language.param == SystemLanguage::Korean ? "Korean" : "English";
                         });

}  // namespace
}  // namespace game
