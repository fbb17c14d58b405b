#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qserver {

// A thread of its own that applies what other threads hand in, everything
// waiting as one batch. Those threads never wait for the work: under a crowd
// this replaces a lock handed from thread to thread, each put to sleep and
// woken, with one thread working through batches.
template <class Item>
class BatchWorker {
 public:
  using Apply = std::function<void(std::vector<Item>& batch)>;

  explicit BatchWorker(Apply apply) : m_apply(std::move(apply)), m_thread([this] { Run(); }) {}

  ~BatchWorker() { Stop(); }

  BatchWorker(const BatchWorker&) = delete;
  BatchWorker& operator=(const BatchWorker&) = delete;

  // Applies what still waits, then ends the thread. Nothing may be submitted
  // afterwards.
  void Stop() {
    {
      const std::lock_guard lock(m_mutex);
      m_bStopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
  }

  void Submit(Item item) {
    {
      const std::lock_guard lock(m_mutex);
      m_waiting.push_back(std::move(item));
    }
    m_wake.notify_one();
  }

 private:
  void Run() {
    std::vector<Item> batch;
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_bStopping || !m_waiting.empty(); });
      if (m_waiting.empty()) return;  // stopping, and nothing left
      batch.swap(m_waiting);
      lock.unlock();
      m_apply(batch);
      batch.clear();
      lock.lock();
    }
  }

  Apply m_apply;
  std::mutex m_mutex;  // guards m_waiting and m_bStopping
  std::condition_variable m_wake;
  std::vector<Item> m_waiting;
  bool m_bStopping = false;
  std::thread m_thread;  // last: it starts once everything it uses exists
};

}  // namespace qserver
