/*
 * Answers each request by its type, working on the shared index, names, stamps and leaders, and
 * queueing with the writer what the store must learn. A rank request that matches the index is
 * answered under the lock for reading; one that moves its player goes through m_moves to
 * ApplyMoves, which judges, applies and answers a batch. A name claim is reserved under the lock
 * for writing, committed by the writer, and enters the index only in the callback, through
 * FinishClaim and TakeName. Replies and claim commits happen with the lock released, so a slow
 * client or store does not hold up the index.
 */
#include "server/core/service/game_service.h"

#include <chrono>
#include <mutex>

#include "server/core/fairplay/score_rules.h"
#include "server/core/log.h"
#include "server/core/names/name_key.h"
#include "server/core/names/name_rules.h"

namespace qserver {

std::int64_t GameService::SystemUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

GameService::GameService(Backend& backend, WriteBehind& writer, UnixClock now)
    : m_index(*backend.index),
      m_names(*backend.names),
      m_stamps(*backend.stamps),
      m_leaders(*backend.leaders),
      m_writer(writer),
      m_now(std::move(now)),
      m_strSalt(backend.store->GetSalt()),
      m_bSerialise(!backend.bSynchronised) {
  // Sized by the players known at construction; those who register later can still make the table
  // grow.
  m_writer.ReserveScores(m_index.Size());
}

void GameService::Handle(const Request& request, Reply reply) {
  // Overload resolution picks Serve by the type the variant holds, so a request type without a
  // matching overload does not compile.
  std::visit([this, &reply](const auto& typed) { Serve(typed, reply); }, request);
}

void GameService::Serve(const LoginRequest& request, const Reply& reply) {
  // The 1 is this login's count, which the writer adds up when it folds several logins of one
  // player.
  m_writer.ReportLogin({IdOf(request.strId), request.strVersion, request.nPlayCount, request.strDevice, 1, m_now()});
  reply({});
}

void GameService::Serve(const AdvertRequest& request, const Reply& reply) {
  m_writer.ReportAdvert({IdOf(request.strId), request.nType});
  reply({});
}

void GameService::Serve(const InterstitialRequest& request, const Reply& reply) {
  // An interstitial counts as an advert of type 0, so it shares a row with any AdvertRequest of
  // type 0 from the same player.
  m_writer.ReportAdvert({IdOf(request.strId), 0});
  reply({});
}

void GameService::Serve(const RankRequest& request, const Reply& reply) {
  const PlayerId id = IdOf(request.strId);
  if (std::optional<std::string> answer = AnswerUnchanged(id, request)) {
    reply({200, std::move(*answer)});
    return;
  }
  // The read lock is gone by now and the index may change before the batch runs, so JudgeMove
  // looks the player up again.
  m_moves.Submit({id, request.nLevel, request.nScore, reply});
}

void GameService::ApplyMoves(std::vector<PendingMove>& moves) {
  // One answer per move, at the same position: JudgeMove fills those that move nothing, TakeMove
  // the rest.
  std::vector<std::string> answers(moves.size());
  {
    const std::unique_lock lock = WriteTurn();
    std::vector<PlayerMove> taken;
    std::vector<std::size_t> takenFrom;  // which of `moves` each taken one is
    for (std::size_t i = 0; i < moves.size(); ++i) {
      if (std::optional<PlayerMove> fair = JudgeMove(moves[i], answers[i])) {
        taken.push_back(std::move(*fair));
        // If move 1 of 0, 1 and 2 is refused, takenFrom is {0, 2}, and the answer for taken[1]
        // goes to answers[2].
        takenFrom.push_back(i);
      }
    }
    // Must come after all the judging and before TakeMove, which reads the places in `moved` that
    // JudgeMove left empty. Two moves of one player in a batch are therefore both judged against
    // the index as it stood before the batch.
    m_index.MoveAll(taken, m_stamps);
    for (std::size_t j = 0; j < taken.size(); ++j) answers[takenFrom[j]] = TakeMove(taken[j]);
  }
  // Outside the lock: rank reads go on while the store catches up.
  m_writer.AwaitRoom();
  for (std::size_t i = 0; i < moves.size(); ++i) moves[i].reply({200, std::move(answers[i])});
}

std::optional<std::string> GameService::AnswerUnchanged(const PlayerId& id, const RankRequest& request) const {
  const std::shared_lock lock = ReadTurn();
  const std::optional<RankedPlayer> player = m_index.FindPlayer(id);
  if (!player) {
    // Not registered here (the client may think otherwise after the store
    // was reset): the player is shown with no place, under the name they
    // sent when it could have been registered.
    const std::string_view name = IsValidName(request.strName) ? request.strName : std::string_view();
    return AnswerWithOwnRow({0, name, request.nLevel, request.nScore});
  }
  // Any difference counts as a move, a lower score or level included.
  if (player->nLevel != request.nLevel || player->nScore != request.nScore) return std::nullopt;
  return AnswerWithOwnRow({PlaceOf(id), player->strName, request.nLevel, request.nScore});
}

std::optional<PlayerMove> GameService::JudgeMove(const PendingMove& move, std::string& answer) const {
  std::optional<RankedPlayer> player = m_index.FindPlayer(move.id);
  if (!player) {
    // A pending move carries no name, so this answer shows neither a place nor a name.
    answer = AnswerWithOwnRow({0, {}, move.nLevel, move.nScore});
    return std::nullopt;
  }
  const std::optional<std::int64_t> nScore = FairScore(move, *player);
  if (!nScore) {
    // A refused move is answered with the level and score the index holds, not with those sent.
    answer = AnswerWithOwnRow({PlaceOf(move.id), player->strName, player->nLevel, player->nScore});
    return std::nullopt;
  }
  player->nLevel = move.nLevel;
  player->nScore = *nScore;
  return PlayerMove{move.id, std::move(*player), {}};
}

std::string GameService::TakeMove(const PlayerMove& taken) {
  const RankedPlayer& player = taken.player;
  m_writer.UpdateScore({taken.id, player.nLevel, player.nScore, player.nReachedAt});
  // A player going from place 40 to 7 shifts the places between, so the leaders are told 7, the
  // best place touched; a fall from 7 to 40 gives 7 as well.
  m_leaders.NoteChange(std::min(taken.moved.nFrom, taken.moved.nTo));
  return AnswerWithOwnRow({taken.moved.nTo, player.strName, player.nLevel, player.nScore});
}

std::optional<std::int64_t> GameService::FairScore(const PendingMove& move, const RankedPlayer& player) const {
  const std::int64_t nNow = m_now();
  // A first report of 0 means none is known, and the score is then checked without an elapsed
  // time. With a first report at 400 and the clock at 1000, the check gets 600 seconds.
  const std::optional<std::int64_t> nSince =
      player.nFirstReport > 0 ? std::optional(nNow - player.nFirstReport) : std::nullopt;
  const ScoreCheck check = CheckScore(move.nLevel, move.nScore, nSince);
  switch (check.eVerdict) {
    case SCORE_VERDICT::e_FAIR:
      return check.nScore;
    case SCORE_VERDICT::e_CLAMPED:
      Log("player " + ShortForm(move.id) + " sent score " + std::to_string(move.nScore) + ", more than " +
          std::to_string(*nSince) + " s since their first report allow; taken as " + std::to_string(check.nScore));
      return check.nScore;
    case SCORE_VERDICT::e_REFUSED:
      Log("player " + ShortForm(move.id) + " sent level " + std::to_string(move.nLevel) + ", above the top level " +
          std::to_string(ScoreRules::kTopLevel) + "; the move is refused");
      return std::nullopt;
  }
  // Reached only by a verdict outside the three cases; it counts as refused.
  return std::nullopt;
}

std::shared_lock<std::shared_mutex> GameService::ReadTurn() const {
  // A deferred lock owns nothing and unlocks nothing when it goes, so callers use the result the
  // same way in both cases.
  return m_bSerialise ? std::shared_lock(m_mutex) : std::shared_lock(m_mutex, std::defer_lock);
}

std::unique_lock<std::shared_mutex> GameService::WriteTurn() const {
  return m_bSerialise ? std::unique_lock(m_mutex) : std::unique_lock(m_mutex, std::defer_lock);
}

std::uint64_t GameService::PlaceOf(const PlayerId& id) const {
  const std::optional<Standing> standing = m_index.Find(id);
  return standing ? standing->nRank : 0;
}

// Callers hold a turn of the lock, so that the leaders' rows and the player's own place come from
// the same state.
std::string GameService::AnswerWithOwnRow(const RankRow& own) const { return RankAnswer(own, m_leaders.Rows()); }

void GameService::Serve(const NameRequest& request, const Reply& reply) {
  if (!IsValidName(request.strName)) {
    reply({200, NameAnswer(false)});
    return;
  }
  // The 0 stands in the stamp's place until ReserveName fills it.
  NameClaim claim{IdOf(request.strId), request.strName, 0, NameKey(request.strName), m_now()};
  const std::optional<bool> bSettled = ReserveName(claim);
  if (bSettled) {
    reply({200, NameAnswer(*bSettled)});
    return;
  }
  // The callback holds copies of the claim and the reply, as it usually runs after this call has
  // returned. A stopping writer runs it at once on this thread, and FinishClaim takes the lock for
  // writing, so the lock must not be held here.
  m_writer.ClaimName(claim, [this, claim, reply](std::optional<bool> bAccepted, std::int64_t nFirstReport) mutable {
    claim.nFirstReport = nFirstReport;
    FinishClaim(claim, bAccepted, reply);
  });
}

std::optional<bool> GameService::ReserveName(NameClaim& claim) {
  const std::unique_lock lock = WriteTurn();
  if (const std::optional<PlayerId> holder = m_names.FindHolder(claim.strNameKey)) {
    if (*holder != claim.id) return false;
    // The player's own name, or a look-alike of it they change to.
    const std::optional<RankedPlayer> held = m_index.FindPlayer(claim.id);
    if (held && held->strName == claim.strName) return true;
  }
  // A key the registry will not reserve is refused here, without asking the store.
  if (!m_names.Reserve(claim.strNameKey, claim.id)) return false;
  // Stamped only once the name is reserved, so a refused claim uses up no stamp.
  claim.nReachedAt = m_stamps.Next();
  return std::nullopt;
}

void GameService::FinishClaim(const NameClaim& claim, std::optional<bool> bAccepted, const Reply& reply) {
  {
    const std::unique_lock lock = WriteTurn();
    // The reservation ends whatever the outcome, or the name would stay blocked after a failed
    // commit. Ending it and holding the name in one turn of the lock leaves no gap for another
    // claim.
    m_names.EndReservation(claim.strNameKey);
    // A failed commit (nullopt) changes nothing here and is answered 503 below; a refusal by the
    // store is false and answered 200.
    if (bAccepted.value_or(false)) TakeName(claim);
  }
  if (!bAccepted) {
    Log("name of player " + ShortForm(claim.id) + " not stored: the commit failed");
    reply({503, "the name could not be stored; try again\n"});
    return;
  }
  Log("name of player " + ShortForm(claim.id) + (*bAccepted ? " accepted" : " refused: held in the store"));
  reply({200, NameAnswer(*bAccepted)});
}

void GameService::TakeName(const NameClaim& claim) {
  std::optional<RankedPlayer> held = m_index.FindPlayer(claim.id);
  // A player new to the index starts at level 0 with score 0, placed by the claim's stamp.
  RankedPlayer player{claim.strName, 0, 0, claim.nReachedAt, claim.nFirstReport};
  if (held) {
    // Release comes before Hold: when the new name is a look-alike with the same key, the other
    // order would let go of the name just taken.
    m_names.Release(NameKey(held->strName));
    // A rename keeps the level, score and stamp already held, so the claim's own stamp goes
    // unused.
    player = std::move(*held);
    player.strName = claim.strName;
    if (player.nFirstReport == 0) player.nFirstReport = claim.nFirstReport;
  }
  m_names.Hold(claim.strNameKey, claim.id);
  m_leaders.NoteChange(m_index.Put(claim.id, player).nTo);
}

}  // namespace qserver
