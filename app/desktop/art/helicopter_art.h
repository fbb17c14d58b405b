#pragma once

#include <map>
#include <string>

#include "engine/render/asset_catalogue.h"

namespace art {

// The helicopter's pictures, seen from above with its nose to the right (a
// heading of 0): the body, the rotor that spins over it and the shadow on
// the ground below. Each keeps inside the circle its square holds, so that
// it turns without losing a corner.
void PaintHelicopter(std::map<std::string, engine::Picture, std::less<>>& pictures);

}  // namespace art
