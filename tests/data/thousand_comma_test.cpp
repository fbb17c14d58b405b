/*
 * Compares the text built from a 64-bit amount with a table of expected strings, from zero to both
 * ends of the type.
 */
#include "game/data/thousand_comma.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace game {
namespace {

struct Case {
  std::int64_t number;
  const char* text;
};

TEST(ThousandCommaText, FormatsEveryStep) {
  // K, M, B and AA mark three, six, nine and twelve digits left off: 1,000,000 is still written
  // out, while 1,000,001 reads 1,000K.
  const Case cases[] = {
      {0, "0"},
      {5, "5"},
      {999, "999"},
      {1'000, "1,000"},
      {-1'500, "-1,500"},
      {1'000'000, "1,000,000"},
      {1'000'001, "1,000K"},
      {1'000'000'000, "1,000,000K"},  // thresholds are strict
      {1'000'000'001, "1,000M"},
      {2'500'000'000, "2,500M"},
      {1'000'000'000'000, "1,000,000M"},
      {7'000'000'000'000, "7,000B"},
      {1'000'000'000'000'000, "1,000,000B"},
      {3'000'000'000'000'000, "3,000AA"},
      {-2'000'000'000, "-2,000,000,000"},  // negatives never shorten
      {std::numeric_limits<std::int64_t>::max(), "9,223,372AA"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetThousandCommaText(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace game
