#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/asset_catalogue.h"

namespace engine::sdl {

// The catalogue's pictures as textures of one renderer, made on first use. A
// name the catalogue lacks is logged once and shows as a striped placeholder,
// so the fault is plain on screen and in the log rather than a blank.
//
// A picture drawn at a size of its own is also kept resized to that size,
// averaged over the pixels it covers: it looks smooth, and a copy at its own
// size is the renderer's fastest (a scaled copy that blends costs the
// software renderer a few times more, which a full-screen panel makes plain).
// Sizes not drawn for a while are let go.
class Textures {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int border = 0;
    // The rectangle this many pixels inside the edges is wholly opaque; -1
    // when it is not (worked out for resized pictures only).
    int opaqueInset = -1;
    // A picture of one colour all over (ARGB), which is filled rather than
    // copied: a fill reads no picture.
    std::optional<std::uint32_t> solid;
  };

  Textures(SDL_Renderer& renderer, const AssetCatalogue& catalogue) : m_renderer(&renderer), m_catalogue(&catalogue) {}
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  const Entry& Get(std::string_view name);
  // The picture resized to width x height pixels; a picture that stretches
  // by its middle is stretched so, its corners kept (or scaled down alike
  // when two do not fit).
  const Entry& GetSized(std::string_view name, int width, int height);
  // Once a frame: sizes unused for a while give their textures back.
  void EndFrame();

 private:
  struct Sized {
    Entry entry;
    int nIdleFrames = 0;
  };
  Entry Make(const Picture& picture);
  const Picture& Source(std::string_view name);

  SDL_Renderer* m_renderer;
  const AssetCatalogue* m_catalogue;
  std::unordered_map<std::string, Entry> m_entries;
  std::unordered_map<std::string, Sized> m_sized;
  Picture m_placeholder;
};

}  // namespace engine::sdl
