/*
 * Drives the scripted HTTP server alone, without an engine, so that the test decides when a poll
 * happens. A request is only noted when it is made; a later Poll pairs it with a queued reply and
 * runs its callback, which adds to the shared list of answers.
 */
#include "engine/headless/scripted_http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScriptedServer : public ::testing::Test {
 protected:
  // The URL is captured by value because the callback runs in a later Poll. Callers keep the
  // returned hold, since letting go of it cancels the request.
  HttpRequest Ask(const std::string& url) {
    return http.Get(url, [this, url](const HttpResult& result) { answers.push_back(url + " " + result.GetText()); });
  }

  ScriptedHttp http;
  std::vector<std::string> answers;
};

TEST_F(ScriptedServer, WithoutRepliesItStaysSilent) {
  HttpRequest request = Ask("http://s/rank?id=1");
  for (int i = 0; i < 100; ++i) http.Poll();
  EXPECT_TRUE(request.IsPending());
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_THAT(http.GetRequestedUrls(), ElementsAre("http://s/rank?id=1"));
}

TEST_F(ScriptedServer, AReplyQueuedAheadAnswersTheNextRequestAtThePollAfterIt) {
  http.QueueReply(HttpResult::Answer("1002|"));
  // This poll finds no request to answer, so the reply must stay queued for the one made next.
  http.Poll();
  HttpRequest request = Ask("http://s/name");
  EXPECT_TRUE(request.IsPending()) << "never inside Get";
  http.Poll();
  EXPECT_THAT(answers, ElementsAre("http://s/name 1002|"));
  EXPECT_EQ(http.GetQueuedReplyCount(), 0U);
}

TEST_F(ScriptedServer, RepliesGoToTheRequestsStillAsking) {
  HttpRequest gone = Ask("http://s/a");
  HttpRequest kept = Ask("http://s/b");
  gone.Cancel();
  http.QueueReply(HttpResult::Answer("x"));
  http.Poll();
  EXPECT_THAT(answers, ElementsAre("http://s/b x"));
  EXPECT_THAT(http.GetRequestedUrls(), ElementsAre("http://s/a", "http://s/b")) << "the cancelled one was asked too";
}

}  // namespace
}  // namespace engine
