#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/core/store/player_store.h"

namespace qserver {

// The one writer of the store, on a thread of its own. Score updates and
// reports are folded per player and written behind, many to a commit: every
// rank request resends the score, so a crash loses at most the last interval
// of them. Name claims are written at once, several to a commit when they
// arrive together, and each claim's answer waits for its commit.
class WriteBehind {
 public:
  // Called on the writer thread once the claim's batch was committed (with
  // whether the name was free) or failed (nullopt).
  using ClaimDone = std::function<void(std::optional<bool> bAccepted)>;

  struct Settings {
    std::chrono::milliseconds interval{50};  // how long updates may wait for their commit
  };

  WriteBehind(PlayerStore& store, Settings settings);
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  void UpdateScore(const ScoreUpdate& update);
  void ReportLogin(const LoginReport& login);
  void ReportAdvert(const AdvertReport& advert);
  void ClaimName(NameClaim claim, ClaimDone done);

  // Commits everything queued and stops the thread. Later calls queue
  // nothing more. Called by the destructor.
  void Stop();

 private:
  struct Pending {
    std::vector<std::pair<NameClaim, ClaimDone>> claims;
    std::unordered_map<PlayerId, ScoreUpdate, PlayerIdHash> scores;
    std::unordered_map<PlayerId, LoginReport, PlayerIdHash> logins;
    std::map<std::pair<PlayerId, std::int32_t>, std::uint32_t> adverts;

    [[nodiscard]] bool IsEmpty() const { return claims.empty() && scores.empty() && logins.empty() && adverts.empty(); }
  };

  void Run();
  void CommitPending(Pending pending);
  // Puts back what a failed commit held, behind anything newer.
  void Requeue(Pending& failed);

  PlayerStore& m_store;
  Settings m_settings;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  Pending m_pending;
  bool m_bStopping = false;
  std::thread m_thread;
};

}  // namespace qserver
