#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The tutorial's pictures: the guide character, the speech bubble, the focus
// ring that closes in on a control and the pointing finger.
void PaintTutorial(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
