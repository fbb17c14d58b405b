#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

namespace engine::sdl {

// The two faces the interface writes with: a Latin one and one for Hangul,
// found through fontconfig or at their Debian paths, opened per pixel size on
// demand. Text with any Hangul goes wholly to the Hangul face, which has
// Latin letters too, so a mixed line keeps one look.
class FontSet {
 public:
  FontSet() = default;
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // False, with a message naming the missing font and its package.
  bool Open(std::string& error);
  TTF_Font* For(const std::string& text, int pixelSize);

 private:
  std::filesystem::path m_latinPath;
  std::filesystem::path m_hangulPath;
  std::map<std::pair<bool, int>, TTF_Font*> m_fonts;
};

// Whether UTF-8 text holds a Hangul syllable or letter.
bool HasHangul(const std::string& text);

}  // namespace engine::sdl
