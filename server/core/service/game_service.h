#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "server/core/backend/backend.h"
#include "server/core/protocol/answers.h"
#include "server/core/protocol/requests.h"
#include "server/core/service/batch_worker.h"
#include "server/core/service/write_behind.h"

namespace qserver {

struct Answer {
  unsigned nStatus = 200;
  std::string strBody;
};

// What each endpoint does, apart from HTTP. Names, places, stamps and the
// leaders' rows are the back end's parts, which this service only reads and
// changes; every change goes to the store through the writer.
//
// Reports (login and adverts) answer 200 with an empty body: the client does
// not read them, and an empty answer is one it drops without touching the
// state of a request it may be awaiting.
class GameService {
 public:
  using Reply = std::function<void(Answer)>;

  // Unix seconds now.
  using UnixClock = std::function<std::int64_t()>;

  // `backend` and `writer` (which writes to its store) must outlive the
  // service. `now` tells the time that bounds the scores players can have
  // reached since their first report.
  GameService(Backend& backend, WriteBehind& writer, UnixClock now = SystemUnixSeconds);

  [[nodiscard]] static std::int64_t SystemUnixSeconds();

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
  // The lock for reading or for writing the parts, held while the result
  // lives; an empty one when the parts synchronise themselves.
  [[nodiscard]] std::shared_lock<std::shared_mutex> ReadTurn() const;
  [[nodiscard]] std::unique_lock<std::shared_mutex> WriteTurn() const;
  [[nodiscard]] std::optional<std::string> AnswerUnchanged(const PlayerId& id, const RankRequest& request) const;
  // A rank request whose level or score differs from the index's.
  struct PendingMove {
    PlayerId id;
    std::int32_t nLevel = 0;
    std::int64_t nScore = 0;
    Reply reply;
  };
  // Applies a batch of moves under one turn of the lock for writing, all
  // of them to the index together, then answers them.
  void ApplyMoves(std::vector<PendingMove>& moves);
  // The level and score a request moves its player to; nullopt, with the
  // answer in `answer`, when it moves nothing (unknown player, refused
  // move). The caller holds the lock for writing.
  [[nodiscard]] std::optional<PlayerMove> JudgeMove(const PendingMove& move, std::string& answer) const;
  // After the index took the move: the store's row, the leaders, the
  // answer. The caller holds the lock for writing.
  [[nodiscard]] std::string TakeMove(const PlayerMove& taken);
  [[nodiscard]] std::string AnswerWithOwnRow(const RankRow& own) const;
  // The player's place, 0 (no place) when the index no longer holds them: a
  // shared index can lose a player between two reads (its server emptied).
  [[nodiscard]] std::uint64_t PlaceOf(const PlayerId& id) const;
  // Settles a claim from the name registry when it can (the name is held:
  // by this player, true, or another, false); else reserves the name, stamps
  // the claim and answers nullopt: the store decides.
  [[nodiscard]] std::optional<bool> ReserveName(NameClaim& claim);
  void FinishClaim(const NameClaim& claim, std::optional<bool> bAccepted, const Reply& reply);
  void TakeName(const NameClaim& claim);
  // The level and score a move may take, judged against what the player can
  // have reached; nullopt when the move is refused. Logs what it changes.
  [[nodiscard]] std::optional<std::int64_t> FairScore(const PendingMove& move, const RankedPlayer& player) const;

  RankIndex& m_index;
  NameRegistry& m_names;
  OrderStamps& m_stamps;
  LeaderRows& m_leaders;
  WriteBehind& m_writer;
  const UnixClock m_now;
  const std::string m_strSalt;
  // Serialises this process's calls into the back end's parts, when they
  // synchronise nothing themselves.
  const bool m_bSerialise;
  mutable std::shared_mutex m_mutex;
  // When many scores move at once, threads taking the lock for writing each
  // in turn spent more time handing it over, asleep, than moving players.
  // Last: when nobody called Stop, its thread stops before the rest goes.
  BatchWorker<PendingMove> m_moves{[this](std::vector<PendingMove>& moves) { ApplyMoves(moves); }};
};

}  // namespace qserver
