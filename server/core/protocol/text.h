#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qserver {

// Undoes the client's percent-encoding of one query value. '+' stays a plus
// sign: the client escapes spaces as "%20", never as '+'. nullopt when a '%'
// is not followed by two hexadecimal digits.
[[nodiscard]] std::optional<std::string> PercentDecode(std::string_view text);

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

// Calls `visit` with each code point of well-formed UTF-8 text; stops early
// and answers false as soon as `visit` does.
template <class Visit>
bool ForEachCodePoint(std::string_view text, Visit visit);

// The code point that starts at `text[index]` of well-formed UTF-8, and moves
// `index` past it.
[[nodiscard]] char32_t NextCodePoint(std::string_view text, std::size_t& index);

template <class Visit>
bool ForEachCodePoint(std::string_view text, Visit visit) {
  std::size_t index = 0;
  while (index < text.size()) {
    if (!visit(NextCodePoint(text, index))) return false;
  }
  return true;
}

}  // namespace qserver
