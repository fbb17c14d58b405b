/*
 * Follows HTTP requests through whole engine frames, with the platform's scripted server giving
 * the replies. A request made in one place is answered in a later Step, and its completion writes
 * to the same log as the probes, so one list shows the order of answers and updates. The
 * HttpRequest that Get returns is a hold: a request lives only as long as its hold, which is why
 * the tests keep holds in variables that outlast the frames they step through.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/scripted_http.h"
#include "engine/http/http.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Probe;

// How a completion shows up in the fixture's log.
std::string Describe(const std::string& who, const HttpResult& result) {
  return who + (result.IsSuccess() ? " answered " + result.GetText() : " failed " + result.GetError());
}

class HttpThroughEngine : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { LoadEmptyScene(); }

  ScriptedHttp& Server() { return GetPlatform().Http(); }

  // A request whose completion writes to the log.
  HttpRequest Ask(const std::string& who, const std::string& url = "http://127.0.0.1/quorvane/x.php") {
    return GetEngine().GetHttp().Get(url,
                                     [this, who](const HttpResult& result) { log.push_back(Describe(who, result)); });
  }
};

TEST_F(HttpThroughEngine, AnAnswerComesInTheNextFramesEventStepBeforeAnyUpdate) {
  Server().QueueReply(HttpResult::Answer("1002|"));
  // Declared outside the handler so that the hold outlives the Update that fills it; a local one
  // would cancel the request on return.
  HttpRequest request;
  Probe& asker = GetScene().CreateObject("Asker").AddComponent<Probe>(log);
  asker.onUpdate = [&](Probe&) {
    // True in the first of the two frames only, so one request is made and its answer must land
    // ahead of the second Update.
    if (GetEngine().GetTime().frameCount == 1) request = Ask("Asker");
  };
  Step(2);
  EXPECT_THAT(log, ElementsAre("Asker.Start", "Asker.Update", "Asker answered 1002|", "Asker.Update"));
  EXPECT_FALSE(request.IsPending());
}

TEST_F(HttpThroughEngine, CompletionsKeepTheOrderOfTheirRequests) {
  HttpRequest first = Ask("first", "http://s/a");
  HttpRequest second = Ask("second", "http://s/b");
  HttpRequest third = Ask("third", "http://s/c");
  // Replies are handed out in the order of the requests, so the failure in the middle must reach
  // only the second one and not hold up the third.
  Server().QueueReply(HttpResult::Answer("1"));
  Server().QueueReply(HttpResult::Failure("connection refused"));
  Server().QueueReply(HttpResult::Answer("3"));
  EXPECT_THAT(log, IsEmpty()) << "nothing is delivered between frames";
  Step();
  EXPECT_THAT(log, ElementsAre("first answered 1", "second failed connection refused", "third answered 3"));
  EXPECT_THAT(Server().GetRequestedUrls(), ElementsAre("http://s/a", "http://s/b", "http://s/c"));
}

TEST_F(HttpThroughEngine, AnAnswerAskedForInACompletionWaitsForTheNextFrame) {
  Server().QueueReply(HttpResult::Answer("1"));
  // The second reply is ready from the start, so only the rule about frames can delay the answer
  // to the request made inside the completion.
  Server().QueueReply(HttpResult::Answer("2"));
  HttpRequest again;
  HttpRequest first = GetEngine().GetHttp().Get("http://s/a", [&](const HttpResult& result) {
    log.push_back(Describe("first", result));
    again = Ask("again");
  });
  Step();
  EXPECT_THAT(log, ElementsAre("first answered 1"));
  Step();
  EXPECT_THAT(log, ElementsAre("first answered 1", "again answered 2"));
}

TEST_F(HttpThroughEngine, ACompletionCancellingALaterOneThatAlsoFinishedStopsIt) {
  // Declared before the first request because that completion captures it by reference, although
  // it is filled only afterwards.
  HttpRequest later;
  HttpRequest first = GetEngine().GetHttp().Get("http://s/a", [&](const HttpResult& result) {
    log.push_back(Describe("first", result));
    later.Cancel();
  });
  later = Ask("later");
  Server().QueueReply(HttpResult::Answer("1"));
  // With two replies queued, both requests finish in the same frame. The first completion then
  // cancels the second while its result is waiting to be delivered.
  Server().QueueReply(HttpResult::Answer("2"));
  Step(2);
  EXPECT_THAT(log, ElementsAre("first answered 1"));
  EXPECT_EQ(GetEngine().GetHttp().GetPendingCount(), 0U);
}

TEST_F(HttpThroughEngine, ReplacingOrDroppingAHoldCancelsItsRequest) {
  HttpRequest held = Ask("replaced");
  // The new request exists before the assignment releases the old hold, so for a moment both are
  // pending; then the replaced one is cancelled.
  held = Ask("kept");
  { HttpRequest dropped = Ask("dropped"); }
  EXPECT_EQ(GetEngine().GetHttp().GetPendingCount(), 1U);
  // A single reply is enough to show that cancelled requests take none: had one of them used it
  // up, the kept request would stay unanswered.
  Server().QueueReply(HttpResult::Answer("1"));
  Step();
  EXPECT_THAT(log, ElementsAre("kept answered 1"));
}

// Asks once when it starts and keeps the hold on its request, as a server
// client of the game would.
class Asker : public Behaviour {
 public:
  // The counter belongs to the test, so it can still be read after the scene has destroyed this
  // component.
  Asker(GameObject& owner, int& nAnswers) : Behaviour(owner), m_pnAnswers(&nAnswers) {}

  void Start() override {
    m_request = GetEngine().GetHttp().Get("http://s/rank", [this](const HttpResult& result) {
      m_strAnswer = result.GetText();  // would write into freed memory if it ran after the unload
      ++*m_pnAnswers;
    });
  }

 private:
  int* m_pnAnswers;
  std::string m_strAnswer;
  // Destroyed with the component, which cancels the request and keeps the captured this from being
  // used later. As the last member it goes first, while m_strAnswer still exists.
  HttpRequest m_request;
};

TEST_F(HttpThroughEngine, UnloadingTheSceneThatAskedDropsTheAnswer) {
  int nAnswers = 0;
  LoadScene("Asking", [&](Scene& scene) { scene.CreateObject("PHP").AddComponent<Asker>(nAnswers); });
  // The request is pending already, so the fixture's LoadScene has run Start by the time it
  // returns.
  EXPECT_EQ(GetEngine().GetHttp().GetPendingCount(), 1U);
  // The unload comes before the reply is queued, so the reply finds nobody asking and stays in the
  // queue.
  LoadEmptyScene();
  Server().QueueReply(HttpResult::Answer("1001|"));
  Step(2);
  EXPECT_EQ(nAnswers, 0);
  EXPECT_EQ(GetEngine().GetHttp().GetPendingCount(), 0U);
  EXPECT_EQ(Server().GetQueuedReplyCount(), 1U) << "the dropped request left the line";
}

TEST(HttpResult, AFailureAlwaysSaysWhy) {
  const HttpResult failure = HttpResult::Failure("");
  EXPECT_FALSE(failure.IsSuccess());
  EXPECT_EQ(failure.GetError(), "unknown error");
  // A failure carries no text and a success no error, so IsSuccess is what tells the two apart.
  EXPECT_THAT(failure.GetText(), IsEmpty());
  const HttpResult empty = HttpResult::Answer("");
  EXPECT_TRUE(empty.IsSuccess());
  EXPECT_THAT(empty.GetError(), IsEmpty());
}

}  // namespace
}  // namespace engine
