#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace desktop {

// The pause path of a closing window, the same a phone runs when it puts an
// app away: every behaviour hears the pause (the game saves there) at once,
// before anything is torn down.
void RunClosePath(engine::Engine& engine);

}  // namespace desktop
