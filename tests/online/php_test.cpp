/*
 * Exercises the game server client with scripted replies: what it requests, how it reads an
 * answer, and when it gives up waiting. A test sends a packet, queues a reply before or after
 * that, pumps the answer through by hand, and then reads the client's flags. An awaited request
 * ends either with a completed answer or with the no-answer flag, and some events end the wait
 * with neither. The Take calls consume the flag they return.
 */
#include "game/online/php.h"

#include <gtest/gtest.h>

#include "game/online/protocol.h"
#include "tests/online/online_fixture.h"

namespace game {
namespace {

// The client alone: answers are delivered and dispatched by hand and time
// is given to the client directly, so that the play scene's network step
// never takes the flags first.
class GameServerClient : public OnlineScene {
 protected:
  // The order matters: the first call brings the answer to the client, which parses it, and the
  // second lets the client act on what was parsed.
  void Dispatch() {
    Engine().DeliverEvents();
    Client().UpdatePacket();
  }
  // Passes time in half-second steps, which a float holds exactly, so no error builds up.
  // Wait(30.5F) makes 61 steps, the first total beyond the 30-second limit.
  void Wait(float fSeconds) {
    for (float f = 0.0F; f < fSeconds; f += 0.5F) Client().UpdatePacketTime(0.5F);
  }
};

TEST_F(GameServerClient, RequestGoesToTheConfiguredServerUnderTheBasePath) {
  // The configured address ends in a slash, and the base path must still follow after a single
  // one.
  Registry().SetServerURL("https://rank.example:9443/");
  Client().SendPacket(NameRequest("dev", "Ann"), false);
  ASSERT_FALSE(Asked().empty());
  EXPECT_EQ(Asked().back(), "https://rank.example:9443/quorvane/updateName.php?id=dev&name=Ann");
}

TEST_F(GameServerClient, AwaitedAnswerTimesOutOnceAfterMoreThanThirtySeconds) {
  PHP& client = Client();
  // The second argument is false for a request whose answer is awaited and true for a report that
  // expects none.
  client.SendPacket(RankRequest("dev", "Ann", 1, 0), false);
  for (int i = 0; i < 60; ++i) client.UpdatePacketTime(0.5F);  // exactly 30 s
  EXPECT_FALSE(client.TakeNoAnswer());
  // The limit has to be exceeded: 60 steps of 0.5 s reach 30 s without a timeout, and the 61st
  // raises it.
  client.UpdatePacketTime(0.5F);
  EXPECT_TRUE(client.TakeNoAnswer());
  EXPECT_FALSE(client.IsPacketSend());
  // The flag was taken and nothing is pending any more, so further time must not raise it again.
  client.UpdatePacketTime(60.0F);
  EXPECT_FALSE(client.TakeNoAnswer());
}

TEST_F(GameServerClient, ReportSentWhileAnAnswerIsAwaitedStopsItsTimeout) {
  Client().SendPacket(RankRequest("dev", "Ann", 1, 0), false);
  // From here on nothing is awaited, so after 31 s there is neither a timeout nor a completed
  // answer.
  Client().SendPacket(AdvertRequest("dev", 2), true);
  Wait(31.0F);
  EXPECT_FALSE(Client().TakeNoAnswer());
  EXPECT_FALSE(Client().TakeRecvComplete());
}

TEST_F(GameServerClient, RegistrationAnswersCompleteWithOrWithoutTheBar) {
  for (const char* answer : {"1002|", "1002", "1003|ignored"}) {
    Reply(answer);
    Client().SendPacket(NameRequest("dev", "Ann"), false);
    Dispatch();
    EXPECT_TRUE(Client().TakeRecvComplete()) << answer;
    // std::stoi stops at the bar, so "1003|ignored" is compared as 1003.
    EXPECT_EQ(Client().GetMsgID(), std::stoi(answer)) << answer;
    EXPECT_FALSE(Client().IsPacketSend()) << answer;
  }
}

// A row reads rank!name!level!score, and the player's own row comes first. Were the rows appended,
// the second answer would leave five instead of two.
TEST_F(GameServerClient, RankAnswerReplacesTheRowsOfTheLastOne) {
  Reply("1001|4!Me!2!500\n1!Top!9!9000\n2!Old!8!8000\n");
  Client().SendPacket(RankRequest("dev", "Me", 2, 500), false);
  Dispatch();
  ASSERT_EQ(Client().GetRankRows().size(), 3U);
  Reply("1001|4!Me!2!500\n1!Top!9!9000\n");
  Client().SendPacket(RankRequest("dev", "Me", 2, 500), false);
  Dispatch();
  EXPECT_TRUE(Client().TakeRecvComplete());
  const std::vector<RankListInfo>& rows = Client().GetRankRows();
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].nRank, 4);
  EXPECT_EQ(rows[1].strName, "Top");
  EXPECT_EQ(rows[1].nScore, 9000);
}

// An answer with a number in front counts as an answer even if the client has no use for that
// number, so the wait ends without either flag.
TEST_F(GameServerClient, OtherAnswerIdsStopTheTimeoutButCompleteNothing) {
  Reply("1004|whatever");
  Client().SendPacket(RankRequest("dev", "Me", 2, 500), false);
  Dispatch();
  EXPECT_FALSE(Client().IsPacketSend());
  Wait(31.0F);
  EXPECT_FALSE(Client().TakeRecvComplete());
  EXPECT_FALSE(Client().TakeNoAnswer());
}

// None of these replies ends the wait: the packet stays pending until the time runs out.
TEST_F(GameServerClient, MalformedAnswersAndFailuresEndByTheTimeout) {
  struct Case {
    engine::HttpResult reply;
    const char* logged;
  };
  const Case cases[] = {
      {engine::HttpResult::Answer("<html>oops</html>"), "readRankList.php answered: <html>oops</html>"},
      {engine::HttpResult::Answer(""), "readRankList.php answered: "},
      {engine::HttpResult::Failure("connection refused"), "readRankList.php failed: connection refused"},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case, so a line left by an earlier one cannot satisfy the
    // search.
    log.clear();
    Server().QueueReply(c.reply);
    Client().SendPacket(RankRequest("secret-device-id", "Me", 2, 500), false);
    Dispatch();
    EXPECT_TRUE(Client().IsPacketSend()) << c.logged;
    EXPECT_FALSE(Client().TakeRecvComplete()) << c.logged;
    Wait(30.5F);
    EXPECT_TRUE(Client().TakeNoAnswer()) << c.logged;
    // The whole line is compared. It names the script but not its query, which holds the device
    // id.
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("server: ") + c.logged), log.end()) << c.logged;
    for (const std::string& line : log) EXPECT_EQ(line.find("secret-device-id"), std::string::npos) << line;
  }
}

TEST_F(GameServerClient, LoggedAnswerCannotForgeLogLines) {
  // The line break inside the answer has to appear in the log as the text \x0A, which keeps the
  // answer on one line.
  Reply("1002|\nserver: forged");
  Client().SendPacket(NameRequest("dev", "Ann"), false);
  Dispatch();
  EXPECT_NE(std::find(log.begin(), log.end(), "server: updateName.php answered: 1002|\\x0Aserver: forged"), log.end());
}

TEST_F(GameServerClient, AnswerAfterTheSceneWentFindsNobody) {
  Client().SendPacket(RankRequest("dev", "Me", 2, 500), false);
  // Client() is looked up by scene at each call, so after the load it is no longer the client that
  // sent the request.
  ASSERT_TRUE(Engine().LoadSceneNow("PlayScene"));
  Reply("1001|1!Me!2!500\n");
  Dispatch();
  EXPECT_TRUE(Client().GetRankRows().empty());
  EXPECT_FALSE(Client().TakeRecvComplete());
}

TEST_F(GameServerClient, PostSendsAFormOfEveryEntry) {
  // The entries are given as name, id and come out ordered by key. The ampersand in the value
  // becomes %26, or it would read as the start of another entry.
  Client().POST("http://127.0.0.1:8470/quorvane/form", {{"name", "Ann & Bob"}, {"id", "dev"}});
  ASSERT_EQ(Server().GetPostedForms().size(), 1U);
  EXPECT_EQ(Server().GetPostedForms()[0], "id=dev&name=Ann%20%26%20Bob");
  Reply("1002|");
  Dispatch();
  EXPECT_TRUE(Client().TakeRecvComplete());
}

}  // namespace
}  // namespace game
