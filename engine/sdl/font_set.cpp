/*
 * Finds a Latin and a Hangul font file and hands out fonts opened from them. Open must succeed
 * first, as it stores the two paths; For then picks a face by looking for Hangul in the text and
 * keeps each opened font by face and pixel size until the set is destroyed.
 */
#include "engine/sdl/font_set.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdint>

namespace engine::sdl {
namespace {

struct FontWanted {
  const char* pattern;  // fontconfig's
  const char* family;   // what the match must be, so a stand-in face is refused
  // Tried in order when fontconfig gives nothing usable. They are not checked against family, so
  // the second Hangul path may yield NanumGothic.
  std::array<const char*, 2> knownPaths;
  const char* package;
};

constexpr FontWanted kLatin{"DejaVu Sans:bold",
                            "DejaVu Sans",
                            {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", ""},
                            "fonts-dejavu-core"};
constexpr FontWanted kHangul{"NanumSquareRound:bold",
                             "NanumSquareRound",
                             {"/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf",
                              "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"},
                             "fonts-nanum"};

std::filesystem::path MatchWithFontconfig(const FontWanted& wanted) {
  std::filesystem::path found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.pattern));
  if (pattern == nullptr) return found;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    // FcFontMatch returns the nearest font it has even when the wanted one is absent, hence the
    // family check. Both strings belong to match, so the path is copied out before match is
    // destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(family)) == wanted.family) {
      found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

std::filesystem::path Locate(const FontWanted& wanted) {
  std::filesystem::path path = MatchWithFontconfig(wanted);
  std::error_code error;
  if (!path.empty() && std::filesystem::is_regular_file(path, error)) return path;
  for (const char* known : wanted.knownPaths) {
    if (*known != '\0' && std::filesystem::is_regular_file(known, error)) return known;
  }
  return {};
}

}  // namespace

bool HasHangul(const std::string& text) {
  // Steps by single bytes: only the lead byte of a three-byte character has 0xE as its top half,
  // so continuation bytes are passed over.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if ((lead & 0xF0U) != 0xE0U) continue;
    // EA B0 80 gives 0xA000 + 0xC00 + 0 = 0xAC00, the first Hangul syllable.
    const std::uint32_t code = ((lead & 0x0FU) << 12U) | ((static_cast<std::uint8_t>(text[i + 1]) & 0x3FU) << 6U) |
                               (static_cast<std::uint8_t>(text[i + 2]) & 0x3FU);
    if ((code >= 0xAC00U && code <= 0xD7A3U) || (code >= 0x1100U && code <= 0x11FFU) ||
        (code >= 0x3130U && code <= 0x318FU)) {
      return true;
    }
  }
  return false;
}

FontSet::~FontSet() {
  for (auto& entry : m_fonts) TTF_CloseFont(entry.second);
}

bool FontSet::Open(std::string& error) {
  FcInit();
  m_latinPath = Locate(kLatin);
  m_hangulPath = Locate(kHangul);
  for (const auto& [path, wanted] : {std::pair{m_latinPath, kLatin}, std::pair{m_hangulPath, kHangul}}) {
    if (path.empty()) {
      error = std::string("font not found: ") + wanted.family + " (install the Debian package " + wanted.package + ")";
      return false;
    }
  }
  return true;
}

TTF_Font* FontSet::For(const std::string& text, int pixelSize) {
  const bool hangul = HasHangul(text);
  const auto key = std::make_pair(hangul, pixelSize);
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((hangul ? m_hangulPath : m_latinPath).c_str(), pixelSize);
  // A failed open is kept as null too, so it is not tried again and callers must check the result.
  m_fonts[key] = font;
  return font;
}

}  // namespace engine::sdl
