#pragma once

#include <optional>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

enum class SCREEN { TYPE_169 = 0, TYPE_179 = 1, TYPE_189 = 2, TYPE_199 = 3, TYPE_209 = 4, e_MAX = 5 };

// The tallest screen-shape class that fits: with u = width / 9, taller than
// 16u is 17:9, taller than 17u is 18:9, and so on up to 20:9.
SCREEN ClassifyScreen(int nWidth, int nHeight);

// Bar heights and field of view of a class; the 16:9 class keeps what the
// scene authored.
struct ScreenLayout {
  float top = 0.0F;
  float bottom = 0.0F;
  float fieldOfView = 0.0F;
};
std::optional<ScreenLayout> LayoutFor(SCREEN eType);

// Moves the top and bottom bars and sets the race camera for the screen.
SCREEN ApplyScreenShape(int nWidth, int nHeight, engine::GameObject& topUI, engine::GameObject& bottomUI,
                        engine::Camera& mainCamera);

}  // namespace game
