#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The quest panel's pictures: its rows, the glow round a claim waiting to be
// taken, the mark of a claimed reward, and the badge on the quest button.
void PaintQuests(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
