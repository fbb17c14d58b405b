/*
 * Checks one table of names against IsValidName. Length is counted in characters, not bytes:
 * sixteen four-byte characters (64 bytes) pass and seventeen ASCII letters fail. Malformed UTF-8,
 * control characters and a space at either end are refused, though a space inside is fine.
 */
#include "server/core/names/name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace qserver {
namespace {

TEST(NameRules, AcceptsPlainNamesAndRefusesWhatBreaksARow) {
  // '!' parts the fields of an answer's row, '|' ends its code and a newline ends the row, so a
  // name holding one would be split in the wrong place.
  const std::pair<std::string, bool> cases[] = {
      {"Alice", true},
      {"A", true},
      {"Bob the 2nd", true},
      {"a&b=c?d", true},
      {"\xED\x95\x9C\xEA\xB8\x80", true},          // Korean letters
      {"Zo\xC3\xAB", true},
      {"\xF0\x9F\x9A\x97 racer", true},            // a car, then a word
      {std::string(16, 'x'), true},
      {std::string(17, 'x'), false},
      {[] { std::string s; for (int i = 0; i < 16; ++i) s += "\xED\x95\x9C"; return s; }(), true},  // 48 bytes
      {[] { std::string s; for (int i = 0; i < 16; ++i) s += "\xF0\x9F\x9A\x97"; return s; }(), true},  // 64 bytes
      {[] { std::string s; for (int i = 0; i < 17; ++i) s += "\xED\x95\x9C"; return s; }(), false},
      {"", false},
      {"a!b", false},
      {"a|b", false},
      {"a\nb", false},
      {"a\rb", false},
      {"a\tb", false},
      {std::string("a\0b", 3), false},
      {"a\x7F", false},
      {"a\xC2\x85", false},       // NEL, a C1 control
      {"a\xE2\x80\xA8", false},   // line separator
      {"a\xE2\x80\xA9", false},   // paragraph separator
      {" Alice", false},
      {"Alice ", false},
      {"\xC3", false},
      {"\xC0\xAF", false},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(IsValidName(name), expected) << name;
}

}  // namespace
}  // namespace qserver
