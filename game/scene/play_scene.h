#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

struct ModeRules;

// Builds a play scene from its mode's rules: the race camera, the course, the
// interface root with the play controller, and the objects it drives.
void BuildPlayScene(engine::Scene& scene, const ModeRules& rules);

// One play scene for every mode that has one, under the mode's scene name.
void RegisterPlayScenes(engine::SceneManager& scenes);

}  // namespace game
