// The words of the desktop's own advert, looked up in the account's language.
#pragma once

#include "engine/sdl/overlay.h"

namespace game {
class DataManager;
}  // namespace game

namespace desktop {

[[nodiscard]] engine::sdl::AdvertWords GetAdvertWords(const game::DataManager& registry);

}  // namespace desktop
