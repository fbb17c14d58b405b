#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <limits>

#include "engine/scene/game_object.h"

namespace engine {

GameObject& ScrollList::GetContent() {
  GameObject& owner = GetGameObject();
  if (GameObject* content = owner.Find("Content")) return *content;
  return owner.AddChild("Content");
}

namespace {

// The lowest edge of the widgets under `object`, in interface units.
void FindLowest(const GameObject& object, float& lowest) {
  for (const auto& child : object.GetChildren()) {
    if (!child->IsActiveSelf()) continue;
    if (const auto* widget = child->GetComponent<Widget>()) lowest = std::min(lowest, widget->WorldRect().min.y);
    FindLowest(*child, lowest);
  }
}

}  // namespace

float ScrollList::GetMaxScroll() {
  float lowest = std::numeric_limits<float>::max();
  FindLowest(GetContent(), lowest);
  if (lowest == std::numeric_limits<float>::max()) return 0.0F;
  // Where the lowest edge would be with the content at its start.
  const float atStart = lowest - m_fScroll;
  return std::max(0.0F, WorldRect().min.y - atStart);
}

void ScrollList::SetScroll(float fScroll) {
  m_fScroll = std::clamp(fScroll, 0.0F, GetMaxScroll());
  GameObject& content = GetContent();
  glm::vec3 position = content.GetLocalPosition();
  position.y = m_fScroll;
  content.SetLocalPosition(position);
}

}  // namespace engine
