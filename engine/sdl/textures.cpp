#include "engine/sdl/textures.h"

#include <algorithm>
#include <string>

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

constexpr int kIdleFramesKept = 120;
constexpr int kLargestSized = 2048;

// Area averaging with premultiplied alpha, so that clear pixels lend no
// colour to the edge of a shape.
Picture Resized(const Picture& source, int width, int height) {
  Picture target{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)), 0};
  const float stepX = static_cast<float>(source.width) / static_cast<float>(width);
  const float stepY = static_cast<float>(source.height) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(static_cast<float>(y) * stepY);
    const int y1 = std::max(y0 + 1, std::min(source.height, static_cast<int>(static_cast<float>(y + 1) * stepY)));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(static_cast<float>(x) * stepX);
      const int x1 = std::max(x0 + 1, std::min(source.width, static_cast<int>(static_cast<float>(x + 1) * stepX)));
      float a = 0.0F, r = 0.0F, g = 0.0F, b = 0.0F;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t p = source.pixels[static_cast<std::size_t>(sy * source.width + sx)];
          const float alpha = static_cast<float>(p >> 24U);
          a += alpha;
          r += alpha * static_cast<float>((p >> 16U) & 0xFFU);
          g += alpha * static_cast<float>((p >> 8U) & 0xFFU);
          b += alpha * static_cast<float>(p & 0xFFU);
        }
      }
      const auto count = static_cast<float>((y1 - y0) * (x1 - x0));
      const auto channel = [a](float sum) { return a > 0.0F ? static_cast<std::uint32_t>(sum / a + 0.5F) : 0U; };
      const auto alpha = static_cast<std::uint32_t>(a / count + 0.5F);
      target.pixels[static_cast<std::size_t>(y * width + x)] = (alpha << 24U) | (channel(r) << 16U) | (channel(g) << 8U) | channel(b);
    }
  }
  return target;
}

}  // namespace

Textures::~Textures() {
  for (auto& entry : m_entries) SDL_DestroyTexture(entry.second.texture);
  for (auto& entry : m_sized) SDL_DestroyTexture(entry.second.entry.texture);
}

const Picture& Textures::Source(std::string_view name) {
  auto picture = m_catalogue->pictures.find(name);
  if (picture != m_catalogue->pictures.end()) return picture->second;
  if (m_placeholder.pixels.empty()) m_placeholder = Placeholder();
  return m_placeholder;
}

const Textures::Entry& Textures::GetSized(std::string_view name, int width, int height) {
  const Entry& whole = Get(name);
  if (width <= 0 || height <= 0 || width > kLargestSized || height > kLargestSized || whole.border > 0 ||
      (width == whole.width && height == whole.height)) {
    return whole;
  }
  std::string key(name);
  key += '@' + std::to_string(width) + 'x' + std::to_string(height);
  auto it = m_sized.find(key);
  if (it == m_sized.end()) it = m_sized.emplace(key, Sized{Make(Resized(Source(name), width, height)), 0}).first;
  it->second.nIdleFrames = 0;
  return it->second.entry;
}

void Textures::EndFrame() {
  for (auto it = m_sized.begin(); it != m_sized.end();) {
    if (++it->second.nIdleFrames > kIdleFramesKept) {
      SDL_DestroyTexture(it->second.entry.texture);
      it = m_sized.erase(it);
    } else {
      ++it;
    }
  }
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
