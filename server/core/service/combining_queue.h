#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace qserver {

// Work that many threads hand in and one thread at a time carries out: the
// thread that finds nobody at work applies everything waiting, in batches,
// until nothing waits; the others leave their item to it and go on. Under a
// crowd this replaces a lock handed from thread to thread, each waking the
// next, with one thread working through the queue.
template <class Item>
class CombiningQueue {
 public:
  using Apply = std::function<void(std::vector<Item>& batch)>;

  explicit CombiningQueue(Apply apply) : m_apply(std::move(apply)) {}

  // Returns once the item is applied, or handed to the thread applying.
  void Submit(Item item) {
    {
      const std::lock_guard lock(m_mutex);
      m_waiting.push_back(std::move(item));
    }
    std::vector<Item> batch;
    while (!m_bApplying.exchange(true, std::memory_order_acquire)) {
      {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_waiting);
      }
      m_apply(batch);
      batch.clear();
      m_bApplying.store(false, std::memory_order_release);
      // An item handed in while this thread was applying found it busy and
      // was left here: look again after letting go.
      const std::lock_guard lock(m_mutex);
      if (m_waiting.empty()) return;
    }
  }

 private:
  Apply m_apply;
  std::mutex m_mutex;  // guards m_waiting alone
  std::vector<Item> m_waiting;
  std::atomic<bool> m_bApplying{false};
};

}  // namespace qserver
