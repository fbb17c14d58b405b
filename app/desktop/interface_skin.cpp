/*
 * Builds a new skin on each call, pairing three button-name keys with picture names.
 */
#include "app/desktop/interface_skin.h"

namespace desktop {

engine::sdl::InterfaceSkin GameInterfaceSkin() {
  engine::sdl::InterfaceSkin skin;
  skin.buttonPictures = {{"btn_Parking_", "parking_bay"}, {"btn_StartZone", "start_zone"}, {"btn_TrashCan", "trash_can"}};
  return skin;
}

}  // namespace desktop
