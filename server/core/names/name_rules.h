#pragma once

#include <cstddef>
#include <string_view>

namespace qserver {

// What a player name may be. The rank answer separates fields with '!', the
// answer format ends its payload at '|' and rows at '\n', so none of those may
// appear; control characters and line separators would break a row on the
// client's screen just the same.
struct NameRules {
  static constexpr std::size_t kMaxCodePoints = 16;
  static constexpr std::size_t kMaxBytes = 64;
};

// True for a name that may be registered: valid UTF-8 of 1 to 16 code points
// (at most 64 bytes), none of them a control character (U+0000-U+001F,
// U+007F-U+009F), an invisible one (Unicode's default ignorables, such as
// U+200B), '!', '|', U+2028 or U+2029, and no white space at either end.
[[nodiscard]] bool IsValidName(std::string_view name);

}  // namespace qserver
