/*
 * Decodes percent-encoding and checks and reads UTF-8. SequenceLength classifies a lead byte for
 * both the validator and the reader. Validation should come before NextCodePoint, which does not
 * check continuation bytes itself.
 */
#include "server/core/protocol/text.h"

#include <cstdint>

namespace qserver {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Plain char may be signed; the cast keeps bytes from 0x80 up positive for the range comparisons.
std::uint8_t Byte(std::string_view text, std::size_t index) { return static_cast<std::uint8_t>(text[index]); }

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0U) == 0x80U; }

// Length of the sequence that `lead` starts (1 to 4), 0 for a byte that
// cannot start one.
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80U) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
  // both fall through to 0.
  if (lead >= 0xC2U && lead <= 0xDFU) return 2;
  if (lead >= 0xE0U && lead <= 0xEFU) return 3;
  if (lead >= 0xF0U && lead <= 0xF4U) return 4;
  return 0;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 reaches it, so it fails.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded.push_back(static_cast<char>(high * 16 + low));
    // Skips the two digits; the loop's own increment skips the '%'. Decoded bytes are not scanned
    // again, so "%2541" becomes "%41".
    i += 2;
  }
  return decoded;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t lead = Byte(text, i);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (!IsContinuation(Byte(text, i + k))) return false;
    }
    // The second byte's range rules out overlong forms, surrogates and code
    // points past U+10FFFF.
    if (length > 2) {
      const std::uint8_t second = Byte(text, i + 1);
      if (lead == 0xE0U && second < 0xA0U) return false;
      if (lead == 0xEDU && second > 0x9FU) return false;
      if (lead == 0xF0U && second < 0x90U) return false;
      if (lead == 0xF4U && second > 0x8FU) return false;
    }
    i += length;
  }
  return true;
}

char32_t NextCodePoint(std::string_view text, std::size_t& index) {
  const std::uint8_t lead = Byte(text, index);
  const std::size_t length = SequenceLength(lead);
  // Only reached on text that failed validation: step over the byte rather
  // than loop on it.
  if (length == 0 || index + length > text.size()) {
    ++index;
    return U'\uFFFD';
  }
  // Indexed by length, each mask keeps the lead's payload bits; later bytes add six each. E2 82 AC
  // starts as 0x2, becomes 0x82, then 0x20AC.
  static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = lead & kLeadMask[length];
  for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (Byte(text, index + k) & 0x3FU);
  index += length;
  return point;
}

}  // namespace qserver
