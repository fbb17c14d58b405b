#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/sdl/font_set.h"

namespace engine::sdl {
namespace {

TEST(Fonts, HangulIsToldApartFromOtherText) {
  EXPECT_TRUE(HasHangul("레벨 업"));
  EXPECT_TRUE(HasHangul("Lv 3 ㄱ"));  // a lone letter of the alphabet
  EXPECT_FALSE(HasHangul("Level up 40,000"));
  EXPECT_FALSE(HasHangul("日本語"));
  EXPECT_FALSE(HasHangul("\xEA"));  // cut short
}

// The Debian fonts are found, and each text goes to a face that has its
// letters, Korean among them.
TEST(Fonts, EachTextGetsAFaceWithItsLetters) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    FontSet fonts;
    std::string error;
    ASSERT_TRUE(fonts.Open(error)) << error;
    TTF_Font* korean = fonts.For("레벨 업", 24);
    ASSERT_NE(korean, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(korean, 0xB808U));  // 레
    EXPECT_TRUE(TTF_GlyphIsProvided32(korean, 'A'));
    TTF_Font* latin = fonts.For("Level", 24);
    ASSERT_NE(latin, nullptr);
    EXPECT_NE(latin, korean);
    EXPECT_EQ(fonts.For("Level", 24), latin);  // opened once a size
  }
  TTF_Quit();
}

}  // namespace
}  // namespace engine::sdl
