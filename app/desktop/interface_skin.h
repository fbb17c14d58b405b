#pragma once

#include "engine/sdl/interface_renderer.h"

namespace desktop {

// The looks of the game's buttons that carry no picture: the parking bays,
// the start zone and the trash can; every other button is the plain plate.
// And what the desktop's advert of our own shows.
engine::sdl::InterfaceSkin GameInterfaceSkin();

}  // namespace desktop
