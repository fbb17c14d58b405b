/*
 * Turns an amount into short display text inside a fixed buffer. FormatThousandComma picks a
 * divisor and suffix by size, AppendGrouped writes the digits, and both add to the text through
 * Append. GetThousandCommaText copies the result into a string for callers that need to own one.
 */
#include "game/data/thousand_comma.h"

#include <algorithm>

namespace game {
namespace {

// "{0:#,###}": grouped digits, no leading zeros, a minus for negatives.
void AppendGrouped(MoneyText& text, std::int64_t nNumber) {
  // Work on the magnitude as unsigned so that the most negative value is safe.
  const bool negative = nNumber < 0;
  std::uint64_t magnitude = negative ? 0U - static_cast<std::uint64_t>(nNumber) : static_cast<std::uint64_t>(nNumber);
  // The longest case needs 26 characters: 19 digits, 6 commas and a minus.
  std::array<char, 32> reversed{};
  std::size_t length = 0;
  int digits = 0;
  do {
    // The comma goes in only when another digit follows, so 123456 builds "654,321" and reverses
    // to "123,456".
    if (digits > 0 && digits % 3 == 0) reversed[length++] = ',';
    reversed[length++] = static_cast<char>('0' + magnitude % 10U);
    magnitude /= 10U;
    ++digits;
  } while (magnitude != 0U);
  if (negative) reversed[length++] = '-';
  std::reverse(reversed.begin(), reversed.begin() + static_cast<std::ptrdiff_t>(length));
  text.Append({reversed.data(), length});
}

}  // namespace

void MoneyText::Append(std::string_view text) {
  // Text beyond the remaining space is dropped silently, which keeps m_nLength within the buffer.
  const std::size_t count = std::min(text.size(), m_chars.size() - m_nLength);
  std::copy_n(text.begin(), count, m_chars.begin() + static_cast<std::ptrdiff_t>(m_nLength));
  m_nLength += count;
}

MoneyText FormatThousandComma(std::int64_t nNumber) {
  MoneyText text;
  if (nNumber == 0) {
    text.Append("0");
    return text;
  }
  struct Step {
    std::int64_t above;
    std::int64_t divisor;
    const char* suffix;
  };
  // Largest threshold first, because the first match wins.
  static constexpr std::array<Step, 4> kSteps{{
      {1'000'000'000'000'000LL, 1'000'000'000'000LL, "AA"},
      {1'000'000'000'000LL, 1'000'000'000LL, "B"},
      {1'000'000'000LL, 1'000'000LL, "M"},
      {1'000'000LL, 1'000LL, "K"},
  }};
  for (const Step& step : kSteps) {
    // Division truncates: 1,999,999 shows as "1,999K". Negative amounts pass no threshold and stay
    // whole.
    if (nNumber > step.above) {
      AppendGrouped(text, nNumber / step.divisor);
      text.Append(step.suffix);
      return text;
    }
  }
  AppendGrouped(text, nNumber);
  return text;
}

std::string GetThousandCommaText(std::int64_t nNumber) { return std::string(FormatThousandComma(nNumber).View()); }

}  // namespace game
