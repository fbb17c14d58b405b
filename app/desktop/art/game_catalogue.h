#pragma once

#include "engine/render/asset_catalogue.h"

namespace art {

// Every picture, mesh, effect and sound of the game, painted and synthesised
// at start: the same on every run.
engine::AssetCatalogue BuildGameCatalogue();

}  // namespace art
