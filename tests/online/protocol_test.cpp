/*
 * Checks the text format shared with the game server, without a scene or a client. Requests are
 * built as script name plus query and compared whole. Answers are first split into ID and payload
 * by ParseServerAnswer, and a rank payload is then cut into rows by ParseRankRows, where the first
 * row is the player's own and the leaders follow.
 */
#include "game/online/protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Whole strings are compared, so key order counts. Text is encoded byte by byte: a blank becomes
// %20, not a plus sign, and each character of the third name takes three escapes. The score of
// 9000000000 needs more than 32 bits.
TEST(Protocol, RequestsCarryTheirKeysInOrderWithTextEncoded) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  const Case cases[] = {
      {RankRequest("dev-1", "Ann & Bob", 12, 9000000000LL),
       "readRankList.php?id=dev-1&name=Ann%20%26%20Bob&level=12&score=9000000000"},
      {NameRequest("dev-1", "a+b=c?"), "updateName.php?id=dev-1&name=a%2Bb%3Dc%3F"},
      {NameRequest("dev-1", "\xEC\x9D\xB4\xEB\xA6\x84"), "updateName.php?id=dev-1&name=%EC%9D%B4%EB%A6%84"},
      {LoginRequest("dev/1", 3), "loginAccount.php?id=dev%2F1&ver=1.0.0&count=3&device=android"},
      {AdvertRequest("dev-1", 6), "updateADS.php?id=dev-1&type=6"},
      {InterstitialRequest("dev-1"), "updateinterADS.php?id=dev-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A missing bar means an empty payload, and an ID the client doesn't know, such as 77, still
// parses.
TEST(Protocol, AnswerIsTheIdAndTheTextUpToASecondBar) {
  struct Case {
    const char* text;
    int nMsgID;
    const char* payload;
  };
  const Case cases[] = {
      {"1002|", 1002, ""}, {"1002", 1002, ""}, {"1001|a\nb\n", 1001, "a\nb\n"}, {"1001|row|more text", 1001, "row"},
      {"77|x", 77, "x"},
  };
  for (const Case& c : cases) {
    const auto answer = ParseServerAnswer(c.text);
    ASSERT_TRUE(answer.has_value()) << c.text;
    EXPECT_EQ(answer->nMsgID, c.nMsgID) << c.text;
    EXPECT_EQ(answer->strReqMsg, c.payload) << c.text;
  }
}

// The ID must be digits from the first character up to the bar, so a leading blank or trailing
// letter spoils it; 99999999999 is too large for an int.
TEST(Protocol, AnswerWithoutADecimalIdIsDropped) {
  for (const char* text : {"", "|1001", "abc|x", "1001x|", " 1001|", "99999999999|", "<html>"}) {
    EXPECT_FALSE(ParseServerAnswer(text).has_value()) << text;
  }
}

TEST(Protocol, RankRowsEndWithALineBreak) {
  EXPECT_EQ(ParseRankRows("1!Ann!3!40\n2!Bob!2!30\n").size(), 2U);
  // The last row without its line break is no row.
  EXPECT_EQ(ParseRankRows("1!Ann!3!40\n2!Bob!2!30").size(), 1U);
  EXPECT_TRUE(ParseRankRows("1!Ann!3!40").empty());
  EXPECT_TRUE(ParseRankRows("").empty());
}

TEST(Protocol, RankRowFieldsAreStoredWithTheirTypes) {
  // The score is the largest 64-bit value, and a fifth field is ignored.
  const auto rows = ParseRankRows("7!Ann & Bob!12!9223372036854775807!extra\n");
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].nRank, 7);
  EXPECT_EQ(rows[0].strName, "Ann & Bob");
  EXPECT_EQ(rows[0].nLevel, 12);
  EXPECT_EQ(rows[0].nScore, 9223372036854775807LL);
}

// One bad leader row costs only itself: the rows before and after it are kept in order.
TEST(Protocol, UnreadableLeaderRowsAreSkipped) {
  const auto rows = ParseRankRows(
      "5!Me!1!10\n"
      "1!Short!3\n"                     // three fields
      "x!Bad!3!4\n"                     // rank not a number
      "2!Big!3!99999999999999999999\n"  // score past 64 bits
      "3!Wide!3000000000!4\n"           // level past 32 bits
      "\n"                              // empty
      "4!Good!2!3\n");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].strName, "Me");
  EXPECT_EQ(rows[1].strName, "Good");
}

TEST(Protocol, AnUnreadableOwnRowListsNobody) {
  // The leaders must not stand in the player's own place.
  EXPECT_TRUE(ParseRankRows("?!Me!1!10\n1!Ann!3!40\n").empty());
}

TEST(Protocol, AtMostFiftyRowsAreKept) {
  std::string payload;
  for (int i = 0; i < 80; ++i)
    payload += std::to_string(i) + "!P" + std::to_string(i) + "!1!" + std::to_string(i) + "\n";
  const auto rows = ParseRankRows(payload);
  // Rows count from P0, so the fiftieth and last one kept is P49.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Contents::MAX_RANK));
  EXPECT_EQ(rows.back().strName, "P49");
}

}  // namespace
}  // namespace game
