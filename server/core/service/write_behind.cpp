#include "server/core/service/write_behind.h"

#include "server/core/log.h"

namespace qserver {
namespace {

void FoldLogin(LoginReport& into, const LoginReport& later) {
  const std::uint32_t logins = into.nLogins + later.nLogins;
  into = later;
  into.nLogins = logins;
}

WriteBatch ToBatch(const auto& pending) {
  WriteBatch batch;
  for (const auto& [claim, done] : pending.claims) batch.claims.push_back(claim);
  for (const auto& [id, update] : pending.scores) batch.scores.push_back(update);
  for (const auto& [id, login] : pending.logins) batch.logins.push_back(login);
  for (const auto& [key, views] : pending.adverts) batch.adverts.push_back({key.first, key.second, views});
  return batch;
}

}  // namespace

WriteBehind::WriteBehind(PlayerStore& store, Settings settings)
    : m_store(store), m_settings(settings), m_thread([this] { Run(); }) {}

WriteBehind::~WriteBehind() { Stop(); }

void WriteBehind::UpdateScore(const ScoreUpdate& update) {
  const std::lock_guard lock(m_mutex);
  if (!m_bStopping) m_pending.scores.insert_or_assign(update.id, update);
}

void WriteBehind::ReportLogin(const LoginReport& login) {
  const std::lock_guard lock(m_mutex);
  if (m_bStopping) return;
  auto [found, inserted] = m_pending.logins.try_emplace(login.id, login);
  if (!inserted) FoldLogin(found->second, login);
}

void WriteBehind::ReportAdvert(const AdvertReport& advert) {
  const std::lock_guard lock(m_mutex);
  if (!m_bStopping) m_pending.adverts[{advert.id, advert.nType}] += advert.nViews;
}

void WriteBehind::ClaimName(NameClaim claim, ClaimDone done) {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_bStopping) {
      m_pending.claims.emplace_back(std::move(claim), std::move(done));
      m_wake.notify_one();
      return;
    }
  }
  done(std::nullopt);
}

void WriteBehind::Stop() {
  {
    const std::lock_guard lock(m_mutex);
    if (m_bStopping) return;
    m_bStopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void WriteBehind::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    // Claims are answered only after their commit, so they go at once;
    // everything else waits for the interval to gather company.
    m_wake.wait_for(lock, m_settings.interval, [this] { return m_bStopping || !m_pending.claims.empty(); });
    const bool bLast = m_bStopping;
    if (!m_pending.IsEmpty()) {
      Pending taken = std::exchange(m_pending, Pending{});
      lock.unlock();
      CommitPending(std::move(taken));
      lock.lock();
    }
    if (bLast) return;
  }
}

void WriteBehind::CommitPending(Pending pending) {
  const std::optional<ClaimOutcomes> outcomes = m_store.Commit(ToBatch(pending));
  for (std::size_t i = 0; i < pending.claims.size(); ++i) {
    pending.claims[i].second(outcomes ? std::optional<bool>((*outcomes)[i]) : std::nullopt);
  }
  if (outcomes) return;
  Log("store: a commit failed; its writes wait for the next one");
  Requeue(pending);
}

void WriteBehind::Requeue(Pending& failed) {
  const std::lock_guard lock(m_mutex);
  for (auto& [id, update] : failed.scores) m_pending.scores.try_emplace(id, update);
  for (auto& [id, login] : failed.logins) {
    auto [found, inserted] = m_pending.logins.try_emplace(id, login);
    if (!inserted) {
      LoginReport later = found->second;
      found->second = login;
      FoldLogin(found->second, later);
    }
  }
  for (const auto& [key, views] : failed.adverts) m_pending.adverts[key] += views;
}

}  // namespace qserver
