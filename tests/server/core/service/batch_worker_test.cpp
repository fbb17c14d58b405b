#include "server/core/service/batch_worker.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace qserver {
namespace {

// Items handed in while a batch is being applied wait for the next batch,
// and the worker's end applies whatever still waits.
TEST(BatchWorker, WhatArrivesDuringABatchIsTheNextBatchAndTheEndAppliesIt) {
  std::promise<void> inside;
  std::promise<void> open;
  std::vector<std::vector<int>> batches;  // written on the worker's thread only
  auto worker = std::make_unique<BatchWorker<int>>([&](std::vector<int>& batch) {
    if (batches.empty()) {
      inside.set_value();
      open.get_future().wait();
    }
    batches.push_back(batch);
  });
  worker->Submit(1);
  inside.get_future().wait();
  worker->Submit(2);
  worker->Submit(3);
  open.set_value();
  worker.reset();
  EXPECT_EQ(batches, (std::vector<std::vector<int>>{{1}, {2, 3}}));
}

// Many threads at once: every item is applied exactly once, each thread's in
// the order it handed them in.
TEST(BatchWorker, EveryItemOfManyThreadsIsAppliedOnceInItsThreadsOrder) {
  constexpr int kThreads = 6;
  constexpr int kItemsEach = 2000;
  std::map<int, std::vector<int>> appliedByThread;  // written on the worker's thread only
  {
    BatchWorker<std::pair<int, int>> worker([&](std::vector<std::pair<int, int>>& batch) {
      for (const auto& [thread, item] : batch) appliedByThread[thread].push_back(item);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&worker, t] {
        for (int i = 0; i < kItemsEach; ++i) worker.Submit({t, i});
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  std::vector<int> expected;
  for (int i = 0; i < kItemsEach; ++i) expected.push_back(i);
  ASSERT_EQ(appliedByThread.size(), static_cast<std::size_t>(kThreads));
  for (const auto& [thread, items] : appliedByThread) EXPECT_EQ(items, expected) << "thread " << thread;
}

}  // namespace
}  // namespace qserver
