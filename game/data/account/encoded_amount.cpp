#include "game/data/account/encoded_amount.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace game {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeSextetTable() {
  std::array<int, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}
constexpr std::array<int, 256> kSextet = MakeSextetTable();

char SextetChar(std::uint32_t group, int shift) { return kAlphabet[(group >> shift) & 0x3FU]; }

// Number of '=' at the end of a group of four, or -1 if the padding is malformed.
int PaddingOf(std::string_view quad, bool lastQuad) {
  int padding = 0;
  if (quad[3] == kPad) padding = quad[2] == kPad ? 2 : 1;
  if (padding > 0 && !lastQuad) return -1;
  for (int i = 0; i < 4 - padding; ++i) {
    if (kSextet[static_cast<unsigned char>(quad[static_cast<std::size_t>(i)])] == kNotInAlphabet) return -1;
  }
  return padding;
}

template <std::signed_integral T>
T ReadAmount(const Text& text) {
  if (!text || text->empty() || *text == "0") return 0;
  const std::optional<std::string> decimal = Base64Decoding(*text);
  if (!decimal || decimal->empty()) return 0;
  T value{};
  const char* end = decimal->data() + decimal->size();
  const auto [stop, error] = std::from_chars(decimal->data(), end, value);
  if (error != std::errc() || stop != end) return 0;
  return value;
}

}  // namespace

std::string Base64Encoding(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0U;
      group = (group << 8U) | byte;
    }
    text += SextetChar(group, 18);
    text += SextetChar(group, 12);
    text += count > 1 ? SextetChar(group, 6) : kPad;
    text += count > 2 ? SextetChar(group, 0) : kPad;
  }
  return text;
}

std::optional<std::string> Base64Decoding(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const std::string_view quad = text.substr(i, 4);
    const int padding = PaddingOf(quad, i + 4 == text.size());
    if (padding < 0) return std::nullopt;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int sextet = quad[k] == kPad ? 0 : kSextet[static_cast<unsigned char>(quad[k])];
      group = (group << 6U) | static_cast<std::uint32_t>(sextet);
    }
    const int count = 3 - padding;
    for (int k = 0; k < count; ++k) {
      bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xFFU);
    }
  }
  return bytes;
}

std::string EncodeAmount(std::int64_t nValue) { return Base64Encoding(std::to_string(nValue)); }

std::int64_t ReadLongAmount(const Text& text) { return ReadAmount<std::int64_t>(text); }

std::int32_t ReadIntAmount(const Text& text) { return ReadAmount<std::int32_t>(text); }

}  // namespace game
