#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The pictures of the game modes and events: the mode and event buttons,
// the event panels' card and the falling snow over the snowy courses.
void PaintModes(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
