#pragma once

#include <cstdint>
#include <string>

namespace game {

// The money format of every label: digits grouped by three, shortened with
// "K", "M", "B" and "AA" above a million, a billion, a trillion and a
// quadrillion (the thresholds are strict: 1,000,000 itself stays whole).
std::string GetThousandCommaText(std::int64_t nNumber);

}  // namespace game
