/*
 * Keeps a key's budget as a single time, the moment it is whole again, which each allowed request
 * pushes one interval later. Allow refuses a request that would push it too far ahead of now.
 * BucketOf finds or makes the bucket under its shard's lock, sweeping a grown shard first, while
 * Take needs only a compare-exchange.
 */
#include "server/core/service/rate_limits.h"

#include <algorithm>
#include <functional>

namespace qserver {

bool RateLimits::Bucket::Take(Clock::time_point now, Clock::duration interval, Clock::duration tolerance) {
  const Clock::rep nNow = now.time_since_epoch().count();
  Clock::rep nFullAt = m_nFullAt.load(std::memory_order_relaxed);
  for (;;) {
    const Clock::rep nNext = std::max(nFullAt, nNow) + interval.count();
    // At 2 a second with a burst of 3, the interval is 500 ms and the tolerance 1000 ms: three
    // requests at one instant reach 500, 1000 and 1500 ms ahead, and a fourth, at 2000, is
    // refused.
    if (nNext - nNow > tolerance.count() + interval.count()) return false;
    // A failed exchange reloads nFullAt, so the request is judged again against the newer
    // deadline.
    if (m_nFullAt.compare_exchange_weak(nFullAt, nNext, std::memory_order_relaxed)) return true;
  }
}

bool RateLimits::Bucket::IsFull(Clock::time_point now) const {
  return m_nFullAt.load(std::memory_order_relaxed) <= now.time_since_epoch().count();
}

RateLimits::RateLimits(RateLimit limit) {
  if (limit.fPerSecond <= 0) return;
  const std::chrono::duration<double> interval(1.0 / limit.fPerSecond);
  // At least one tick, because an interval of 0 means the limit is off.
  m_interval = std::max<Clock::duration>(std::chrono::duration_cast<Clock::duration>(interval), Clock::duration(1));
  const double fExtra = std::max(limit.fBurst, 1.0) - 1.0;
  m_tolerance = std::chrono::duration_cast<Clock::duration>(interval * fExtra);
}

std::shared_ptr<RateLimits::Bucket> RateLimits::BucketOf(std::string_view key, Clock::time_point now) {
  Shard& shard = m_shards[std::hash<std::string_view>{}(key) % kShards];
  const std::lock_guard lock(shard.mutex);
  auto found = shard.buckets.find(std::string(key));
  if (found != shard.buckets.end()) return found->second;
  if (shard.buckets.size() >= shard.nSweepAt) Sweep(shard, now);
  return shard.buckets.emplace(key, std::make_shared<Bucket>()).first->second;
}

bool RateLimits::Allow(Bucket& bucket, Clock::time_point now) const {
  return !IsOn() || bucket.Take(now, m_interval, m_tolerance);
}

void RateLimits::Sweep(Shard& shard, Clock::time_point now) {
  // A use count of 1 is the table's own, and new holders need the shard's lock, held here.
  // Dropping a full bucket loses nothing: a new one starts full too.
  std::erase_if(shard.buckets, [now](const auto& entry) { return entry.second.use_count() == 1 && entry.second->IsFull(now); });
  // Sweeping again only once the table has doubled keeps the cost of a
  // sweep, spread over the keys added meanwhile, constant.
  shard.nSweepAt = std::max(kFirstSweep, 2 * shard.buckets.size());
}

}  // namespace qserver
