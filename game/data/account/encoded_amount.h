#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/tables/rows.h"

namespace game {

// Standard Base64 (A-Z a-z 0-9 + /, '=' padding) of the bytes of `bytes`.
std::string Base64Encoding(std::string_view bytes);
// The bytes that `text` encodes; empty when `text` is not padded standard
// Base64 (wrong length, a foreign character, padding in the middle).
std::optional<std::string> Base64Decoding(std::string_view text);

// Amounts of gold, profit, gems and two counters are stored as Base64 of
// their decimal text ("MjAwMDA=" for 20000).
std::string EncodeAmount(std::int64_t nValue);
// The same, written into `text`'s own storage: the gold written with every
// credit in play allocates nothing.
void EncodeAmountInto(Text& text, std::int64_t nValue);
// "" and "0" read 0. So does text that is absent or is not Base64 of a
// decimal number that fits the width: only a damaged or foreign file holds
// such text, and reading it as an empty balance keeps the game playable.
std::int64_t ReadLongAmount(const Text& text);
std::int32_t ReadIntAmount(const Text& text);

// Amount arithmetic stops at the ends of its type instead of wrapping round:
// a balance that overflows into a negative number would be plainly wrong.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::signed_integral T>
constexpr T SaturatingSub(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace game
