#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The item store's icons, "item_01" to "item_13": the upgrades come in four
// kinds by turns (income, car discount, offline income, parking), and each
// tier of a kind sits on a richer metal (bronze, silver, gold, violet).
void PaintItemIcons(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
