/*
 * Turns catalogue pictures into textures and hands out references to cached entries, whose
 * textures this class owns until EndFrame or the destructor frees them. Get makes one full-size
 * texture per name. GetSized goes through Get first, then resizes the catalogue's pixels on the
 * processor and caches the result under name and size. Pictures with a border are cut into nine
 * pieces, the rest are averaged whole. GetSized resets an entry's idle count and EndFrame raises
 * it, so a reference to a sized entry must not be kept past EndFrame.
 */
#include "engine/sdl/textures.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

// The colour follows x + y in steps of four, which gives diagonal stripes: sums 0 to 3 are
// magenta, 4 to 7 dark grey, 8 to 11 magenta again.
Picture Placeholder() {
  Picture picture{16, 16, {}, 0};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) picture.pixels.push_back(((x + y) / 4) % 2 == 0 ? 0xFFFF00FFU : 0xFF202020U);
  }
  return picture;
}

// A sized entry goes when its count reaches 121. The EndFrame of the frame that last used it
// already counts as 1.
constexpr int kIdleFramesKept = 120;
// Limit for either side. A larger request gets the full-size texture instead, so the pixels of one
// sized copy take at most 2048 x 2048 x 4 bytes, 16 MiB.
constexpr int kLargestSized = 2048;

// Area averaging with premultiplied alpha, so that clear pixels lend no
// colour to the edge of a shape.
Picture Resized(const Picture& source, int width, int height) {
  Picture target{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)), 0};
  const float stepX = static_cast<float>(source.width) / static_cast<float>(width);
  const float stepY = static_cast<float>(source.height) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    // A target row covers whole source rows from y0 up to but not including y1. From 5 rows to 2
    // the step is 2.5, so the targets average rows 0-1 and 2-4. When enlarging, the maximum keeps
    // at least one row, so source pixels are repeated, not blended.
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
      // Alpha is averaged over the pixels covered, colour over their summed alpha. An opaque red
      // pixel beside a clear one gives alpha 127.5 + 0.5 = 128 and red 65025 / 255 = 255, not a
      // darkened red. With no alpha at all the channels are 0, which avoids a division by zero.
      const auto count = static_cast<float>((y1 - y0) * (x1 - x0));
      const auto channel = [a](float sum) { return a > 0.0F ? static_cast<std::uint32_t>(sum / a + 0.5F) : 0U; };
      const auto alpha = static_cast<std::uint32_t>(a / count + 0.5F);
      target.pixels[static_cast<std::size_t>(y * width + x)] = (alpha << 24U) | (channel(r) << 16U) | (channel(g) << 8U) | channel(b);
    }
  }
  return target;
}

// The part of a picture from (x, y), width x height pixels.
Picture Cropped(const Picture& source, int x, int y, int width, int height) {
  Picture part{width, height, {}, 0};
  part.pixels.reserve(static_cast<std::size_t>(width * height));
  // The rectangle must lie inside the source, as rows are copied by iterator without a check.
  for (int row = y; row < y + height; ++row) {
    const auto start = source.pixels.begin() + row * source.width + x;
    part.pixels.insert(part.pixels.end(), start, start + width);
  }
  return part;
}

// Stretched by the middle: the nine pieces between the border lines, each
// resized to its place.
Picture Stretched(const Picture& source, int width, int height) {
  const int b = source.border;
  // Corners shrink on both axes alike when two do not fit. A border of 20 at 30 x 100 gives
  // min(20, 15, 50) = 15, so the columns run 0-15, 15-15 and 15-30 and the middle one vanishes.
  const int side = std::min({b, width / 2, height / 2});
  const int sourceX[4] = {0, b, source.width - b, source.width};
  const int sourceY[4] = {0, b, source.height - b, source.height};
  const int targetX[4] = {0, side, width - side, width};
  const int targetY[4] = {0, side, height - side, height};
  Picture target{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)), 0};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const int pieceWidth = targetX[column + 1] - targetX[column];
      const int pieceHeight = targetY[row + 1] - targetY[row];
      const int cropWidth = sourceX[column + 1] - sourceX[column];
      const int cropHeight = sourceY[row + 1] - sourceY[row];
      // A piece with no area on either side is skipped; target pixels that no piece covers stay
      // fully transparent.
      if (pieceWidth <= 0 || pieceHeight <= 0 || cropWidth <= 0 || cropHeight <= 0) continue;
      const Picture piece =
          Resized(Cropped(source, sourceX[column], sourceY[row], cropWidth, cropHeight), pieceWidth, pieceHeight);
      for (int y = 0; y < pieceHeight; ++y) {
        std::copy_n(piece.pixels.begin() + y * pieceWidth, pieceWidth,
                    target.pixels.begin() + (targetY[row] + y) * width + targetX[column]);
      }
    }
  }
  return target;
}

// `inset` when every pixel that far inside the edges is opaque, else -1.
int OpaqueInset(const Picture& picture, int inset) {
  // An inset that leaves no inside counts as not opaque: 15 in a picture 30 wide gives -1. Inset 0
  // tests the whole picture.
  if (2 * inset >= picture.width || 2 * inset >= picture.height) return -1;
  for (int y = inset; y < picture.height - inset; ++y) {
    for (int x = inset; x < picture.width - inset; ++x) {
      if ((picture.pixels[static_cast<std::size_t>(y * picture.width + x)] >> 24U) != 0xFFU) return -1;
    }
  }
  return inset;
}

}  // namespace

// GetSized never stores a full-size texture in m_sized, so no texture is destroyed twice. This
// must run while the renderer still exists, because SDL frees a renderer's textures along with it.
Textures::~Textures() {
  for (auto& entry : m_entries) SDL_DestroyTexture(entry.second.texture);
  for (auto& entry : m_sized) SDL_DestroyTexture(entry.second.entry.texture);
}

// Gives pixels for resizing, not a texture. The placeholder lives in a member so that the returned
// reference stays valid. A missing name is not logged here, as GetSized has already called Get.
const Picture& Textures::Source(std::string_view name) {
  auto picture = m_catalogue->pictures.find(name);
  if (picture != m_catalogue->pictures.end()) return picture->second;
  if (m_placeholder.pixels.empty()) m_placeholder = Placeholder();
  return m_placeholder;
}

const Textures::Entry& Textures::GetSized(std::string_view name, int width, int height) {
  // Inserting into an unordered_map does not move its elements, so this reference survives later
  // calls to Get.
  const Entry& whole = Get(name);
  if (width <= 0 || height <= 0 || width > kLargestSized || height > kLargestSized ||
      (width == whole.width && height == whole.height)) {
    return whole;
  }
  // One name may be cached at several sizes, for example "panel@200x80" and "panel@200x120".
  std::string key(name);
  key += '@' + std::to_string(width) + 'x' + std::to_string(height);
  auto it = m_sized.find(key);
  if (it == m_sized.end()) {
    const Picture& source = Source(name);
    const Picture sized = source.border > 0 ? Stretched(source, width, height) : Resized(source, width, height);
    Entry entry = Make(sized);
    // A stretched plate is opaque inside its rim, if at all; a resized
    // picture only where it is opaque to the edge.
    entry.opaqueInset = OpaqueInset(sized, std::min({source.border, width / 2, height / 2}));
    it = m_sized.emplace(key, Sized{entry, 0}).first;
  }
  it->second.nIdleFrames = 0;
  return it->second.entry;
}

void Textures::EndFrame() {
  for (auto it = m_sized.begin(); it != m_sized.end();) {
    // erase returns the next iterator, so only the other branch steps forward.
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
  // A failed creation still yields an entry with the picture's size and a null texture. The
  // callers cache it, so users must test the pointer.
  if (texture != nullptr) {
    // The pitch is in bytes: four per pixel, with no padding between rows.
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  Entry entry;
  entry.texture = texture;
  entry.width = picture.width;
  entry.height = picture.height;
  entry.border = picture.border;
  const auto sameAsFirst = [&picture](std::uint32_t pixel) { return pixel == picture.pixels.front(); };
  // The emptiness test is needed because all_of is true for no pixels, and front() would then have
  // nothing to read.
  if (!picture.pixels.empty() && std::all_of(picture.pixels.begin(), picture.pixels.end(), sameAsFirst)) {
    entry.solid = picture.pixels.front();
  }
  return entry;
}

const Textures::Entry& Textures::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
  auto picture = m_catalogue->pictures.find(name);
  if (picture == m_catalogue->pictures.end()) {
    Log("no picture named \"" + key + "\"; showing a placeholder");
    // Stored under the missing name, so the next call finds it above and does not log again.
    return m_entries[key] = Make(Placeholder());
  }
  return m_entries[key] = Make(picture->second);
}

}  // namespace engine::sdl
