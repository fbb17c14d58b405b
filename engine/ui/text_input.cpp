#include "engine/ui/text_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

std::uint8_t ByteAt(const std::string& text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

// The range the byte after `lead` must lie in: narrower than 80..BF where a
// wider range would allow an overlong form (E0, F0), a surrogate half (ED) or
// a code point past U+10FFFF (F4).
std::pair<std::uint8_t, std::uint8_t> SecondByteRange(std::uint8_t lead) {
  switch (lead) {
    case 0xE0U:
      return {0xA0U, 0xBFU};
    case 0xEDU:
      return {0x80U, 0x9FU};
    case 0xF0U:
      return {0x90U, 0xBFU};
    case 0xF4U:
      return {0x80U, 0x8FU};
    default:
      return {0x80U, 0xBFU};
  }
}

// Length in bytes of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
  const std::uint8_t lead = ByteAt(text, at);
  std::size_t length = 0;
  if (lead < 0x80U) {
    length = 1;
  } else if (lead >= 0xC2U && lead <= 0xDFU) {
    length = 2;
  } else if (lead >= 0xE0U && lead <= 0xEFU) {
    length = 3;
  } else if (lead >= 0xF0U && lead <= 0xF4U) {
    length = 4;
  }
  if (length == 0 || at + length > text.size()) return 0;
  const auto [low, high] = SecondByteRange(lead);
  if (length > 1 && (ByteAt(text, at + 1) < low || ByteAt(text, at + 1) > high)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((ByteAt(text, at + i) & 0xC0U) != 0x80U) return 0;
  }
  return length;
}

// C0 controls, DEL, and the C1 controls U+0080..U+009F (C2 80..C2 9F).
bool IsControl(const std::string& text, std::size_t at, std::size_t length) {
  const std::uint8_t lead = ByteAt(text, at);
  if (length == 1) return lead < 0x20U || lead == 0x7FU;
  return length == 2 && lead == 0xC2U && ByteAt(text, at + 1) < 0xA0U;
}

}  // namespace

bool TextInput::IsForbidden(const std::string& character) const {
  return std::find(forbidden.begin(), forbidden.end(), character) != forbidden.end();
}

void TextInput::SetText(const std::string& text) {
  std::string kept;
  int count = 0;
  for (std::size_t at = 0; at < text.size() && count < maxCharacters;) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      ++at;  // a stray byte is not text
      continue;
    }
    if (!IsControl(text, at, length) && !IsForbidden(text.substr(at, length))) {
      kept.append(text, at, length);
      ++count;
    }
    at += length;
  }
  m_strText = std::move(kept);
}

void TextInput::EraseLast() {
  // The text is well-formed, so the last code point starts at the last byte
  // that is not a continuation byte.
  std::size_t end = m_strText.size();
  while (end > 0 && (ByteAt(m_strText, end - 1) & 0xC0U) == 0x80U) --end;
  m_strText.resize(end == 0 ? 0 : end - 1);
}

}  // namespace engine
