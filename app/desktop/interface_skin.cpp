#include "app/desktop/interface_skin.h"

namespace desktop {

engine::sdl::InterfaceSkin GameInterfaceSkin() {
  engine::sdl::InterfaceSkin skin;
  skin.buttonPictures = {{"btn_Parking_", "parking_bay"}, {"btn_StartZone", "start_zone"}, {"btn_TrashCan", "trash_can"}};
  // The advert of our own shows the game's fastest car.
  skin.advert.title = "Quorvane Grand Prix";
  skin.advert.picture = "car_34";
  return skin;
}

}  // namespace desktop
