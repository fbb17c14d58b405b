/*
 * Checks three text helpers: percent decoding, UTF-8 validation and the walk over code points.
 * Decoding yields the bytes, or nullopt for a broken escape with no partial result; validation
 * gives a plain yes or no.
 */
#include "server/core/protocol/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qserver {
namespace {

TEST(PercentDecode, DecodesEscapesAndRefusesBrokenOnes) {
  // '+' stays a plus and does not become a space, and hex digits count in either case. An empty
  // input is a success with an empty string, distinct from nullopt. "%%41" fails because the
  // second '%' is not a hex digit.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"plain", "plain"},
      {"Alice%20B", "Alice B"},
      {"a%26b%3Dc", "a&b=c"},
      {"%ED%95%9C", "\xED\x95\x9C"},
      {"%eD%95%9c", "\xED\x95\x9C"},
      {"1+1", "1+1"},
      {"%00", std::string(1, '\0')},
      {"", ""},
      {"%", std::nullopt},
      {"%4", std::nullopt},
      {"ab%4", std::nullopt},
      {"%G0", std::nullopt},
      {"%0g", std::nullopt},
      {"%%41", std::nullopt},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(PercentDecode(input), expected) << input;
}

TEST(Utf8, TellsWellFormedTextFromBroken) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"ascii", true},
      {"\xC3\xA9", true},                  // é
      {"\xED\x95\x9C\xEA\xB8\x80", true},  // 한글
      {"\xF0\x9F\x9A\x97", true},          // a car, four bytes
      {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF, the last
      {"\x80", false},                     // a continuation alone
      {"\xC3", false},                     // cut short
      {"\xE2\x82", false},
      {"\xC0\xAF", false},                  // overlong '/'
      {"\xE0\x80\xAF", false},              // overlong, three bytes
      {"\xED\xA0\x80", false},              // a surrogate
      {"\xF4\x90\x80\x80", false},          // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},      // five-byte form
      {"\xC3\x28", false},                  // second byte not a continuation
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(IsValidUtf8(input), expected) << input;
}

TEST(Utf8, WalksCodePoints) {
  std::vector<char32_t> points;
  // One character of each UTF-8 length, 1 + 2 + 3 + 4 = 10 bytes, has to come out as four points;
  // the callback returns true after each so that the walk goes on.
  EXPECT_TRUE(ForEachCodePoint("a\xC3\xA9\xED\x95\x9C\xF0\x9F\x9A\x97", [&points](char32_t point) {
    points.push_back(point);
    return true;
  }));
  EXPECT_EQ(points, (std::vector<char32_t>{U'a', U'\u00E9', U'\uD55C', U'\U0001F697'}));
}

}  // namespace
}  // namespace qserver
