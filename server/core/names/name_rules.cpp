#include "server/core/names/name_rules.h"

#include <unicode/uchar.h>

#include "server/core/protocol/text.h"

namespace qserver {
namespace {

// Invisible characters (zero-width spaces and joiners, direction marks, the
// Hangul fillers, ...) would let two names that look the same differ.
bool IsInvisible(char32_t point) {
  return u_hasBinaryProperty(static_cast<UChar32>(point), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

bool IsAllowedCodePoint(char32_t point) {
  if (point < 0x20 || (point >= 0x7F && point <= 0x9F) || IsInvisible(point)) return false;
  return point != U'!' && point != U'|' && point != U'\u2028' && point != U'\u2029';
}

bool IsSpace(char32_t point) { return u_isUWhiteSpace(static_cast<UChar32>(point)) != 0; }

}  // namespace

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > NameRules::kMaxBytes || !IsValidUtf8(name)) return false;
  std::size_t count = 0;
  char32_t last = 0;
  const bool bAllowed = ForEachCodePoint(name, [&count, &last](char32_t point) {
    if (count == 0 && IsSpace(point)) return false;
    last = point;
    return ++count <= NameRules::kMaxCodePoints && IsAllowedCodePoint(point);
  });
  return bAllowed && !IsSpace(last);
}

}  // namespace qserver
