/*
 * Feeds raw request targets to ParseRequestTarget and checks both sides of the variant it returns.
 * Decoded unwraps the accepted side into one endpoint's struct for the two tests of good requests,
 * while the table of refusals reads the RequestError side directly. Together they pin a strict
 * form: exact path, fixed parameters in fixed order, plain decimal numbers.
 */
#include "server/core/protocol/requests.h"

#include <gtest/gtest.h>

#include <string>

namespace qserver {
namespace {

// T must be one of the structs Request can hold. A refusal or a different endpoint is recorded as
// a non-fatal failure and a value-initialized T comes back, since gtest's fatal assertions cannot
// be used in a function that returns a value. The caller's field checks then still run, on
// defaults.
template <class T>
T Decoded(const std::string& target) {
  const ParsedRequest parsed = ParseRequestTarget(target);
  const auto* request = std::get_if<Request>(&parsed);
  if (request == nullptr) {
    ADD_FAILURE() << target << ": refused, " << std::get<RequestError>(parsed).strReason;
    return {};
  }
  const T* typed = std::get_if<T>(request);
  if (typed == nullptr) ADD_FAILURE() << target << ": another endpoint";
  return typed != nullptr ? *typed : T{};
}

TEST(RequestTarget, DecodesEachEndpointAsTheClientSendsIt) {
  const auto login = Decoded<LoginRequest>("/quorvane/loginAccount.php?id=dev%2D1&ver=1.0.0&count=7&device=android");
  EXPECT_EQ(login.strId, "dev-1");
  EXPECT_EQ(login.strVersion, "1.0.0");
  EXPECT_EQ(login.nPlayCount, 7);
  EXPECT_EQ(login.strDevice, "android");

  // The query has to be split at '&' before its values are decoded: %26 turned into '&' first
  // would end the name at "A". The score is the largest signed 64-bit value, and the table of
  // refusals holds the number one above it.
  const auto rank =
      Decoded<RankRequest>("/quorvane/readRankList.php?id=abc&name=A%26B%20%ED%95%9C&level=12&score=9223372036854775807");
  EXPECT_EQ(rank.strId, "abc");
  EXPECT_EQ(rank.strName, "A&B \xED\x95\x9C");
  EXPECT_EQ(rank.nLevel, 12);
  EXPECT_EQ(rank.nScore, 9223372036854775807);

  const auto name = Decoded<NameRequest>("/quorvane/updateName.php?id=abc&name=Zo%C3%AB");
  EXPECT_EQ(name.strId, "abc");
  EXPECT_EQ(name.strName, "Zo\xC3\xAB");

  const auto advert = Decoded<AdvertRequest>("/quorvane/updateADS.php?id=abc&type=6");
  EXPECT_EQ(advert.nType, 6);

  EXPECT_EQ(Decoded<InterstitialRequest>("/quorvane/updateinterADS.php?id=abc").strId, "abc");
}

// A claim's name is the service's to judge: one that breaks the name rules
// is still a well-formed request, refused later like a taken name.
TEST(RequestTarget, HandsOnANameClaimWhateverItsNameHolds) {
  // Of the claim's name just the escapes are checked here. A lone %C3 or a surrogate comes through
  // as raw bytes, whereas readRankList answers 400 to the same %C3; an undecodable %ZZ is refused
  // by both.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"%C3", "\xC3"},
      {"%ED%A0%80", "\xED\xA0\x80"},
      {std::string(RequestLimits::kMaxTextBytes + 1, 'n'), std::string(RequestLimits::kMaxTextBytes + 1, 'n')},
      {"a%21b", "a!b"},
  };
  for (const auto& [encoded, decoded] : cases) {
    EXPECT_EQ(Decoded<NameRequest>("/quorvane/updateName.php?id=abc&name=" + encoded).strName, decoded) << encoded;
  }
}

// The bad-request catalogue: each answers the status named, whatever follows.
TEST(RequestTarget, RefusesWhatTheClientNeverSends) {
  const std::string longId(RequestLimits::kMaxIdBytes + 1, 'x');
  // 404 is for a path that matches no endpoint exactly, letter case included; 400 is for a known
  // path with a query out of form, down to swapped parameters or a trailing '&'. Numbers fail one
  // step past their range: level 2147483648 exceeds a signed 32-bit integer by one, and advert
  // type 7 follows the accepted 6.
  const std::pair<std::string, unsigned> cases[] = {
      {"/", 404},
      {"/quorvane/", 404},
      {"/quorvane/deleteAll.php?id=a", 404},
      {"/other/readRankList.php?id=a&name=b&level=1&score=2", 404},
      {"/quorvane/readRankList.php/x?id=a&name=b&level=1&score=2", 404},
      {"/quorvane/READRANKLIST.PHP?id=a&name=b&level=1&score=2", 404},
      {"/quorvane/readRankList.php", 400},
      {"/quorvane/readRankList.php?", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=1", 400},
      {"/quorvane/readRankList.php?id=a&name=b&score=2&level=1", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=1&score=2&extra=3", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=1&score=2&", 400},
      {"/quorvane/readRankList.php?id=a&id=a&name=b&level=1&score=2", 400},
      {"/quorvane/readRankList.php?id&name=b&level=1&score=2", 400},
      {"/quorvane/readRankList.php?id=&name=b&level=1&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=&level=1&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=-1&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=%2B1&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=1.5&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=2147483648&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=1&score=9223372036854775808", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level=1&score=", 400},
      {"/quorvane/readRankList.php?id=a&name=b&level= 1&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=%ZZ&level=1&score=2", 400},
      {"/quorvane/readRankList.php?id=a&name=%C3&level=1&score=2", 400},
      {"/quorvane/readRankList.php?id=%FF&name=b&level=1&score=2", 400},
      {"/quorvane/readRankList.php?id=" + longId + "&name=b&level=1&score=2", 400},
      {"/quorvane/updateName.php?name=b&id=a", 400},
      {"/quorvane/updateName.php?id=a", 400},
      {"/quorvane/updateName.php?id=a&name", 400},
      {"/quorvane/updateName.php?id=a&name=%ZZ", 400},
      {"/quorvane/updateName.php?id=a&name=%C", 400},
      {"/quorvane/updateName.php?id=&name=b", 400},
      {"/quorvane/updateName.php?id=%FF&name=b", 400},
      {"/quorvane/updateName.php?id=" + longId + "&name=b", 400},
      {"/quorvane/updateADS.php?id=a&type=0", 400},
      {"/quorvane/updateADS.php?id=a&type=7", 400},
      {"/quorvane/updateADS.php?id=a", 400},
      {"/quorvane/updateinterADS.php?id=a&type=1", 400},
      {"/quorvane/loginAccount.php?id=a&ver=1.0.0&count=x&device=android", 400},
      {"/quorvane/loginAccount.php?id=a&ver=&count=1&device=android", 400},
      {"/quorvane/updateinterADS.php?id=" + std::string(RequestLimits::kMaxTargetBytes, 'a'), 414},
  };
  for (const auto& [target, status] : cases) {
    const ParsedRequest parsed = ParseRequestTarget(target);
    // get_if points into parsed, which therefore has to be a named variable that outlives the
    // checks.
    const auto* error = std::get_if<RequestError>(&parsed);
    // Fatal, because the next line reads through the pointer. The cut to 100 characters keeps the
    // 414 case, longer than kMaxTargetBytes, from filling the log.
    ASSERT_NE(error, nullptr) << target.substr(0, 100);
    EXPECT_EQ(error->nStatus, status) << target.substr(0, 100);
    EXPECT_FALSE(error->strReason.empty());
  }
}

}  // namespace
}  // namespace qserver
