// The falling snow and the event decorations of a mode's scene.

#include "game/modes/mode_look.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/sprite.h"
#include "game/context/mode_rules.h"
#include "game/presentation/widget_builders.h"

namespace game {
namespace {

// Under every widget of the board; the 3D view is drawn before all of them.
constexpr int kSnowDepth = 1;
// Both arrays are indexed by layer number, so they need an entry for each of the two layers that
// the loops below visit.
constexpr float kLayerSpeeds[] = {70.0F, 38.0F};  // interface units per second
constexpr float kLayerShift[] = {0.0F, 180.0F};   // the slower layer sits aside

void BuildSnowfall(engine::GameObject& uiRoot) {
  engine::GameObject& snow = uiRoot.AddChild("objSnowfall");
  for (int layer = 0; layer < 2; ++layer) {
    engine::GameObject& tiles = snow.AddChild(IndexedName("objSnowLayer", static_cast<std::size_t>(layer)));
    for (int tile = 0; tile < Snowfall::kTilesPerLayer; ++tile) {
      // Tiles are stacked one tile height apart: 720, 0 and -720 for tiles 0, 1 and 2.
      const float y = Snowfall::kTileSize * (1.0F - static_cast<float>(tile));
      engine::Sprite& flakes =
          AddSprite(tiles, IndexedName("sprSnowfall", static_cast<std::size_t>(tile)), "ef_snowfall",
                    {kLayerShift[layer], y, 0.0F}, {Snowfall::kTileSize, Snowfall::kTileSize}, kSnowDepth);
      // The faster layer is also the more opaque one, which makes it look nearer.
      flakes.SetAlpha(layer == 0 ? 0.9F : 0.6F);
    }
  }
  // Snowfall finds the layers by name among its owner's children, so it belongs on their parent,
  // and the names here must match those in its Update.
  snow.AddComponent<Snowfall>();
}

void BuildChristmasDecoration(engine::GameObject& course) {
  engine::GameObject& deco = course.AddChild("Decoration");
  deco.AddComponent<engine::MeshRenderer>("deco_christmas");
  engine::GameObject& first = deco.AddChild("Lights_0");
  first.AddComponent<engine::MeshRenderer>("deco_christmas_lights_0");
  engine::GameObject& second = deco.AddChild("Lights_1");
  second.AddComponent<engine::MeshRenderer>("deco_christmas_lights_1");
  // The component sits on the parent because it switches the two sets on and off, and the parent
  // itself stays untouched by that.
  deco.AddComponent<BlinkingLights>(first, second);
}

}  // namespace

void BuildModeLook(engine::GameObject& course, engine::GameObject& uiRoot, const ModeLook& look) {
  if (look.eWeather == WEATHER::e_SNOWFALL) BuildSnowfall(uiRoot);
  if (look.eDecoration == DECORATION::e_CHRISTMAS) BuildChristmasDecoration(course);
}

// Each layer's tiles move together; one that has left the bottom of the
// screen comes back in above the top.
void Snowfall::Update() {
  const float fDeltaTime = GetEngine().GetDeltaTime();
  const float span = kTileSize * static_cast<float>(kTilesPerLayer);
  for (int layer = 0; layer < 2; ++layer) {
    engine::GameObject* tiles = GetGameObject().Find(IndexedName("objSnowLayer", static_cast<std::size_t>(layer)));
    if (tiles == nullptr) continue;
    for (int tile = 0; tile < kTilesPerLayer; ++tile) {
      engine::GameObject* sprite = tiles->Find(IndexedName("sprSnowfall", static_cast<std::size_t>(tile)));
      if (sprite == nullptr) continue;
      glm::vec3 position = sprite->GetLocalPosition();
      position.y -= kLayerSpeeds[layer] * fDeltaTime;
      // The wrap adds the full span of 2160 instead of setting a fixed height, so the overshoot is
      // kept and the tiles stay exactly 720 apart. A tile at -1441 is below the limit of -1440 and
      // goes to 719.
      if (position.y < kTileSize - span) position.y += span;
      sprite->SetLocalPosition(position);
    }
  }
}

// Matches the initial m_nShining of 0, so the first swap in Update turns to set 1.
void BlinkingLights::Start() {
  m_objSets[0]->SetActive(true);
  m_objSets[1]->SetActive(false);
}

void BlinkingLights::Update() {
  m_fTime += GetEngine().GetDeltaTime();
  if (m_fTime < kPeriod) return;
  // Time beyond the period is dropped, so a long frame causes one swap at most. With frames of
  // 0.25 seconds the swap comes at 0.75, not 0.6.
  m_fTime = 0.0F;
  m_nShining = 1 - m_nShining;
  m_objSets[m_nShining]->SetActive(true);
  m_objSets[1 - m_nShining]->SetActive(false);
}

}  // namespace game
