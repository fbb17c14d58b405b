#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The title's pictures: the logo's banner, over which the game's name is set.
void PaintTitle(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
