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

// Decodes `text` into `out`, which has room for text.size() / 4 * 3 bytes;
// the number of bytes, or none when `text` is not padded standard Base64.
std::optional<std::size_t> DecodeInto(std::string_view text, char* out) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t length = 0;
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
    for (int k = 0; k < count; ++k) out[length++] = static_cast<char>((group >> (16 - 8 * k)) & 0xFFU);
  }
  return length;
}

// Encodes `bytes` into `out`, which has room for (bytes.size() + 2) / 3 * 4
// characters; the number written.
std::size_t EncodeInto(std::string_view bytes, char* out) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0U;
      group = (group << 8U) | byte;
    }
    out[length++] = SextetChar(group, 18);
    out[length++] = SextetChar(group, 12);
    out[length++] = count > 1 ? SextetChar(group, 6) : kPad;
    out[length++] = count > 2 ? SextetChar(group, 0) : kPad;
  }
  return length;
}

// Every amount's decimal text fits here; a longer one (leading zeros in a
// foreign file) takes the general road.
constexpr std::size_t kShortDecimal = 24;
constexpr std::size_t kShortEncoded = kShortDecimal / 3 * 4;

template <std::signed_integral T>
T ParseDecimal(std::string_view decimal) {
  if (decimal.empty()) return 0;
  T value{};
  const char* end = decimal.data() + decimal.size();
  const auto [stop, error] = std::from_chars(decimal.data(), end, value);
  if (error != std::errc() || stop != end) return 0;
  return value;
}

// Amounts are read and written every frame in play: short texts stay off the
// heap on both roads.
template <std::signed_integral T>
T ReadAmount(const Text& text) {
  if (!text || text->empty() || *text == "0") return 0;
  if (text->size() > kShortEncoded) {
    const std::optional<std::string> decimal = Base64Decoding(*text);
    return decimal ? ParseDecimal<T>(*decimal) : 0;
  }
  std::array<char, kShortDecimal> decimal{};
  const std::optional<std::size_t> length = DecodeInto(*text, decimal.data());
  return length ? ParseDecimal<T>({decimal.data(), *length}) : 0;
}

}  // namespace

std::string Base64Encoding(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  text.resize(EncodeInto(bytes, text.data()));
  return text;
}

std::optional<std::string> Base64Decoding(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  const std::optional<std::size_t> length = DecodeInto(text, bytes.data());
  if (!length) return std::nullopt;
  bytes.resize(*length);
  return bytes;
}

std::string EncodeAmount(std::int64_t nValue) { return Base64Encoding(std::to_string(nValue)); }

void EncodeAmountInto(Text& text, std::int64_t nValue) {
  std::array<char, kShortDecimal> decimal{};
  const auto [end, error] = std::to_chars(decimal.data(), decimal.data() + decimal.size(), nValue);
  static_cast<void>(error);  // every int64 fits
  std::array<char, kShortEncoded> encoded{};
  const std::size_t length =
      EncodeInto({decimal.data(), static_cast<std::size_t>(end - decimal.data())}, encoded.data());
  const std::string_view view{encoded.data(), length};
  if (text) {
    text->assign(view);
  } else {
    text.emplace(view);
  }
}

std::int64_t ReadLongAmount(const Text& text) { return ReadAmount<std::int64_t>(text); }

std::int32_t ReadIntAmount(const Text& text) { return ReadAmount<std::int32_t>(text); }

}  // namespace game
