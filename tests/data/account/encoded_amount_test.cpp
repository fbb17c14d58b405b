/*
 * Pins the stored form of an amount: its decimal digits, with a leading minus where needed,
 * wrapped in standard Base64. The Base64 pair is checked first, then the amount functions that use
 * that form. The two layers fail differently: decoding refuses bad text with an empty optional,
 * while the amount readers turn it into 0. The last test holds the saturating sums and differences
 * to the limits of their integer type.
 */
#include "game/data/account/encoded_amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace game {
namespace {

constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

struct Base64Case {
  std::string bytes;
  std::string text;
};

// Every padding length, and bytes above 0x7F, which go wrong when a char is
// taken as a signed number.
TEST(Base64, EncodesAndDecodesStandardText) {
  // "f" is 01100110: its first six bits are 25, "Z", and the last two, padded with zeros, are 32,
  // "g", so two "=" fill the group. The cases with "/" and "+" pin the standard alphabet.
  const Base64Case cases[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"\xFF\xFE", "//4="},
                              {"\xFB\xEF", "++8="},
                              {"\xC3\xA9t\xC3\xA9", "w6l0w6k="}};
  for (const Base64Case& c : cases) {
    EXPECT_EQ(Base64Encoding(c.bytes), c.text) << c.text;
    EXPECT_EQ(Base64Decoding(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, RefusesMalformedText) {
  // A length that is no multiple of four, data after padding, a lone character (six bits, less
  // than a byte), a foreign character and the URL-safe "-" are all refused. Two valid texts joined
  // are refused too, since padding may only end the text.
  const char* cases[] = {"Zg=", "Zg", "Zg=A", "Z===", "====", "Zm9v!A==", "Zm 9", "=Zm9", "Zg==Zg==", "Zm8-"};
  for (const char* text : cases) EXPECT_EQ(Base64Decoding(text), std::nullopt) << text;
}

struct AmountCase {
  std::int64_t value;
  std::string text;
};

TEST(EncodedAmount, WritesBase64OfTheDecimalText) {
  const AmountCase cases[] = {
      {0, "MA=="}, {20000, "MjAwMDA="}, {-5, "LTU="}, {3000, "MzAwMA=="}, {kLongMax, "OTIyMzM3MjAzNjg1NDc3NTgwNw=="}};
  for (const AmountCase& c : cases) {
    EXPECT_EQ(EncodeAmount(c.value), c.text) << c.value;
    EXPECT_EQ(ReadLongAmount(c.text), c.value) << c.text;
  }
  // The least value has no positive counterpart in its type, so a reader that parses the digits
  // first and negates afterwards would fail here.
  EXPECT_EQ(ReadLongAmount(EncodeAmount(kLongMin)), kLongMin);
  EXPECT_EQ(ReadIntAmount(EncodeAmount(kIntMin)), kIntMin);
}

// "" and "0" are what a new account holds; the rest only a damaged or foreign
// file can hold, and every such text reads as an empty balance.
TEST(EncodedAmount, ReadsZeroForEmptyAndUnreadableText) {
  // "0" is not valid Base64 because of its length, so it gives 0 as unreadable text, not as a
  // parsed digit. The last case is one above the 64-bit maximum: it reads 0 and is not clamped.
  const Text cases[] = {std::nullopt,
                        "",
                        "0",
                        "not base64!",
                        "MjAwMDA",                               // padding cut off
                        Base64Encoding("12a"),                   // not a number
                        Base64Encoding(" 12"),                   // not only digits
                        Base64Encoding("+12"),                   // a sign the game never writes
                        Base64Encoding("-"),                     //
                        Base64Encoding("9223372036854775808")};  // past the 64-bit range
  for (const Text& text : cases) {
    EXPECT_EQ(ReadLongAmount(text), 0) << text.value_or("(absent)");
    EXPECT_EQ(ReadIntAmount(text), 0) << text.value_or("(absent)");
  }
}

TEST(EncodedAmount, GemsAndCountersReadAt32Bits) {
  // The braces widen the maximum before 1 is added; a 32-bit sum would overflow. The result,
  // 2147483648, is a valid 64-bit amount, yet the 32-bit reader gives 0 instead of wrapping or
  // clamping.
  const Text wide = EncodeAmount(std::int64_t{kIntMax} + 1);
  EXPECT_EQ(ReadLongAmount(wide), std::int64_t{kIntMax} + 1);
  EXPECT_EQ(ReadIntAmount(wide), 0);
  EXPECT_EQ(ReadIntAmount(EncodeAmount(kIntMax)), kIntMax);
}

struct SaturationCase {
  std::int64_t a;
  std::int64_t b;
  std::int64_t sum;
  std::int64_t difference;
};

TEST(AmountArithmetic, StopsAtTheEndsOfTheType) {
  // 0 minus the least value is one past the maximum, so it stops there; subtracting by adding the
  // negated operand would overflow first. In the last row, -1 minus the maximum is exactly the
  // minimum and needs no clamp.
  const SaturationCase cases[] = {{5, 7, 12, -2},
                                  {kLongMax, 1, kLongMax, kLongMax - 1},
                                  {kLongMax - 1, 5, kLongMax, kLongMax - 6},
                                  {kLongMin, -1, kLongMin, kLongMin + 1},
                                  {0, kLongMin, kLongMin, kLongMax},
                                  {-1, kLongMax, kLongMax - 1, kLongMin}};
  for (const SaturationCase& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }
  // With two 32-bit arguments the limit is that of the 32-bit type, even though the true sum would
  // fit in 64 bits.
  EXPECT_EQ(SaturatingAdd(kIntMax, 1), kIntMax);
  EXPECT_EQ(SaturatingSub(kIntMin, 1), kIntMin);
}

}  // namespace
}  // namespace game
