#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/core/players/player_id.h"

namespace qserver {

// What the server keeps about players, behind an interface so that the
// embedded database can give way to a shared one without the endpoints
// noticing. Everything written goes through one Commit, so that a store
// commits many changes at once.

struct StoredPlayer {
  PlayerId id{};
  std::string strName;
  std::int32_t nLevel = 0;
  std::int64_t nScore = 0;
  std::uint64_t nReachedAt = 0;
  std::int64_t nFirstReport = 0;  // Unix seconds of the player's first report; 0 when unknown
};

// Gives `id` the name, unless another player holds one of the same key
// (NameKey: names that look alike share it). `nReachedAt` is the stamp of a
// player who had no row yet (their score starts at 0); `nFirstReport` the
// claim's time, the player's first report unless an earlier one is stored.
struct NameClaim {
  PlayerId id{};
  std::string strName;
  std::uint64_t nReachedAt = 0;
  std::string strNameKey{};
  std::int64_t nFirstReport = 0;
};

struct ScoreUpdate {
  PlayerId id{};
  std::int32_t nLevel = 0;
  std::int64_t nScore = 0;
  std::uint64_t nReachedAt = 0;
};

struct LoginReport {
  PlayerId id{};
  std::string strVersion;
  std::int32_t nPlayCount = 0;
  std::string strDevice;
  std::uint32_t nLogins = 1;  // reports folded into this one
  std::int64_t nReportedAt = 0;  // Unix seconds of the first of them
};

struct AdvertReport {
  PlayerId id{};
  std::int32_t nType = 0;  // 1 to 6 for rewarded adverts; 0 for interstitials
  std::uint32_t nViews = 1;
};

struct WriteBatch {
  std::vector<NameClaim> claims;  // applied first, in order
  std::vector<ScoreUpdate> scores;
  std::vector<LoginReport> logins;
  std::vector<AdvertReport> adverts;

  [[nodiscard]] bool IsEmpty() const { return claims.empty() && scores.empty() && logins.empty() && adverts.empty(); }
};

// Whether each claim of a committed batch got its name, in claim order.
using ClaimOutcomes = std::vector<bool>;

class PlayerStore {
 public:
  virtual ~PlayerStore() = default;
  // The secret mixed into every device identifier before it is hashed; made
  // once when the store is created and kept with it.
  [[nodiscard]] virtual std::string GetSalt() const = 0;
  // Every player who holds a name, in no particular order.
  virtual void ForEachNamedPlayer(const std::function<void(StoredPlayer)>& visit) const = 0;
  // One transaction: all of the batch or, on failure, none of it (nullopt).
  // When it returns a value, the batch is durable.
  [[nodiscard]] virtual std::optional<ClaimOutcomes> Commit(const WriteBatch& batch) = 0;
  // When the player first reported (Unix seconds), as far as the store
  // keeps it; nullopt when it does not.
  [[nodiscard]] virtual std::optional<std::int64_t> FirstReportOf(const PlayerId&) const { return std::nullopt; }
};

}  // namespace qserver
