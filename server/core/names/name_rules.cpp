/*
 * Tests a name's size, encoding and ends first, then walks its code points until one is refused.
 */
#include "server/core/names/name_rules.h"

#include "server/core/protocol/text.h"

namespace qserver {
namespace {

bool IsAllowedCodePoint(char32_t point) {
  if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return false;
  return point != U'!' && point != U'|' && point != U'\u2028' && point != U'\u2029';
}

}  // namespace

bool IsValidName(std::string_view name) {
  // Emptiness must be ruled out before front() and back(), and the walk below relies on
  // well-formed UTF-8.
  if (name.empty() || name.size() > NameRules::kMaxBytes || !IsValidUtf8(name)) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  std::size_t count = 0;
  return ForEachCodePoint(name, [&count](char32_t point) { return ++count <= NameRules::kMaxCodePoints && IsAllowedCodePoint(point); });
}

}  // namespace qserver
