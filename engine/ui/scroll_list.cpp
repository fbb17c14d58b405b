/*
 * Scrolls by moving a child object named Content, which is created the first time it is asked for.
 */
#include "engine/ui/scroll_list.h"

#include "engine/scene/game_object.h"

namespace engine {

GameObject& ScrollList::GetContent() {
  GameObject& owner = GetGameObject();
  if (GameObject* content = owner.Find("Content")) return *content;
  return owner.AddChild("Content");
}

void ScrollList::SetScroll(float fScroll) {
  m_fScroll = fScroll < 0.0F ? 0.0F : fScroll;
  GameObject& content = GetContent();
  glm::vec3 position = content.GetLocalPosition();
  // Y points up, so a larger scroll lifts the content and brings lower rows into view.
  position.y = m_fScroll;
  content.SetLocalPosition(position);
}

}  // namespace engine
