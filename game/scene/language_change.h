// The player's language changed while the game runs: from then on every
// caption and sentence on the screen reads the text table in it.
#pragma once

#include <cstdint>

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The live account takes the language (a SystemLanguage number) and the
// save file keeps it. The play scenes write their captions as they are built,
// so the scene in play is saved and built again at the end of the next frame,
// as a change of mode does: the board, the gold and the timers stand as they
// were, and the panels that were open close. While the scene holds what the
// account does not yet (an offline offer, boxes waiting for a slot, ...) the
// new build waits for it to be paid (PlayManager::RebuildScene); sentences
// shown meanwhile are in the new language already. The title only writes its
// captions anew. False, with the language as it was, when the save could not
// keep it; false too when it is the language already.
[[nodiscard]] bool ChangeLanguage(engine::Engine& engine, std::int32_t nLanguage);

}  // namespace game
