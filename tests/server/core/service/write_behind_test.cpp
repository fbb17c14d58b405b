#include "server/core/service/write_behind.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qserver {
namespace {

PlayerId IdNumber(std::uint8_t n) {
  PlayerId id{};
  id[0] = n;
  return id;
}

// A store that keeps each committed batch, can fail its commits for a while
// and can hold a commit of rows until it is let go, the way a slow disk would.
class RecordingStore : public PlayerStore {
 public:
  std::string GetSalt() const override { return "salt"; }
  void ForEachNamedPlayer(const std::function<void(StoredPlayer)>&) const override {}

  std::optional<ClaimOutcomes> Commit(const WriteBatch& batch) override {
    std::unique_lock lock(m_mutex);
    if (m_bHoldRows && batch.claims.empty()) {
      m_bHeld = true;
      m_changed.notify_all();
      m_changed.wait(lock, [this] { return !m_bHoldRows; });
    }
    if (m_bFailing) {
      m_bFailed = true;
      m_changed.notify_all();
      return std::nullopt;
    }
    m_batches.push_back(batch);
    m_changed.notify_all();
    return ClaimOutcomes(batch.claims.size(), true);
  }

  void FailFromNowOn(bool bFailing) {
    const std::lock_guard lock(m_mutex);
    m_bFailing = bFailing;
  }
  void AwaitFailure() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bFailed; });
  }
  void HoldRows() {
    const std::lock_guard lock(m_mutex);
    m_bHoldRows = true;
  }
  // Waits until a commit of rows is being held.
  void AwaitHeld() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bHeld; });
  }
  void Release() {
    const std::lock_guard lock(m_mutex);
    m_bHoldRows = false;
    m_changed.notify_all();
  }
  std::vector<WriteBatch> Batches() {
    const std::lock_guard lock(m_mutex);
    return m_batches;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<WriteBatch> m_batches;
  bool m_bFailing = false;
  bool m_bFailed = false;
  bool m_bHoldRows = false;
  bool m_bHeld = false;
};

std::future<std::optional<bool>> Claim(WriteBehind& writer, std::uint8_t n, const std::string& name) {
  auto promise = std::make_shared<std::promise<std::optional<bool>>>();
  writer.ClaimName({IdNumber(n), name, n, name}, [promise](std::optional<bool> bAccepted, std::int64_t) { promise->set_value(bAccepted); });
  return promise->get_future();
}

std::vector<std::uint8_t> ScoredPlayers(const std::vector<WriteBatch>& batches) {
  std::vector<std::uint8_t> players;
  for (const WriteBatch& batch : batches) {
    for (const ScoreUpdate& update : batch.scores) players.push_back(update.id[0]);
  }
  return players;
}

// Scores wait for their interval (here, the stop); a claim meanwhile is
// committed at once, alone, and the scores then leave oldest first in
// commits of the limit's size.
TEST(WriteBehind, CommitsAClaimAloneAheadOfTheScoresWaiting) {
  RecordingStore store;
  WriteBehind writer(store, {std::chrono::hours(1), 2});
  for (std::uint8_t n = 1; n <= 5; ++n) writer.UpdateScore({IdNumber(n), 1, n, n});
  writer.UpdateScore({IdNumber(2), 1, 200, 6});
  ASSERT_EQ(Claim(writer, 9, "Ann").get(), true);
  const std::vector<WriteBatch> beforeStop = store.Batches();
  ASSERT_EQ(beforeStop.size(), 1U);
  EXPECT_EQ(beforeStop[0].claims.size(), 1U);
  EXPECT_TRUE(beforeStop[0].scores.empty());

  writer.Stop();
  const std::vector<WriteBatch> batches = store.Batches();
  ASSERT_EQ(batches.size(), 4U);
  for (std::size_t i = 1; i < batches.size(); ++i) EXPECT_LE(batches[i].scores.size(), 2U) << i;
  EXPECT_EQ(ScoredPlayers(batches), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(batches[1].scores[1].nScore, 200) << "the later score of player 2, in their first place in line";
}

// While a commit of rows is in progress, a claim and more rows arrive: the
// claim's commit comes next, before the rows that waited with it.
TEST(WriteBehind, AClaimWaitsForNoMoreThanTheCommitInProgress) {
  RecordingStore store;
  WriteBehind writer(store, {std::chrono::milliseconds(1), 2});
  store.HoldRows();
  for (std::uint8_t n = 1; n <= 2; ++n) writer.UpdateScore({IdNumber(n), 1, n, n});
  store.AwaitHeld();
  for (std::uint8_t n = 3; n <= 6; ++n) writer.UpdateScore({IdNumber(n), 1, n, n});
  std::future<std::optional<bool>> claim = Claim(writer, 9, "Ann");
  store.Release();
  ASSERT_EQ(claim.get(), true);
  writer.Stop();
  const std::vector<WriteBatch> batches = store.Batches();
  ASSERT_GE(batches.size(), 2U);
  EXPECT_TRUE(batches[0].claims.empty());
  EXPECT_EQ(batches[1].claims.size(), 1U);
  EXPECT_TRUE(batches[1].scores.empty());
  EXPECT_EQ(ScoredPlayers(batches), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

// Commits of rows fail for a while, and the players change meanwhile: once
// the store takes them, the newer score has won, login and view counts have
// added up, and nothing was lost.
TEST(WriteBehind, RowsOfAFailedCommitFoldUnderNewerChanges) {
  RecordingStore store;
  store.FailFromNowOn(true);
  WriteBehind writer(store, {std::chrono::milliseconds(1), 10});
  writer.UpdateScore({IdNumber(1), 1, 10, 1});
  writer.ReportLogin({IdNumber(1), "1.0", 3, "android", 1});
  writer.ReportAdvert({IdNumber(1), 2, 1});
  store.AwaitFailure();
  writer.UpdateScore({IdNumber(1), 2, 20, 2});
  writer.ReportLogin({IdNumber(1), "1.1", 4, "android", 1});
  writer.ReportAdvert({IdNumber(1), 2, 1});
  store.FailFromNowOn(false);
  writer.Stop();
  const std::vector<WriteBatch> batches = store.Batches();
  ASSERT_EQ(batches.size(), 1U);
  const WriteBatch& batch = batches[0];
  ASSERT_EQ(batch.scores.size(), 1U);
  EXPECT_EQ(batch.scores[0].nScore, 20);
  ASSERT_EQ(batch.logins.size(), 1U);
  EXPECT_EQ(batch.logins[0].nLogins, 2U);
  EXPECT_EQ(batch.logins[0].strVersion, "1.1");
  ASSERT_EQ(batch.adverts.size(), 1U);
  EXPECT_EQ(batch.adverts[0].nViews, 2U);
}

// While the store is slow, answers to moves wait for it once the oldest
// score waiting is older than allowed: they run ahead of the store by a
// bounded time, not by however many scores pile up. They go on once the
// store has caught up.
TEST(WriteBehind, HoldsAnswersBackWhileTheOldestScoreWaitsTooLong) {
  RecordingStore store;
  WriteBehind writer(store, {std::chrono::milliseconds(1), 2, std::chrono::milliseconds(20)});
  writer.AwaitRoom();  // nothing waits
  store.HoldRows();
  for (std::uint8_t n = 1; n <= 5; ++n) writer.UpdateScore({IdNumber(n), 1, n, n});
  store.AwaitHeld();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  std::future<void> answers = std::async(std::launch::async, [&writer] { writer.AwaitRoom(); });
  EXPECT_EQ(answers.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
      << "answered while the store held scores older than allowed";
  store.Release();
  answers.get();
  writer.Stop();
  EXPECT_EQ(ScoredPlayers(store.Batches()), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace qserver
