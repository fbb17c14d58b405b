#include "engine/sdl/textures.h"

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

Picture Placeholder() {
  Picture picture{16, 16, {}, 0};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) picture.pixels.push_back(((x + y) / 4) % 2 == 0 ? 0xFFFF00FFU : 0xFF202020U);
  }
  return picture;
}

}  // namespace

Textures::~Textures() {
  for (auto& entry : m_entries) SDL_DestroyTexture(entry.second.texture);
}

Textures::Entry Textures::Make(const Picture& picture) {
  SDL_Texture* texture =
      SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (texture != nullptr) {
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return {texture, picture.width, picture.height, picture.border};
}

const Textures::Entry& Textures::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
  auto picture = m_catalogue->pictures.find(name);
  if (picture == m_catalogue->pictures.end()) {
    Log("no picture named \"" + key + "\"; showing a placeholder");
    return m_entries[key] = Make(Placeholder());
  }
  return m_entries[key] = Make(picture->second);
}

}  // namespace engine::sdl
