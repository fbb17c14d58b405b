#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The turbo's pictures: the button's bolt, the panel's gauge, and the burst
// and flying car of the fill celebration.
void PaintTurbo(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
