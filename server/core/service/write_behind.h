#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "server/core/service/pending_rows.h"
#include "server/core/store/player_store.h"

namespace qserver {

// The one writer of the store, on a thread of its own. Score updates and
// reports are folded per player and written behind, many to a commit: every
// rank request resends the score, so a crash loses only those not committed
// yet. Name claims are written at once, several to a commit when they arrive
// together, each claim's answer waiting for its commit. A claim's commit holds
// claims only and goes ahead of the rows waiting, and a commit of rows holds a
// bounded number of them: a claim waits at most for one such commit in
// progress, however many scores pour in.
//
// Scores are acknowledged before their commit, so a crash loses those still
// waiting. AwaitRoom bounds how long that is: the thread that answers moves
// calls it before answering, and it holds them back while the oldest score
// waiting has waited longer than `oldestWaiting`, so that answers never run
// ahead of the store by more than that and the commits behind it.
class WriteBehind {
 public:
  // Called on the writer thread once the claim's batch was committed (with
  // whether the name was free, and for an accepted claim the player's first
  // report as the store keeps it) or failed (nullopt).
  using ClaimDone = std::function<void(std::optional<bool> bAccepted, std::int64_t nFirstReport)>;

  struct Settings {
    std::chrono::milliseconds interval{50};  // how long updates may wait for their commit
    // Rows of each kind (scores, logins, adverts) in one commit. A backlog
    // goes out in a run of commits this size, claims slipping in between.
    std::size_t nMaxRowsPerCommit = 1000;
    // How long the oldest score waiting may have waited before answers to
    // further moves wait for it.
    std::chrono::milliseconds oldestWaiting{250};
  };

  WriteBehind(PlayerStore& store, Settings settings);
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Room for a waiting score of each of `nPlayers`: a backlog of scores can
  // reach one per player, and growing its table on the way holds up every
  // score update for as long as the rehash takes.
  void ReserveScores(std::size_t nPlayers);
  void UpdateScore(const ScoreUpdate& update);
  void ReportLogin(const LoginReport& login);
  void ReportAdvert(const AdvertReport& advert);
  void ClaimName(NameClaim claim, ClaimDone done);
  // Waits while the oldest score waiting, or in the commit in progress, came
  // longer ago than the settings allow; returns at once at a stop.
  void AwaitRoom();

  // Commits everything queued and stops the thread. Later calls queue
  // nothing more. Called by the destructor.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  using Claims = std::vector<std::pair<NameClaim, ClaimDone>>;

  // How two changes of one row fold into one.
  struct KeepNewerScore {
    void operator()(ScoreUpdate& older, const ScoreUpdate& newer) const { older = newer; }
  };
  struct CountLogins {
    void operator()(LoginReport& older, const LoginReport& newer) const;
  };
  struct CountViews {
    void operator()(AdvertReport& older, const AdvertReport& newer) const { older.nViews += newer.nViews; }
  };
  struct AdvertKey {
    PlayerId id{};
    std::int32_t nType = 0;
    bool operator==(const AdvertKey&) const = default;
  };
  struct AdvertKeyHash {
    std::size_t operator()(const AdvertKey& key) const noexcept {
      return PlayerIdHash{}(key.id) ^ static_cast<std::size_t>(key.nType);
    }
  };

  struct Rows {
    PendingRows<PlayerId, ScoreUpdate, PlayerIdHash, KeepNewerScore> scores;
    PendingRows<PlayerId, LoginReport, PlayerIdHash, CountLogins> logins;
    PendingRows<AdvertKey, AdvertReport, AdvertKeyHash, CountViews> adverts;

    [[nodiscard]] bool IsEmpty() const { return scores.IsEmpty() && logins.IsEmpty() && adverts.IsEmpty(); }
  };

  void Run();
  void CommitClaims(Claims claims);
  // Commits the oldest rows, at most the limit of each kind; false when the
  // commit failed and they were put back. Called with `lock` held, which it
  // lets go while the store works.
  bool CommitOldestRows(std::unique_lock<std::mutex>& lock);
  // Commits the rows that wait at a stop, in commits of the usual size.
  void CommitEveryRow(std::unique_lock<std::mutex>& lock);
  // Puts back what a failed commit held, behind anything newer.
  void PutBack(const WriteBatch& failed, Clock::time_point since);
  [[nodiscard]] bool HasRoom() const;

  PlayerStore& m_store;
  Settings m_settings;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_committed;  // wakes AwaitRoom
  Claims m_claims;
  // When the oldest score of the commit of rows in progress first waited.
  std::optional<Clock::time_point> m_scoresInFlightSince;
  Rows m_rows;
  bool m_bStopping = false;
  std::thread m_thread;
};

}  // namespace qserver
