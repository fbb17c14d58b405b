#include "game/presentation/timed_effect.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/sprite.h"

namespace game {

// A hidden effect is not updated, so its clock starts from nothing when it
// is shown again.
void TimedEffect::Update() {
  m_fTime += GetEngine().GetDeltaTime();
  if (m_fTime <= m_fLife) return;
  m_fTime = 0.0F;
  GetGameObject().SetActive(false);
}

void BuildTimedEffect(engine::GameObject& root, const std::string& picture, glm::vec2 size, int depth, float fLife) {
  auto& sprite = root.AddComponent<engine::Sprite>();
  sprite.SetSpriteName(picture);
  sprite.SetSize(size);
  sprite.SetDepth(depth);
  root.AddComponent<TimedEffect>(fLife);
}

}  // namespace game
