#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The timed free rewards' pictures: the free gold and free gem buttons, the
// glow of a ready reward, and the offline panel's night badge.
void PaintFreeRewards(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
