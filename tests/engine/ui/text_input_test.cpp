/*
 * Feeds text to a TextInput through SetText, Insert and Submit and checks what the field keeps. A
 * table runs awkward strings through one field, each with its own limit, and a second test covers
 * typing onto text already there. Characters are counted as code points, and what is filtered out
 * uses up none of the limit.
 */
#include "engine/ui/text_input.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

class TextInputTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { input = &LoadEmptyScene().CreateObject("Name").AddComponent<TextInput>(); }
  TextInput* input = nullptr;
};

// The field takes text from the keyboard and from the clipboard, so it must
// hold only well-formed, printable UTF-8 of a bounded length.
TEST_F(TextInputTest, KeepsOnlyWhatItsLimitsAllow) {
  struct Case {
    const char* label;
    int maxCharacters;
    std::string given;
    std::string kept;
  };
  // Some literals are split in two because a hex escape takes in every hex digit after it: "\x85b"
  // would be read as one escape. In "a\xC3(b" only the broken lead byte goes, and the "(" after it
  // stays. ED A0 80 would decode to U+D800, a surrogate, and F4 90 80 80 to U+110000, one past the
  // last code point.
  const Case cases[] = {
      {"cut at the limit", 5, "Hello world", "Hello"},
      {"counted in code points, not bytes", 3, "\uAC00\uB098\uB2E4\uB77C", "\uAC00\uB098\uB2E4"},
      {"four-byte characters count once", 4, "a\U0001F600b\U0001F600c", "a\U0001F600b\U0001F600"},
      {"the highest code point", 12, "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"control characters", 12, "a\tb\nc\x7F\r", "abc"},
      {"C1 control characters", 12,
       "a\xC2\x85"
       "b\xC2\x9F",
       "ab"},
      {"no-break space is text", 12,
       "a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},
      {"dropped characters do not count", 2,
       "\x01\x02"
       "ab",
       "ab"},
      {"stray bytes", 12,
       "a\xFF"
       "b\x80",
       "ab"},
      {"sequence cut at the end", 12, "a\xE3\x81", "a"},
      {"sequence cut by plain text", 12, "a\xC3(b", "a(b"},
      {"overlong two-byte", 12, "\xC0\xAF", ""},
      {"overlong three-byte", 12, "\xE0\x80\xAF", ""},
      {"overlong four-byte", 12, "\xF0\x82\x82\xAC", ""},
      {"surrogate half", 12, "x\xED\xA0\x80y", "xy"},
      {"past the last code point", 12, "\xF4\x90\x80\x80", ""},
      {"zero allowed", 0, "abc", ""},
      {"negative limit", -1, "abc", ""},
  };
  for (const Case& c : cases) {
    // The limit is set before the text because SetText applies the limit in force at that moment.
    input->maxCharacters = c.maxCharacters;
    input->SetText(c.given);
    EXPECT_EQ(input->GetText(), c.kept) << c.label;
  }
}

TEST_F(TextInputTest, TypingStopsAtTheLimitAndSubmitHandsOverTheText) {
  input->maxCharacters = 3;
  input->SetText("ab");
  // With two of three characters used, there is room for "c" only: an insert is cut, not refused
  // as a whole.
  input->Insert("cd");
  EXPECT_EQ(input->GetText(), "abc");
  // A full field takes nothing more, and no partial bytes of this three-byte character may slip
  // in.
  input->Insert("\uAC00");
  EXPECT_EQ(input->GetText(), "abc");
  std::string submitted;
  input->SetOnSubmit([&submitted](const std::string& text) { submitted = text; });
  input->Submit();
  EXPECT_EQ(submitted, "abc");
}

}  // namespace
}  // namespace engine
