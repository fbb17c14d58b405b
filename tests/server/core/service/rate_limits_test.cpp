#include "server/core/service/rate_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace qserver {
namespace {

using Clock = RateLimits::Clock;
using std::chrono::milliseconds;

// Requests of one key at the given times (ms from the start), against 2 a
// second with bursts of 3: whether each is let through.
TEST(RateLimits, LetsABurstThroughThenTheAverageRate) {
  struct Case {
    const char* strWhat;
    std::vector<int> times;
    std::vector<bool> allowed;
  };
  const Case cases[] = {
      {"a burst, then refused", {0, 0, 0, 0, 0}, {true, true, true, false, false}},
      {"one more every half second", {0, 0, 0, 0, 500, 500, 1000}, {true, true, true, false, true, false, true}},
      {"a quiet spell refills the burst, no more", {0, 0, 0, 5000, 5000, 5000, 5000}, {true, true, true, true, true, true, false}},
      {"at the average rate, never refused", {0, 500, 1000, 1500, 2000}, {true, true, true, true, true}},
  };
  const Clock::time_point start = Clock::now();
  for (const Case& c : cases) {
    RateLimits limits({2, 3});
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      EXPECT_EQ(limits.Allow("player", start + milliseconds(c.times[i])), c.allowed[i]) << c.strWhat << ", request " << i;
    }
  }
}

TEST(RateLimits, KeysHaveBudgetsOfTheirOwnAndARateOfZeroLimitsNothing) {
  const Clock::time_point now = Clock::now();
  RateLimits limits({1, 1});
  EXPECT_TRUE(limits.Allow("a", now));
  EXPECT_FALSE(limits.Allow("a", now));
  EXPECT_TRUE(limits.Allow("b", now));
  // Many keys later (sweeps drop the full buckets) "a" is still spent.
  for (int n = 0; n < 100000; ++n) static_cast<void>(limits.Allow("k" + std::to_string(n), now));
  EXPECT_FALSE(limits.Allow("a", now));

  RateLimits off({0, 0});
  for (int n = 0; n < 1000; ++n) ASSERT_TRUE(off.Allow("a", now));
}

// A bucket held (as a connection holds its address's) survives sweeps: the
// key's next lookup finds the same budget.
TEST(RateLimits, AHeldBucketStaysTheKeys) {
  const Clock::time_point now = Clock::now();
  RateLimits limits({1, 1});
  const std::shared_ptr<RateLimits::Bucket> held = limits.BucketOf("127.0.0.1", now);
  EXPECT_TRUE(limits.Allow(*held, now + std::chrono::hours(1)));
  for (int n = 0; n < 100000; ++n) static_cast<void>(limits.Allow("k" + std::to_string(n), now + std::chrono::hours(2)));
  EXPECT_EQ(limits.BucketOf("127.0.0.1", now), held);
}

}  // namespace
}  // namespace qserver
