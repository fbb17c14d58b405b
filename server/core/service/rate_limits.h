#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qserver {

// How many requests one key (a player, an address) may make: `fPerSecond`
// on average, and up to `fBurst` at once after a quiet spell. A rate of 0
// lets everything through.
struct RateLimit {
  double fPerSecond = 0;
  double fBurst = 0;
};

// The request budget of every key, each an atomic deadline (the generic cell
// rate algorithm): a key at full budget needs no entry, so entries that have
// caught up are dropped as the table grows, and a key's check takes no lock
// once its bucket is in hand. Safe to use from every thread at once.
class RateLimits {
 public:
  using Clock = std::chrono::steady_clock;

  class Bucket {
   public:
    // Takes one request's share; false, taking nothing, when the budget is
    // spent.
    [[nodiscard]] bool Take(Clock::time_point now, Clock::duration interval, Clock::duration tolerance);
    [[nodiscard]] bool IsFull(Clock::time_point now) const;

   private:
    // When the key's budget is whole again (in steady-clock ticks).
    std::atomic<Clock::rep> m_nFullAt{0};
  };

  explicit RateLimits(RateLimit limit);

  [[nodiscard]] bool IsOn() const { return m_interval.count() > 0; }
  // The key's bucket, made when missing; held by a caller (a connection for
  // its address), it stays the key's for as long as it is held.
  [[nodiscard]] std::shared_ptr<Bucket> BucketOf(std::string_view key, Clock::time_point now);
  [[nodiscard]] bool Allow(Bucket& bucket, Clock::time_point now) const;
  [[nodiscard]] bool Allow(std::string_view key, Clock::time_point now) {
    return !IsOn() || Allow(*BucketOf(key, now), now);
  }

 private:
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Bucket>> buckets;
    std::size_t nSweepAt = kFirstSweep;
  };
  static constexpr std::size_t kShards = 64;
  static constexpr std::size_t kFirstSweep = 1024;

  // Drops the buckets nobody holds whose budget is whole again.
  static void Sweep(Shard& shard, Clock::time_point now);

  Clock::duration m_interval{0};   // between two requests at the average rate
  Clock::duration m_tolerance{0};  // how far ahead of it a burst may run
  std::array<Shard, kShards> m_shards;
};

}  // namespace qserver
