#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// A money text in a buffer of its own, so that the labels of every frame are
// written without touching the heap. The longest amount, with a suffix such
// as "/sec" after it, fits.
class MoneyText {
 public:
  std::string_view View() const { return {m_chars.data(), m_nLength}; }
  void Append(std::string_view text);

 private:
  std::array<char, 40> m_chars{};
  std::size_t m_nLength = 0;
};

// The money format of every label: digits grouped by three, shortened with
// "K", "M", "B" and "AA" above a million, a billion, a trillion and a
// quadrillion (the thresholds are strict: 1,000,000 itself stays whole).
MoneyText FormatThousandComma(std::int64_t nNumber);
std::string GetThousandCommaText(std::int64_t nNumber);

}  // namespace game
