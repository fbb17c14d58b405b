#include "server/core/service/combining_queue.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace qserver {
namespace {

// Items handed in while a batch is being applied are left to the thread
// applying it, which applies them next, though nothing more arrives.
TEST(CombiningQueue, TheThreadAtWorkAppliesWhatArrivedMeanwhile) {
  std::promise<void> inside;
  std::promise<void> open;
  std::vector<std::vector<int>> batches;
  std::vector<std::thread::id> appliers;
  CombiningQueue<int> queue([&](std::vector<int>& batch) {
    if (batches.empty()) {
      inside.set_value();
      open.get_future().wait();
    }
    batches.push_back(batch);
    appliers.push_back(std::this_thread::get_id());
  });

  std::thread::id working;
  std::thread first([&] {
    working = std::this_thread::get_id();
    queue.Submit(1);
  });
  inside.get_future().wait();
  // Both return at once: the first thread is at work.
  queue.Submit(2);
  queue.Submit(3);
  open.set_value();
  first.join();

  EXPECT_EQ(batches, (std::vector<std::vector<int>>{{1}, {2, 3}}));
  EXPECT_EQ(appliers, (std::vector<std::thread::id>{working, working}));
}

TEST(CombiningQueue, AnItemAloneIsAppliedBeforeSubmitReturns) {
  std::vector<int> applied;
  CombiningQueue<int> queue(
      [&](std::vector<int>& batch) { applied.insert(applied.end(), batch.begin(), batch.end()); });
  queue.Submit(7);
  EXPECT_EQ(applied, std::vector<int>{7});
  queue.Submit(8);
  EXPECT_EQ(applied, (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace qserver
