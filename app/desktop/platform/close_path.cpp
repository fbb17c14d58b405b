/*
 * Queues the pause, then delivers it without waiting for a tick.
 */
#include "app/desktop/platform/close_path.h"

#include "engine/engine.h"

namespace desktop {

void RunClosePath(engine::Engine& engine) {
  engine.PostPause(true);
  engine.DeliverEvents();
}

}  // namespace desktop
