/*
 * Plays through the rank panel as a player would: it taps buttons, types a name, lets the scripted
 * server answer and reads the widgets. Opening the panel with a registered name asks for the list,
 * while a player without one has to register first, and an accepted name leads straight to the
 * list request. An answer takes effect through Deliver, and silence is played out by letting time
 * run. The first row of a list answer is the player's own and fills a separate line; the rows
 * after it are the leaders.
 */
#include "game/online/rank_list.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text_input.h"
#include "game/online/protocol.h"
#include "game/presentation/widget_builders.h"
#include "tests/online/online_fixture.h"

namespace game {
namespace {

class RankPanel : public OnlineScene {
 protected:
  void OpenRank() {
    Tap("btnRank");
    Frame();
  }
  // Needs the panel to be open, since the register button is on it. The last tap confirms the
  // name.
  void Register(const std::string& name) {
    Tap("btnRegist");
    Widget<engine::TextInput>("ipRegistration").SetText(name);
    Tap("btnRegistName");
  }
  std::string Text(const std::string& path) { return Widget<engine::Label>(path).GetText(); }
  bool Shown(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
  // A player who registered before this run.
  void Named(const std::string& name) { Live().SetName(name); }
};

TEST_F(RankPanel, PlayerWithoutANameSeesTheRegisterButtonAndAsksNothing) {
  OpenRank();
  EXPECT_TRUE(Rank().IsRank());
  EXPECT_TRUE(Shown("btnRegist"));
  EXPECT_FALSE(Shown("objPlayerRank"));
  EXPECT_FALSE(Widget<engine::Label>("lbMyRecord").IsEnabled());
  EXPECT_FALSE(Shown("btnRank"));
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(Text("lbRank"), Context().GetText(1040));
  EXPECT_EQ(Text("lbRegist"), Context().GetText(1045));
}

TEST_F(RankPanel, RefusedNameReopensTheRegistrationWithTheRefusal) {
  OpenRank();
  Register("Taken");
  EXPECT_FALSE(Shown("objRagistration"));
  EXPECT_TRUE(Waiting());
  ASSERT_EQ(Asked().size(), 1U);
  EXPECT_NE(Asked()[0].find("updateName.php?id="), std::string::npos);
  EXPECT_NE(Asked()[0].find("&name=Taken"), std::string::npos);
  // Reading the sounds also empties the list, so the comparison below sees only what the refusal
  // played.
  Sounds();
  Reply("1003|");
  Deliver();
  EXPECT_TRUE(Shown("objRagistration"));
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Text("lbRegistMessage"), Context().GetText(1047));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_ui_msg_error"});
  // The name was typed but refused, so it must not have been kept.
  EXPECT_EQ(Live().GetName().value_or(""), "");
}

TEST_F(RankPanel, AcceptedNameIsSavedAndTheListFollows) {
  Live().SetTutorial(true);
  // Clears the record of earlier saves, so that Saved() below speaks for the accepted name.
  ForgetSave();
  OpenRank();
  Register("Ann & Bob");
  Reply("1002|");
  // Queued ahead, because the client sends the list request by itself while the first answer is
  // being handled. The first Deliver uses up 1002 and the second this one.
  Reply("1001|3!Ann & Bob!1!20000\n1!Zed!30!99999\n2!Amy!20!5000\n3!Ann & Bob!1!20000\n4!Cy!8!300\n");
  Deliver();
  EXPECT_EQ(Live().GetName(), "Ann & Bob");
  EXPECT_TRUE(Saved());
  ASSERT_EQ(Asked().size(), 2U);
  const std::string expected = "readRankList.php?id=" + PercentEncode(Live().m_strdeviceUniqueIdentifier.value_or("")) +
                               "&name=Ann%20%26%20Bob&level=" + std::to_string(Live().GetLevel()) +
                               "&score=" + std::to_string(Live().GetGold());
  EXPECT_NE(Asked()[1].find(expected), std::string::npos) << Asked()[1];
  Deliver();
  EXPECT_FALSE(Waiting());
  EXPECT_FALSE(Shown("btnRegist"));
  EXPECT_TRUE(Shown("objPlayerRank"));
  EXPECT_EQ(Text("objPlayerRank/lbRank"), "3");
  EXPECT_EQ(Text("objPlayerRank/lbLevel"), "Lv.1");
  EXPECT_EQ(Text("objPlayerRank/lbScore"), "20,000");
  EXPECT_EQ(View().GetListCount(), 4);
  EXPECT_EQ(Text("RankOnPlayer_01/lbName"), "Zed");
  EXPECT_EQ(Text("RankOnPlayer_04/lbRank"), "4");
  // Rows are 120 apart, starting at 90, so the second one sits at -30.
  EXPECT_EQ(Object("RankOnPlayer_02").GetLocalPosition().y, 90.0F - 120.0F);
}

TEST_F(RankPanel, AnAcceptanceNobodyAskedForKeepsTheRegisteredName) {
  Named("Me");
  OpenRank();
  // 1002 here answers a list request, with no registration under way. The stored name stays, and
  // no further list request goes out.
  Reply("1002|");
  Deliver();
  EXPECT_EQ(Live().GetName(), "Me");
  EXPECT_EQ(Asked().size(), 1U);
}

TEST_F(RankPanel, TheFirstThreeLeadersKeepTheirMark) {
  Named("Me");
  OpenRank();
  // Row 01 is A, not Me, because the player's own row is not listed among the leaders.
  Reply("1001|9!Me!1!1\n1!A!1!9\n2!B!1!8\n3!C!1!7\n4!D!1!6\n5!E!1!5\n");
  Deliver();
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Shown(IndexedName("RankOnPlayer", static_cast<std::size_t>(i)) + "/sprTopRank"), i <= 3) << i;
  }
}

TEST_F(RankPanel, ThePlayersOwnRowWearsTheMarkOnlyInTheFirstThree) {
  // Rank 0 is below three and still gets no mark, so the test for the mark needs a lower bound as
  // well.
  const std::pair<const char*, bool> cases[] = {{"1001|19!Me!1!1\n", false}, {"1001|2!Me!1!1\n", true},
                                                 {"1001|0!Me!1!1\n", false}};
  for (const auto& [answer, marked] : cases) {
    // Starts over for each answer, because a list once fetched is not asked for again in the same
    // scene.
    StartGame();
    Commands().FinishTutorial();
    Named("Me");
    OpenRank();
    Reply(answer);
    Deliver();
    EXPECT_EQ(Shown("objPlayerRank/sprTopRank"), marked) << answer;
  }
}

TEST_F(RankPanel, EveryLeaderCanBeScrolledIntoTheListWindow) {
  Named("Me");
  OpenRank();
  std::string answer = "1001|50!Me!1!1\n";
  // Stops one short of MAX_RANK, as the player's own row takes the first place in the answer. The
  // last leader is therefore row MAX_RANK - 1.
  for (int i = 1; i < Contents::MAX_RANK; ++i) answer += std::to_string(i) + "!P" + std::to_string(i) + "!1!1\n";
  Reply(answer);
  Deliver();
  auto& window = Widget<engine::ScrollList>("svRankList");
  const engine::GameObject& last = Object(IndexedName("RankOnPlayer", Contents::MAX_RANK - 1));
  // A function, so that the position is read afresh after scrolling.
  const auto lastRow = [&last] { return glm::vec2(last.GetWorldPosition()); };
  EXPECT_TRUE(window.WorldRect().Contains(glm::vec2(Object("RankOnPlayer_01").GetWorldPosition())));
  EXPECT_FALSE(window.WorldRect().Contains(lastRow()));
  // The last row lies below the window, so centre minus row is positive: exactly the distance that
  // brings the row to the middle.
  window.SetScroll(window.WorldRect().Centre().y - lastRow().y);
  EXPECT_TRUE(window.WorldRect().Contains(lastRow()));
}

TEST_F(RankPanel, OneRowAnswerShowsOnlyThePlayersRow) {
  Named("Me");
  OpenRank();
  Reply("1001|0!Me!1!1\n");
  Deliver();
  EXPECT_TRUE(Shown("objPlayerRank"));
  // The player's own line does not count as a list row.
  EXPECT_EQ(View().GetListCount(), 0);
}

TEST_F(RankPanel, SecondLookAfterAFetchAsksNothing) {
  Named("Me");
  OpenRank();
  Reply("1001|2!Me!1!1\n1!A!1!9\n");
  Deliver();
  Tap("btnRankClose");
  EXPECT_FALSE(Rank().IsRank());
  EXPECT_TRUE(Shown("btnRank"));
  OpenRank();
  // Still one request: the list fetched on the first look is shown again.
  EXPECT_EQ(Asked().size(), 1U);
  EXPECT_FALSE(Waiting());
}

TEST_F(RankPanel, SecondAnswerInOneSceneListsEveryoneOnce) {
  // The first answer is late: the player saw the no-answer box, looked
  // again, and then both answers came.
  Named("Me");
  OpenRank();
  // Goes past the 30-second limit without an answer, so nothing has been fetched and the second
  // look asks again.
  Run(31.0F);
  Tap("ibMessageOK");
  Tap("btnRankClose");
  OpenRank();
  EXPECT_EQ(Asked().size(), 2U);
  for (int i = 0; i < 2; ++i) {
    Reply("1001|2!Me!1!1\n1!A!1!9\n");
    Deliver();
  }
  // Both answers name the same single leader. Rows added on top of the old ones would make two.
  EXPECT_EQ(View().GetListCount(), 1);
}

TEST_F(RankPanel, SilentServerGivesTheNoAnswerBoxAfterThirtySeconds) {
  Named("Me");
  OpenRank();
  EXPECT_TRUE(Waiting());
  Run(29.5F);
  EXPECT_TRUE(Waiting());
  EXPECT_FALSE(Manager().GetMessageBox().IsShowing());
  // Drops the sounds so far, so that only those of the timeout are compared. The next second takes
  // the wait from 29.5 to 30.5 s, across the limit.
  Sounds();
  Run(1.0F);
  // The network step's own message clip, then the box's.
  EXPECT_EQ(Sounds(), std::vector<std::string>(2, "Sound/snd_ui_msg_error"));
  EXPECT_FALSE(Waiting());
  EXPECT_TRUE(Manager().GetMessageBox().IsShowing());
  EXPECT_EQ(Text("lbMessage"), Context().GetText(1039));
  EXPECT_TRUE(Rank().IsRank());  // the panel stays as it was
}

TEST_F(RankPanel, NameInputKeepsOnlyWhatTheServerMayAccept) {
  engine::TextInput& input = Widget<engine::TextInput>("ipRegistration");
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The bar and the exclamation mark separate fields in the server's answers, and line breaks
  // separate rows, so a name may hold none of them; tabs go too. The bytes E2 80 A8 and E2 80 A9
  // are the Unicode line and paragraph separators. The 26 letters are cut to 16, while Korean
  // letters, spaces and the ampersand stay.
  const Case cases[] = {
      {"A!b|c\nd\re\tf", "Abcdef"},
      {"line\xE2\x80\xA8sep\xE2\x80\xA9", "linesep"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
      {"\xEC\x9D\xB4\xEB\xA6\x84 & co", "\xEC\x9D\xB4\xEB\xA6\x84 & co"},
  };
  for (const Case& c : cases) {
    input.SetText(c.typed);
    EXPECT_EQ(input.GetText(), c.kept) << c.typed;
  }
}

TEST_F(RankPanel, AnEmptyNameIsRefusedAtOnceWithoutAsking) {
  OpenRank();
  Register("");
  // The box is open again with the same refusal text that the server's 1003 brings, but no request
  // was made.
  EXPECT_TRUE(Shown("objRagistration"));
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Text("lbRegistMessage"), Context().GetText(1047));
  EXPECT_TRUE(Asked().empty());
}

TEST_F(RankPanel, ClosingTheRegistrationSendsNothing) {
  OpenRank();
  Tap("btnRegist");
  // The box opens with the prompt, text 1046; the refusal is text 1047.
  EXPECT_EQ(Text("lbRegistMessage"), Context().GetText(1046));
  Tap("btnRegistNameClose");
  EXPECT_FALSE(Shown("objRagistration"));
  EXPECT_TRUE(Asked().empty());
}

}  // namespace
}  // namespace game
