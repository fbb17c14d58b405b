#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// The scene the game opens on.
inline constexpr const char* TITLE_SCENE = "TitleScene";

// The title scene: the title's own camera over the course, the course with
// the race views and their decoration, the interface root with the title
// controller, and the title music.
void BuildTitleScene(engine::Scene& scene);

// Registers the title scene under TITLE_SCENE.
void RegisterTitleScene(engine::SceneManager& scenes);

}  // namespace game
