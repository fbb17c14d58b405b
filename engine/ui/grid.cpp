/*
 * Places children by counting the active ones, so a hidden child leaves no gap in the cells.
 */
#include "engine/ui/grid.h"

#include "engine/scene/game_object.h"

namespace engine {

void Grid::Reposition() {
  int index = 0;
  for (const auto& child : GetGameObject().GetChildren()) {
    if (!child->IsActiveSelf()) continue;
    const int column = maxPerLine > 0 ? index % maxPerLine : index;
    const int row = maxPerLine > 0 ? index / maxPerLine : 0;
    // Y points up, so rows go down by negation: with 3 to a line, index 4 lands in column 1 of row
    // 1.
    child->SetLocalPosition({cellSize.x * static_cast<float>(column), -cellSize.y * static_cast<float>(row), 0.0F});
    ++index;
  }
}

}  // namespace engine
