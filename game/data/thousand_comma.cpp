#include "game/data/thousand_comma.h"

#include <array>
#include <utility>

namespace game {
namespace {

// "{0:#,###}": grouped digits, no leading zeros, a minus for negatives.
std::string Grouped(std::int64_t nNumber) {
  // Work on the magnitude as unsigned so that the most negative value is safe.
  const bool negative = nNumber < 0;
  std::uint64_t magnitude = negative ? 0U - static_cast<std::uint64_t>(nNumber) : static_cast<std::uint64_t>(nNumber);
  std::string reversed;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) reversed.push_back(',');
    reversed.push_back(static_cast<char>('0' + magnitude % 10U));
    magnitude /= 10U;
    ++digits;
  } while (magnitude != 0U);
  if (negative) reversed.push_back('-');
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

std::string GetThousandCommaText(std::int64_t nNumber) {
  if (nNumber == 0) return "0";
  struct Step {
    std::int64_t above;
    std::int64_t divisor;
    const char* suffix;
  };
  static constexpr std::array<Step, 4> kSteps{{
      {1'000'000'000'000'000LL, 1'000'000'000'000LL, "AA"},
      {1'000'000'000'000LL, 1'000'000'000LL, "B"},
      {1'000'000'000LL, 1'000'000LL, "M"},
      {1'000'000LL, 1'000LL, "K"},
  }};
  for (const Step& step : kSteps) {
    if (nNumber > step.above) return Grouped(nNumber / step.divisor) + step.suffix;
  }
  return Grouped(nNumber);
}

}  // namespace game
