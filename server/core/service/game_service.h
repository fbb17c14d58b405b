#pragma once

#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/core/protocol/answers.h"
#include "server/core/protocol/requests.h"
#include "server/core/rank/rank_index.h"
#include "server/core/service/batch_worker.h"
#include "server/core/service/write_behind.h"
#include "server/core/store/player_store.h"

namespace qserver {

struct Answer {
  unsigned nStatus = 200;
  std::string strBody;
};

// What each endpoint does, apart from HTTP. Names and rank places are kept
// in memory (the rank index and the table of held names), rebuilt from the
// store at start; every change goes to the store through the writer.
//
// Reports (login and adverts) answer 200 with an empty body: the client does
// not read them, and an empty answer is one it drops without touching the
// state of a request it may be awaiting.
class GameService {
 public:
  using Reply = std::function<void(Answer)>;

  // Fills `index` with the store's named players.
  GameService(const PlayerStore& store, RankIndex& index, WriteBehind& writer);

  // Answers at once, except a name claim that must be written first: its
  // reply comes from the writer's thread after the commit; and a rank
  // request that moves its player, whose reply comes from the thread that
  // applies the moves.
  void Handle(const Request& request, Reply reply);

  // Applies and answers the moves that wait, then stops the thread that
  // applies them: called once nothing hands in requests any more, before
  // the writer's last commit and before anything a reply needs goes.
  void Stop() { m_moves.Stop(); }

 private:
  void Serve(const LoginRequest& request, const Reply& reply);
  void Serve(const RankRequest& request, const Reply& reply);
  void Serve(const NameRequest& request, const Reply& reply);
  void Serve(const AdvertRequest& request, const Reply& reply);
  void Serve(const InterstitialRequest& request, const Reply& reply);

  [[nodiscard]] PlayerId IdOf(std::string_view deviceId) const { return HashDeviceId(m_strSalt, deviceId); }
  // The rank answer when the request changes nothing (the usual case: the
  // client resends its score), under the lock for reading; nullopt when the
  // player's level or score moved.
  [[nodiscard]] std::optional<std::string> AnswerUnchanged(const PlayerId& id, const RankRequest& request) const;
  // A rank request whose level or score differs from the index's.
  struct PendingMove {
    PlayerId id;
    std::int32_t nLevel = 0;
    std::int64_t nScore = 0;
    Reply reply;
  };
  // Applies a batch of moves under one turn of the lock for writing, then
  // answers them.
  void ApplyMoves(std::vector<PendingMove>& moves);
  // The answer for a player, after taking their new level and score. The
  // caller holds the lock for writing.
  [[nodiscard]] std::string UpdateAndAnswer(const PendingMove& move);
  [[nodiscard]] std::string AnswerWithOwnRow(const RankRow& own) const;
  // Settles a claim from memory when it can (the name is held: by this
  // player, true, or another, false); else reserves the name, stamps the
  // claim and answers nullopt: the store decides.
  [[nodiscard]] std::optional<bool> ReserveName(NameClaim& claim);
  void FinishClaim(const NameClaim& claim, std::optional<bool> bAccepted, const Reply& reply);
  void TakeName(const NameClaim& claim);
  // After a change at `rank` (before or after it): the leader rows are
  // remade when the change can show among them.
  void RefreshLeadersIfShown(std::uint64_t nRank);

  static constexpr std::size_t kLeaderRows = Protocol::kMaxRankRows - 1;

  RankIndex& m_index;
  WriteBehind& m_writer;
  const std::string m_strSalt;
  mutable std::shared_mutex m_mutex;
  std::unordered_map<std::string, PlayerId> m_nameHolders;
  // Names whose claim waits for its commit; nobody else may claim them then.
  std::unordered_map<std::string, PlayerId> m_claimedNames;
  std::uint64_t m_nLastStamp = 0;
  std::string m_strLeaderRows;  // rows 1 onward of every rank answer
  // When many scores move at once, threads taking the lock for writing each
  // in turn spent more time handing it over, asleep, than moving players.
  // Last: when nobody called Stop, its thread stops before the rest goes.
  BatchWorker<PendingMove> m_moves{[this](std::vector<PendingMove>& moves) { ApplyMoves(moves); }};
};

}  // namespace qserver
