#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The interface atlas apart from the cars: panels and buttons (stretching by
// their middles), icons, boxes, the parking lot's bays, effects.
void PaintInterface(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
