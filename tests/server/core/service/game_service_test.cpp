#include "server/core/service/game_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

#include "server/core/fairplay/score_rules.h"
#include "server/sqlite/sqlite_player_store.h"
#include "tests/server/support/temp_dir.h"

namespace qserver {
namespace {

// The service on a real store in a temporary folder, restartable.
class GameServiceTest : public ::testing::Test {
 protected:
  GameServiceTest() { Restart(); }
  ~GameServiceTest() override { Shut(); }

  void Restart() {
    Shut();
    std::string error;
    std::unique_ptr<SqlitePlayerStore> store = SqlitePlayerStore::Open(m_dir.Path() / "players.sqlite3", error);
    ASSERT_NE(store, nullptr) << error;
    m_backend = InProcessBackend(std::move(store), {}, error);
    ASSERT_TRUE(m_backend) << error;
    m_writer = std::make_unique<WriteBehind>(*m_backend->store, WriteBehind::Settings{std::chrono::milliseconds(5)});
    m_service = std::make_unique<GameService>(*m_backend, *m_writer, [this] { return m_nNow.load(); });
  }

  // Stops the service and the writer, which commits everything acknowledged.
  void Shut() {
    if (m_service) m_service->Stop();
    if (m_writer) m_writer->Stop();
    m_service.reset();
    m_writer.reset();
    m_backend.reset();
  }

  Answer Ask(Request request) {
    std::promise<Answer> promise;
    std::future<Answer> answer = promise.get_future();
    m_service->Handle(request, [&promise](Answer given) { promise.set_value(std::move(given)); });
    return answer.get();
  }
  std::string Name(const std::string& device, const std::string& name) {
    return Ask(NameRequest{device, name}).strBody;
  }
  std::string Rank(const std::string& device, const std::string& name, std::int32_t level, std::int64_t score) {
    return Ask(RankRequest{device, name, level, score}).strBody;
  }
  static std::vector<std::string> Rows(const std::string& answer) {
    EXPECT_EQ(answer.substr(0, 5), "1001|");
    std::vector<std::string> rows;
    std::istringstream lines(answer.substr(5));
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
  }
  PlayerId Id(std::string_view device) const { return HashDeviceId(m_backend->store->GetSalt(), device); }

  servertest::TempDir m_dir;
  std::atomic<std::int64_t> m_nNow{1'800'000'000};  // the service's clock, in Unix seconds
  std::optional<Backend> m_backend;
  std::unique_ptr<WriteBehind> m_writer;
  std::unique_ptr<GameService> m_service;
};

TEST_F(GameServiceTest, ANameGoesToTheFirstPlayerWhoAsks) {
  EXPECT_EQ(Name("dev-a", "Alice"), "1002|");
  EXPECT_EQ(Name("dev-b", "Alice"), "1003|");
  EXPECT_EQ(Name("dev-a", "Alice"), "1002|") << "asking again for one's own name";
  // A reader cannot tell these from "Alice": they count as taken.
  const char* lookAlikes[] = {
      "alice",
      "ALICE",
      "\xEF\xBC\xA1lice",                      // a fullwidth A
      "\xD0\x90lice",                           // a Cyrillic A
      "Al\xD1\x96\xD1\x81\xD0\xB5",               // Cyrillic i, c and e
      "A\xE2\x85\xBCice",                      // a small roman numeral fifty for the l
  };
  for (const char* name : lookAlikes) EXPECT_EQ(Name("dev-b", name), "1003|") << name;
  // Invisible characters are refused outright, whatever they sit in.
  for (const char* name : {"Al\xE2\x80\x8B" "ice", "Bob\xE2\x80\x8D", "\xE3\x85\xA4" "Eve", "Eve\xC2\xA0"}) {
    EXPECT_EQ(Name("dev-c", name), "1003|") << name;
  }
  EXPECT_EQ(Name("dev-a", "ALICE"), "1002|") << "the holder may change to a look-alike of their own name";
  EXPECT_EQ(Rows(Rank("dev-a", "ALICE", 1, 1))[0], "1!ALICE!1!1");
  EXPECT_EQ(Name("dev-b", "Alicia"), "1002|") << "a different name is free";
  EXPECT_EQ(Name("dev-c", "a!b"), "1003|");
  EXPECT_EQ(Name("dev-c", std::string(17, 'x')), "1003|");
  EXPECT_EQ(Name("dev-c", ""), "1003|");
  EXPECT_EQ(Name("dev-c", "Mal\xC3ory"), "1003|");
  EXPECT_EQ(Name("dev-c", std::string(300, 'x')), "1003|");
}

TEST_F(GameServiceTest, ARenameFreesTheOldName) {
  ASSERT_EQ(Name("dev-a", "Alice"), "1002|");
  ASSERT_EQ(Rank("dev-a", "Alice", 4, 700), "1001|1!Alice!4!700\n1!Alice!4!700\n");
  EXPECT_EQ(Name("dev-a", "Alicia"), "1002|");
  EXPECT_EQ(Name("dev-b", "Alice"), "1002|");
  // Alice is now dev-b's name, and a newly named player enters the list at level 0 with score 0,
  // hence the last row.
  EXPECT_EQ(Rank("dev-a", "Alicia", 4, 700), "1001|1!Alicia!4!700\n1!Alicia!4!700\n2!Alice!0!0\n")
      << "the score stays with the renamed player";
}

TEST_F(GameServiceTest, RowZeroIsTheAskingPlayerThenTheLeadersByScoreAndWhoGotThereFirst) {
  for (const char* name : {"Ann", "Ben", "Cid", "Dot"}) ASSERT_EQ(Name(std::string("dev-") + name, name), "1002|");
  Rank("dev-Ann", "Ann", 3, 500);
  Rank("dev-Ben", "Ben", 9, 900);
  Rank("dev-Cid", "Cid", 5, 500);  // reaches 500 after Ann
  EXPECT_EQ(Rows(Rank("dev-Dot", "Dot", 1, 10)),
            (std::vector<std::string>{"4!Dot!1!10", "1!Ben!9!900", "2!Ann!3!500", "3!Cid!5!500", "4!Dot!1!10"}));
  // Ann moves away from 500 and back: now she reached it after Cid.
  Rank("dev-Ann", "Ann", 3, 501);
  // The score goes down from 501 as asked, since the latest report counts and not the best one.
  // Returning to 500 gets a new stamp, later than Cid's, while Cid's repeat of an unchanged 500 in
  // the next check keeps the old one.
  EXPECT_EQ(Rows(Rank("dev-Ann", "Ann", 3, 500))[0], "3!Ann!3!500");
  EXPECT_EQ(Rows(Rank("dev-Cid", "Cid", 5, 500))[0], "2!Cid!5!500");
}

TEST_F(GameServiceTest, TheAnswerHoldsAtMostFiftyRows) {
  for (int i = 0; i < 60; ++i) {
    const std::string device = "dev-" + std::to_string(i);
    ASSERT_EQ(Name(device, "P" + std::to_string(i)), "1002|");
    Rank(device, "P" + std::to_string(i), 1, 1000 - i);
  }
  // P59 repeats its own score, 1000 - 59 = 941, and so stays 60th, outside the leaders shown. Its
  // row and 49 leaders make the fifty, ending with P48 at 1000 - 48 = 952.
  const std::vector<std::string> rows = Rows(Rank("dev-59", "P59", 1, 941));
  ASSERT_EQ(rows.size(), 50U);
  EXPECT_EQ(rows[0], "60!P59!1!941");
  EXPECT_EQ(rows[1], "1!P0!1!1000");
  EXPECT_EQ(rows[49], "49!P48!1!952");
}

TEST_F(GameServiceTest, AnUnregisteredPlayerHoldsNoPlace) {
  ASSERT_EQ(Name("dev-a", "Alice"), "1002|");
  EXPECT_EQ(Rank("dev-ghost", "Ghost", 3, 10), "1001|0!Ghost!3!10\n1!Alice!0!0\n");
  EXPECT_EQ(Rank("dev-ghost", "Gh|ost", 3, 10), "1001|0!!3!10\n1!Alice!0!0\n")
      << "a name that could never be registered is not echoed";
  EXPECT_EQ(Name("dev-b", "Ghost"), "1002|") << "a rank request registers nothing";
}

// An index shared between processes can lose a player between reading
// them and reading their place (its server emptied): here, every place read
// finds nobody while `bVanished` holds.
class VanishingIndex final : public RankIndex {
 public:
  explicit VanishingIndex(std::unique_ptr<RankIndex> real) : m_real(std::move(real)) {}
  RankMove Put(const PlayerId& id, RankedPlayer player) override { return m_real->Put(id, std::move(player)); }
  [[nodiscard]] std::optional<Standing> Find(const PlayerId& id) const override {
    return bVanished ? std::nullopt : m_real->Find(id);
  }
  [[nodiscard]] std::optional<RankedPlayer> FindPlayer(const PlayerId& id) const override {
    return m_real->FindPlayer(id);
  }
  [[nodiscard]] std::vector<Standing> Leaders(std::size_t count) const override { return m_real->Leaders(count); }
  [[nodiscard]] std::size_t Size() const override { return m_real->Size(); }

  std::atomic<bool> bVanished = false;

 private:
  std::unique_ptr<RankIndex> m_real;
};

// Whether the score is unchanged (answered at once) or refused (a level
// above the top), a player whose place is gone is answered with no place.
TEST_F(GameServiceTest, APlayerWhosePlaceVanishedIsAnsweredWithNoPlace) {
  ASSERT_EQ(Name("dev-a", "Ann"), "1002|");
  ASSERT_EQ(Rows(Rank("dev-a", "Ann", 3, 10))[0], "1!Ann!3!10");
  m_service->Stop();
  auto vanishing = std::make_unique<VanishingIndex>(std::move(m_backend->index));
  VanishingIndex& index = *vanishing;
  m_backend->index = std::move(vanishing);
  m_service = std::make_unique<GameService>(*m_backend, *m_writer, [this] { return m_nNow.load(); });
  index.bVanished = true;
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 3, 10))[0], "0!Ann!3!10") << "unchanged";
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 35, 10))[0], "0!Ann!3!10") << "refused";
}

TEST_F(GameServiceTest, ARestartKeepsNamesScoresAndTheirOrder) {
  ASSERT_EQ(Name("dev-a", "Alice"), "1002|");
  ASSERT_EQ(Name("dev-b", "Bob"), "1002|");
  Rank("dev-a", "Alice", 7, 300);
  Rank("dev-b", "Bob", 2, 300);
  Restart();
  EXPECT_EQ(Name("dev-c", "Alice"), "1003|");
  // Alice and Bob tie at 300, so keeping her ahead takes the stored order of arrival and not just
  // the scores.
  EXPECT_EQ(Rank("dev-b", "Bob", 2, 300), "1001|2!Bob!2!300\n1!Alice!7!300\n2!Bob!2!300\n");
}

// Two services on one back end stand for two server processes on one list:
// what one of them changes, the other answers from at once, since neither
// keeps names, stamps or leaders of its own.
TEST_F(GameServiceTest, TwoServicesOnOneBackEndServeOneList) {
  GameService other(*m_backend, *m_writer);
  const auto askOther = [&other](Request request) {
    std::promise<Answer> promise;
    std::future<Answer> answer = promise.get_future();
    other.Handle(request, [&promise](Answer given) { promise.set_value(std::move(given)); });
    return answer.get().strBody;
  };
  ASSERT_EQ(Name("dev-a", "Ann"), "1002|");
  EXPECT_EQ(askOther(NameRequest{"dev-b", "Ann"}), "1003|") << "a name held through the other";
  ASSERT_EQ(askOther(NameRequest{"dev-b", "Ben"}), "1002|");
  Rank("dev-a", "Ann", 2, 500);
  EXPECT_EQ(askOther(RankRequest{"dev-b", "Ben", 3, 500}), "1001|2!Ben!3!500\n1!Ann!2!500\n2!Ben!3!500\n")
      << "Ann reached 500 first, through the other service";
  EXPECT_EQ(Rank("dev-c", "Cid", 1, 1), "1001|0!Cid!1!1\n1!Ann!2!500\n2!Ben!3!500\n")
      << "the leaders as the other service left them";
  other.Stop();
}

TEST_F(GameServiceTest, ReportsAreCountedAndAnsweredWithAnEmptyBody) {
  const Request reports[] = {LoginRequest{"dev-a", "1.0.0", 1, "android"}, LoginRequest{"dev-a", "1.0.0", 2, "android"},
                             AdvertRequest{"dev-a", 3}, AdvertRequest{"dev-a", 3}, AdvertRequest{"dev-a", 6},
                             InterstitialRequest{"dev-a"}};
  for (const Request& report : reports) {
    const Answer answer = Ask(report);
    EXPECT_EQ(answer.nStatus, 200U);
    EXPECT_EQ(answer.strBody, "");
  }
  const PlayerId id = Id("dev-a");
  Shut();
  std::string error;
  const auto store = SqlitePlayerStore::Open(m_dir.Path() / "players.sqlite3", error);
  EXPECT_EQ(store->CountLogins(id), 2);
  EXPECT_EQ(store->CountAdvertViews(id, 3), 2);
  EXPECT_EQ(store->CountAdvertViews(id, 6), 1);
  // The interstitial report is counted as type 0, a value updateADS itself refuses.
  EXPECT_EQ(store->CountAdvertViews(id, 0), 1);
}

TEST_F(GameServiceTest, ClaimsRacingForOneNameGiveItToOne) {
  std::vector<std::future<Answer>> answers;
  std::vector<std::promise<Answer>> promises(8);
  for (std::size_t i = 0; i < promises.size(); ++i) {
    answers.push_back(promises[i].get_future());
    // The next claim is handed in without waiting for the last answer, so several can be pending.
    // The vector is sized up front, so the references to its promises stay valid.
    m_service->Handle(NameRequest{"dev-" + std::to_string(i), "Same"},
                      [&promise = promises[i]](Answer answer) { promise.set_value(std::move(answer)); });
  }
  int accepted = 0;
  for (auto& answer : answers) accepted += answer.get().strBody == "1002|" ? 1 : 0;
  EXPECT_EQ(accepted, 1);
}

// Scores moving on several threads at once: every request is answered once,
// with a place that was true when its move was applied, and the list ends in
// score order.
TEST_F(GameServiceTest, ScoresMovingOnManyThreadsAreEachAnsweredOnceAndAllKept) {
  constexpr int kThreads = 4;
  constexpr int kPlayersEach = 25;
  constexpr int kRounds = 20;
  for (int t = 0; t < kThreads; ++t) {
    for (int p = 0; p < kPlayersEach; ++p) {
      const std::string name = "T" + std::to_string(t) + "P" + std::to_string(p);
      ASSERT_EQ(Name("dev-" + name, name), "1002|");
    }
  }
  std::vector<std::thread> threads;
  std::atomic<int> answered{0};
  std::atomic<int> placeless{0};
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      for (int round = 1; round <= kRounds; ++round) {
        for (int p = 0; p < kPlayersEach; ++p) {
          const std::string name = "T" + std::to_string(t) + "P" + std::to_string(p);
          // Each answer is a fresh promise: a second reply would throw.
          const std::string answer = Rank("dev-" + name, name, round, (round * 1000) + (t * kPlayersEach) + p);
          ++answered;
          if (Rows(answer).empty() || Rows(answer)[0].starts_with("0!")) ++placeless;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(answered, kThreads * kPlayersEach * kRounds);
  EXPECT_EQ(placeless, 0);
  // Everyone's last score, highest first.
  for (int t = 0; t < kThreads; ++t) {
    for (int p = 0; p < kPlayersEach; ++p) {
      const std::string name = "T" + std::to_string(t) + "P" + std::to_string(p);
      // Final scores run from 20000 to 20099 and the highest is first: T0P0 has 20000 and place
      // 100, T3P24 has 20099 and place 100 - 75 - 24 = 1.
      const int nPlace = (kThreads * kPlayersEach) - (t * kPlayersEach) - p;
      const std::string score = std::to_string((kRounds * 1000) + (t * kPlayersEach) + p);
      // Asking again with the same score leaves the order as it is, so one check does not disturb
      // the next.
      EXPECT_EQ(Rows(Rank("dev-" + name, name, kRounds, std::stoll(score)))[0],
                std::to_string(nPlace) + "!" + name + "!" + std::to_string(kRounds) + "!" + score);
    }
  }
}

// A score no play could have reached since the player's first report is
// clamped to the most it could be, and grows with time like an honest one; a
// level above the top is refused and the player keeps what they had.
TEST_F(GameServiceTest, ClampsAnImpossibleScoreAndRefusesAnImpossibleLevel) {
  constexpr std::int64_t kHuge = 9'000'000'000'000'000'000;
  ASSERT_EQ(Name("dev-a", "Ann"), "1002|");
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 30, kHuge))[0], "1!Ann!30!" + std::to_string(MostScoreAfter(0)));
  m_nNow += 60;
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 30, kHuge))[0], "1!Ann!30!" + std::to_string(MostScoreAfter(60)));
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 35, 7))[0], "1!Ann!30!" + std::to_string(MostScoreAfter(60)))
      << "a level above the top moves nothing";
  m_nNow += 365 * 24 * 3600;
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 34, kHuge))[0], "1!Ann!34!" + std::to_string(kHuge)) << "reachable in a year";
}

// The bound counts from the player's first report, a login before their
// registration included, and still does after a restart.
TEST_F(GameServiceTest, TheBoundCountsFromTheFirstLoginAcrossRestarts) {
  EXPECT_EQ(Ask(LoginRequest{"dev-a", "1.0.0", 1, "android"}).strBody, "");
  Restart();  // the login is stored
  m_nNow += 3600;
  ASSERT_EQ(Name("dev-a", "Ann"), "1002|");
  const std::string taken = std::to_string(MostScoreAfter(3600));
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 30, std::numeric_limits<std::int64_t>::max()))[0], "1!Ann!30!" + taken);
  Restart();
  EXPECT_EQ(Rows(Rank("dev-a", "Ann", 30, std::numeric_limits<std::int64_t>::max()))[0], "1!Ann!30!" + taken);
}

}  // namespace
}  // namespace qserver
