#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/asset_catalogue.h"

namespace engine::sdl {

// The catalogue's pictures as textures of one renderer, made on first use. A
// name the catalogue lacks is logged once and shows as a striped placeholder,
// so the fault is plain on screen and in the log rather than a blank.
class Textures {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int border = 0;
  };

  Textures(SDL_Renderer& renderer, const AssetCatalogue& catalogue) : m_renderer(&renderer), m_catalogue(&catalogue) {}
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  const Entry& Get(std::string_view name);

 private:
  Entry Make(const Picture& picture);

  SDL_Renderer* m_renderer;
  const AssetCatalogue* m_catalogue;
  std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace engine::sdl
