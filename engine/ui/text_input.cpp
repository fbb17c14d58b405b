#include "engine/ui/text_input.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

// Length in bytes of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(const std::string& text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80U) {
    length = 1;
  } else if ((lead & 0xE0U) == 0xC0U && lead >= 0xC2U) {
    length = 2;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
  } else if ((lead & 0xF8U) == 0xF0U && lead <= 0xF4U) {
    length = 4;
  }
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<std::uint8_t>(text[at + i]) & 0xC0U) != 0x80U) return 0;
  }
  return length;
}

}  // namespace

void TextInput::SetText(const std::string& text) {
  std::string kept;
  int count = 0;
  for (std::size_t at = 0; at < text.size() && count < maxCharacters;) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      ++at;  // a stray byte is not text
      continue;
    }
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (length > 1 || (lead >= 0x20U && lead != 0x7FU)) {
      kept.append(text, at, length);
      ++count;
    }
    at += length;
  }
  m_strText = std::move(kept);
}

}  // namespace engine
