/*
 * Queues changes under one mutex and commits them to the store from the thread that runs Run.
 * Claims wake that thread and are committed on their own, each answered through its callback; rows
 * wait for the interval and then leave oldest first, in bounded commits. The mutex is released
 * while the store works, so callers can go on queueing. Rows of a failed commit return to the
 * front of their line, and AwaitRoom holds callers back while the oldest score, queued or in
 * flight, is too old.
 */
#include "server/core/service/write_behind.h"

#include "server/core/log.h"

namespace qserver {

// The newer report's details win, but the logins add up and the first time stays: 2 logins since
// 100 folded with 1 at 160 give 3 logins at 100.
void WriteBehind::CountLogins::operator()(LoginReport& older, const LoginReport& newer) const {
  const std::uint32_t logins = older.nLogins + newer.nLogins;
  const std::int64_t nFirst = older.nReportedAt;
  older = newer;
  older.nLogins = logins;
  older.nReportedAt = nFirst;
}

// m_thread is declared last, so the queues and the mutex exist before Run starts to use them.
WriteBehind::WriteBehind(PlayerStore& store, Settings settings)
    : m_store(store), m_settings(settings), m_thread([this] { Run(); }) {}

WriteBehind::~WriteBehind() { Stop(); }

void WriteBehind::ReserveScores(std::size_t nPlayers) {
  const std::lock_guard lock(m_mutex);
  m_rows.scores.Reserve(nPlayers);
}

void WriteBehind::UpdateScore(const ScoreUpdate& update) {
  const std::lock_guard lock(m_mutex);
  if (!m_bStopping) m_rows.scores.Put(update.id, update);
}

void WriteBehind::ReportLogin(const LoginReport& login) {
  const std::lock_guard lock(m_mutex);
  if (!m_bStopping) m_rows.logins.Put(login.id, login);
}

void WriteBehind::ReportAdvert(const AdvertReport& advert) {
  const std::lock_guard lock(m_mutex);
  if (!m_bStopping) m_rows.adverts.Put({advert.id, advert.nType}, advert);
}

void WriteBehind::ClaimName(NameClaim claim, ClaimDone done) {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_bStopping) {
      m_claims.emplace_back(std::move(claim), std::move(done));
      m_wake.notify_one();
      return;
    }
  }
  // After a stop the claim fails at once on the caller's thread, outside the mutex, so that the
  // callback may take locks of its own.
  done(std::nullopt, 0);
}

void WriteBehind::AwaitRoom() {
  std::unique_lock lock(m_mutex);
  m_committed.wait(lock, [this] { return m_bStopping || HasRoom(); });
}

bool WriteBehind::HasRoom() const {
  const std::optional<Clock::time_point> waiting = m_rows.scores.OldestSince();
  // Scores in flight have left m_rows, so their age is kept apart and the older of the two counts:
  // with a limit of 250 ms, one in flight for 300 leaves no room even if the queue's oldest has
  // waited 40.
  const std::optional<Clock::time_point> oldest =
      m_scoresInFlightSince && (!waiting || *m_scoresInFlightSince < *waiting) ? m_scoresInFlightSince : waiting;
  return !oldest || Clock::now() - *oldest <= m_settings.oldestWaiting;
}

void WriteBehind::Stop() {
  {
    const std::lock_guard lock(m_mutex);
    if (m_bStopping) return;
    m_bStopping = true;
  }
  m_wake.notify_one();
  m_committed.notify_all();
  m_thread.join();
}

void WriteBehind::Run() {
  std::unique_lock lock(m_mutex);
  Clock::time_point rowsDue = Clock::now() + m_settings.interval;
  for (;;) {
    // Claims are answered only after their commit, so they go at once;
    // rows wait for the interval to gather company, unless a backlog of
    // them is going out.
    m_wake.wait_until(lock, rowsDue, [this] { return m_bStopping || !m_claims.empty(); });
    // Read before the claims are taken: a stop that comes while CommitClaims runs unlocked gets
    // another round, which answers claims queued in the meantime.
    const bool bLast = m_bStopping;
    if (!m_claims.empty()) {
      Claims claims = std::exchange(m_claims, Claims{});
      lock.unlock();
      CommitClaims(std::move(claims));
      lock.lock();
    }
    if (bLast) {
      CommitEveryRow(lock);
      return;
    }
    // A claim woke the thread early; the rows still wait for their time.
    if (Clock::now() < rowsDue) continue;
    const bool bCommitted = m_rows.IsEmpty() || CommitOldestRows(lock);
    // After a failure, the interval passes before the store is tried again.
    rowsDue = bCommitted && !m_rows.IsEmpty() ? Clock::now() : Clock::now() + m_settings.interval;
  }
}

void WriteBehind::CommitClaims(Claims claims) {
  WriteBatch batch;
  for (const auto& [claim, done] : claims) batch.claims.push_back(claim);
  // Outcomes are matched to claims by position, so the batch keeps the order of `claims`.
  const std::optional<ClaimOutcomes> outcomes = m_store.Commit(batch);
  for (std::size_t i = 0; i < claims.size(); ++i) {
    const NameClaim& claim = claims[i].first;
    if (!outcomes) {
      claims[i].second(std::nullopt, claim.nFirstReport);
      continue;
    }
    // The store may know of an earlier report (a login) than the claim.
    const bool bAccepted = (*outcomes)[i];
    claims[i].second(bAccepted, bAccepted ? m_store.FirstReportOf(claim.id).value_or(claim.nFirstReport) : 0);
  }
}

bool WriteBehind::CommitOldestRows(std::unique_lock<std::mutex>& lock) {
  WriteBatch batch;
  // Must be read before TakeOldest removes the rows. After a failure each score goes back with
  // this oldest time, so none looks younger than it is.
  m_scoresInFlightSince = m_rows.scores.OldestSince();
  const Clock::time_point since = m_scoresInFlightSince.value_or(Clock::now());
  m_rows.scores.TakeOldest(m_settings.nMaxRowsPerCommit, batch.scores);
  m_rows.logins.TakeOldest(m_settings.nMaxRowsPerCommit, batch.logins);
  m_rows.adverts.TakeOldest(m_settings.nMaxRowsPerCommit, batch.adverts);
  lock.unlock();
  const bool bCommitted = m_store.Commit(batch).has_value();
  lock.lock();
  m_scoresInFlightSince.reset();
  if (!bCommitted) {
    Log("store: a commit failed; its writes wait for the next one");
    PutBack(batch, since);
  }
  // Wakes the waiters after a failure too; each checks HasRoom again and waits on if the scores
  // are still too old.
  m_committed.notify_all();
  return bCommitted;
}

void WriteBehind::CommitEveryRow(std::unique_lock<std::mutex>& lock) {
  // With 2500 scores waiting and a limit of 1000, this takes three commits. The first failure ends
  // it, and the rows still queued are not tried again.
  while (!m_rows.IsEmpty()) {
    if (!CommitOldestRows(lock)) {
      Log("store: stopping with writes that could not be committed");
      return;
    }
  }
}

// With A, B and C failed and D waiting, C, B and A go to the front in turn, giving A, B, C, D. A
// row whose key has a newer change waiting folds under it and takes that change's place in line.
void WriteBehind::PutBack(const WriteBatch& failed, Clock::time_point since) {
  // Newest first, each to the front: the line keeps its order. Reverse
  // iterators rather than a reversed view: clang 14, which builds the fuzz
  // targets, cannot form that view over libstdc++ 12's ranges.
  for (auto it = failed.scores.rbegin(); it != failed.scores.rend(); ++it) m_rows.scores.PutBack(it->id, *it, since);
  for (auto it = failed.logins.rbegin(); it != failed.logins.rend(); ++it) m_rows.logins.PutBack(it->id, *it, since);
  for (auto it = failed.adverts.rbegin(); it != failed.adverts.rend(); ++it) {
    m_rows.adverts.PutBack({it->id, it->nType}, *it, since);
  }
}

}  // namespace qserver
