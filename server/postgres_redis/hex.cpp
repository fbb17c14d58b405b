/*
 * Turns a player id into lowercase hexadecimal and back, two digits a byte with the high half
 * first, so that IdFromHex undoes ToHex.
 */
#include "server/postgres_redis/hex.h"

namespace qserver {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Takes capitals too, though ToHex writes none; -1 marks anything else.
int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

}  // namespace

std::string ToHex(const PlayerId& id) {
  std::string hex;
  hex.reserve(id.size() * 2);
  for (const std::uint8_t byte : id) {
    hex += kDigits[byte >> 4U];
    hex += kDigits[byte & 0x0FU];
  }
  return hex;
}

std::optional<PlayerId> IdFromHex(std::string_view hex) {
  PlayerId id{};
  // The loop indexes without bounds checks and relies on this length.
  if (hex.size() != id.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const int high = DigitValue(hex[2 * i]);
    const int low = DigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "a7" gives 10 * 16 + 7 = 167.
    id[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return id;
}

}  // namespace qserver
