/*
 * Drives rewarded videos and interstitials through load, show, reward and close, and checks which
 * events the game hears and when. A scripted provider answers loads from a queue of outcomes, or
 * by itself in automatic mode, while Watch and Skip play the viewer. An event is first raised and
 * later delivered: Step runs a frame whose event step calls the bound handlers, so the tests step
 * between asking and checking. Once a binding or an interstitial is destroyed, its handlers no
 * longer hear even the events already raised.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/advertising.h"
#include "engine/engine.h"
#include "engine/headless/scripted_advertising.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EventLog;
using testsupport::Probe;

// Handlers that write each event to a log, as "who.event".
RewardedVideoEvents Logging(EventLog& log, const std::string& who) {
  // The handlers keep a reference to the log, which must outlive their binding, and a copy of the
  // name.
  RewardedVideoEvents events;
  events.onLoaded = [&log, who] { log.push_back(who + ".loaded"); };
  events.onFailedToLoad = [&log, who](const std::string& strError) { log.push_back(who + ".failed: " + strError); };
  events.onOpened = [&log, who] { log.push_back(who + ".opened"); };
  events.onStarted = [&log, who] { log.push_back(who + ".started"); };
  events.onRewarded = [&log, who](const AdReward& reward) {
    log.push_back(who + ".rewarded " + std::to_string(reward.nPurpose));
  };
  events.onClosed = [&log, who] { log.push_back(who + ".closed"); };
  events.onLeftApplication = [&log, who] { log.push_back(who + ".left");  };
  return events;
}

class Adverts : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { LoadEmptyScene(); }

  ScriptedAdvertising& Provider() { return GetPlatform().Ads(); }
  RewardedVideo& Video() { return GetEngine().GetAdvertising().GetRewardedVideo(); }
  void LoadVideo() { Video().LoadAd(AdRequest{}, "unit-r"); }
  // A video loaded and shown for `nPurpose`, its events so far heard.
  void ShowVideo(int nPurpose) {
    // The first step delivers the load, without which Show does nothing; the second delivers
    // opened and started, so a test can go straight on to Watch or Skip.
    Provider().QueueLoadOutcome(true);
    LoadVideo();
    Step();
    Video().Show(nPurpose);
    Step();
  }
};

// The paths of one rewarded video: what the player does, what the game hears.
TEST_F(Adverts, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool bWatch;
    std::vector<std::string> heard;
  };
  // Both cases run the same path but for the reward, which a skipped video does not give. The 6 is
  // the purpose passed to Show, carried through to the handler.
  const Case cases[] = {
      {"watched", true, {"game.loaded", "game.opened", "game.started", "game.rewarded 6", "game.closed"}},
      {"skipped", false, {"game.loaded", "game.opened", "game.started", "game.closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // Bound anew in each pass and unbound at its end, so that the second case is not logged twice.
    const AdBinding binding = Video().Bind(Logging(log, "game"));
    ShowVideo(6);
    EXPECT_FALSE(Video().IsLoaded()) << "a shown video is no longer loaded";
    ASSERT_TRUE(c.bWatch ? Provider().Watch() : Provider().Skip());
    EXPECT_FALSE(Provider().Watch()) << "nothing shows any more";
    Step();
    EXPECT_EQ(log, c.heard);
  }
}

TEST_F(Adverts, IsLoadedChangesOnlyWhenTheEventIsDelivered) {
  LoadVideo();
  // An outcome may be queued after the load as well as before it. The waiting load takes it, but
  // IsLoaded changes at the step.
  Provider().QueueLoadOutcome(true);
  EXPECT_FALSE(Video().IsLoaded()) << "answered, but not yet delivered";
  Step();
  EXPECT_TRUE(Video().IsLoaded());
  // Showing uses the video up within the call; this change waits for no step.
  Video().Show(1);
  EXPECT_FALSE(Video().IsLoaded());
  EXPECT_TRUE(Provider().IsShowing());
}

TEST_F(Adverts, AFailedLoadSaysWhyAndCanBeAskedAgain) {
  const AdBinding binding = Video().Bind(Logging(log, "game"));
  Provider().QueueLoadOutcome(false);
  LoadVideo();
  Step();
  EXPECT_THAT(log, ElementsAre("game.failed: no advert to show (scripted)"));
  EXPECT_FALSE(Video().IsLoaded());
  Video().Show(1);
  EXPECT_FALSE(Provider().IsShowing()) << "nothing loaded, nothing shown";
  // A failure leaves the video free to load again, so the provider gets a second load.
  LoadVideo();
  Provider().QueueLoadOutcome(true);
  Step();
  EXPECT_TRUE(Video().IsLoaded());
  EXPECT_EQ(Provider().GetLoads().size(), 2U);
}

TEST_F(Adverts, ALoadAskedWhileOneIsUnderWayOrLoadedIsNotAskedAgain) {
  // Three calls reach the provider as one load: the second comes while the first waits, the third
  // when a video is ready.
  LoadVideo();
  LoadVideo();
  EXPECT_EQ(Provider().GetWaitingLoadCount(), 1U);
  Provider().QueueLoadOutcome(true);
  Step();
  LoadVideo();
  EXPECT_EQ(Provider().GetLoads().size(), 1U);
}

// One line of loads for both kinds: the outcomes go in the order asked.
TEST_F(Adverts, LoadsOfBothKindsTakeTheOutcomesInTheOrderTheyWereAsked) {
  Advertising& ads = GetEngine().GetAdvertising();
  LoadVideo();
  InterstitialAd interstitial = ads.CreateInterstitial("unit-i");
  interstitial.LoadAd(AdRequest{});
  // The video asked first and takes the failure; the interstitial takes the success.
  Provider().QueueLoadOutcome(false);
  Provider().QueueLoadOutcome(true);
  Step();
  EXPECT_FALSE(Video().IsLoaded());
  EXPECT_TRUE(interstitial.IsLoaded());
  ASSERT_EQ(Provider().GetLoads().size(), 2U);
  EXPECT_EQ(Provider().GetLoads()[0].eKind, AdKind::e_RewardedVideo);
  EXPECT_EQ(Provider().GetLoads()[0].strUnitId, "unit-r");
  EXPECT_EQ(Provider().GetLoads()[1].eKind, AdKind::e_Interstitial);
  EXPECT_EQ(Provider().GetLoads()[1].strUnitId, "unit-i");
}

TEST_F(Adverts, AutomaticModeLoadsAndWatchesEverythingAndSettlesWhatWaits) {
  const AdBinding binding = Video().Bind(Logging(log, "game"));
  LoadVideo();
  // Turning automatic mode on answers the load already waiting, though its event still needs the
  // step.
  Provider().SetAutomatic(true);
  Step();
  ASSERT_TRUE(Video().IsLoaded()) << "the waiting load succeeded";
  Video().Show(3);
  // In automatic mode the video is watched to its end within Show, so nothing is showing
  // afterwards; its four events wait for the step.
  EXPECT_FALSE(Provider().IsShowing());
  Step();
  EXPECT_THAT(log, ElementsAre("game.loaded", "game.opened", "game.started", "game.rewarded 3", "game.closed"));
  log.clear();
  Provider().QueueLoadOutcome(false);
  LoadVideo();
  Step();
  EXPECT_THAT(log, ElementsAre("game.failed: no advert to show (scripted)")) << "a queued outcome goes first";
  // With automatic mode off and no outcome queued, a load waits in line again.
  Provider().SetAutomatic(false);
  LoadVideo();
  Step();
  EXPECT_FALSE(Video().IsLoaded());
  EXPECT_EQ(Provider().GetWaitingLoadCount(), 1U);
}

// Events come in the frame's event step, before any Start or Update, and
// never inside the call that raised them.
TEST_F(Adverts, EventsArriveBetweenFramesBeforeAnyUpdate) {
  const AdBinding binding = Video().Bind(Logging(log, "game"));
  Probe& asker = GetScene().CreateObject("Asker").AddComponent<Probe>(log);
  asker.onUpdate = [&](Probe&) {
    // Asks in the first frame alone. The load is answered within that update, but its event is
    // logged in the second frame, ahead of that frame's update.
    if (GetEngine().GetTime().frameCount == 1) {
      Provider().QueueLoadOutcome(true);
      LoadVideo();
    }
  };
  Step(2);
  EXPECT_THAT(log, ElementsAre("Asker.Start", "Asker.Update", "game.loaded", "Asker.Update"));
}

// A closed handler asks for the next video at once, as the game does; that
// load is answered, but heard a frame later.
TEST_F(Adverts, ALoadAskedByAHandlerIsHeardAtTheNextStep) {
  RewardedVideoEvents events = Logging(log, "game");
  events.onClosed = [&] {
    log.push_back("game.closed");
    LoadVideo();
  };
  const AdBinding binding = Video().Bind(std::move(events));
  ShowVideo(2);
  // Meant for the load that the closed handler will ask for. Its event is raised during a delivery
  // and so kept for the next step.
  Provider().QueueLoadOutcome(true);
  ASSERT_TRUE(Provider().Watch());
  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("game.rewarded 2", "game.closed"));
  EXPECT_FALSE(Video().IsLoaded());
  Step();
  EXPECT_THAT(log, ElementsAre("game.rewarded 2", "game.closed", "game.loaded"));
  EXPECT_TRUE(Video().IsLoaded());
}

// A provider may report rewarded after closed; the reward still comes, with
// the purpose it was shown for, even after the next load began.
class LateRewardProvider final : public Advertising {
 public:
  AdId nLastId = 0;

  void Report(AdId nId, AdEvent eEvent) { Raise(nId, eEvent); }

 private:
  void StartProvider(const std::string&) override {}
  void BeginLoad(AdId nId, AdKind, const std::string&) override {
    nLastId = nId;
    // Answers each load at once. As this can run inside a handler, the event has to wait for the
    // next Poll.
    Raise(nId, AdEvent::e_Loaded);
  }
  void BeginShow(AdId nId, AdKind) override {
    // Closed goes ahead of the reward, so the reward is still to come when the closed handler asks
    // for the next load.
    Raise(nId, AdEvent::e_Closed);
    Raise(nId, AdEvent::e_Rewarded);
  }
  void Discard(AdId) override {}
};

TEST(AdvertsOfAProvider, ARewardAfterTheCloseStillPaysForItsPurpose) {
  LateRewardProvider ads;
  EventLog log;
  RewardedVideo& video = ads.GetRewardedVideo();
  RewardedVideoEvents events = Logging(log, "game");
  events.onClosed = [&] {
    log.push_back("game.closed");
    video.LoadAd(AdRequest{}, "unit");
  };
  const AdBinding binding = video.Bind(std::move(events));
  video.LoadAd(AdRequest{}, "unit");
  // No engine runs here, so Poll is called by hand to deliver the events.
  ads.Poll();
  video.Show(4);
  // Closed is delivered first and its handler begins a second load; the reward behind it belongs
  // to the first video and must still carry purpose 4.
  ads.Poll();
  EXPECT_THAT(log, ElementsAre("game.loaded", "game.closed", "game.rewarded 4"));
  ads.Poll();
  EXPECT_TRUE(video.IsLoaded()) << "the load the close asked for";
}

// An owner of a binding that goes with its scene, as the play controller does.
class Watcher : public Behaviour {
 public:
  Watcher(GameObject& owner, EventLog& log) : Behaviour(owner), m_log(&log) {}
  void Start() override {
    RewardedVideoEvents events;
    // The handler uses the watcher, so it must not be called once the watcher is gone; the binding
    // is a member and goes with it.
    events.onLoaded = [this] { m_log->push_back(GetGameObject().GetName() + ".loaded"); };
    m_binding = GetEngine().GetAdvertising().GetRewardedVideo().Bind(std::move(events));
  }

 private:
  EventLog* m_log;
  AdBinding m_binding;
};

TEST_F(Adverts, AListenerUnboundBeforeDeliveryIsNeverCalled) {
  LoadScene("Watching", [&](Scene& scene) { scene.CreateObject("Watcher").AddComponent<Watcher>(log); });
  LoadVideo();
  Provider().QueueLoadOutcome(true);  // raised while the watcher is bound
  // Replacing the scene destroys the watcher, and its binding with it, between the raising and the
  // delivery.
  LoadEmptyScene();
  Step();
  EXPECT_THAT(testsupport::Only(log, "loaded"), IsEmpty());
  EXPECT_TRUE(Video().IsLoaded()) << "the video itself still moved on";
}

TEST_F(Adverts, AHandlerUnbindingALaterListenerStopsIt) {
  // Declared before the first handler, which captures it by reference, and filled in below once
  // the second listener is bound.
  AdBinding later;
  RewardedVideoEvents first;
  first.onLoaded = [&] {
    log.push_back("first.loaded");
    later.Unbind();
  };
  const AdBinding earlier = Video().Bind(std::move(first));
  // Listeners are called in the order they were bound, so the first can still stop this one within
  // the same delivery.
  later = Video().Bind(Logging(log, "later"));
  LoadVideo();
  Provider().QueueLoadOutcome(true);
  Step();
  EXPECT_THAT(log, ElementsAre("first.loaded"));
  EXPECT_FALSE(later.IsBound());
}

TEST_F(Adverts, AnInterstitialIsShownOnceAndTellsOfItsClose) {
  InterstitialAd interstitial = GetEngine().GetAdvertising().CreateInterstitial("unit-i");
  interstitial.BindClosed([&] { log.push_back("interstitial.closed"); });
  interstitial.Show();
  EXPECT_FALSE(Provider().IsShowing()) << "not loaded, not shown";
  Provider().QueueLoadOutcome(true);
  interstitial.LoadAd(AdRequest{});
  Step();
  ASSERT_TRUE(interstitial.IsLoaded());
  interstitial.Show();
  EXPECT_FALSE(interstitial.IsLoaded());
  ASSERT_TRUE(Provider().Skip());
  Step();
  EXPECT_THAT(log, ElementsAre("interstitial.closed"));
  // An interstitial already shown takes no second load; another advert needs a new object.
  interstitial.LoadAd(AdRequest{});
  EXPECT_EQ(Provider().GetWaitingLoadCount(), 0U) << "one advert per load";
}

// The game replaces its interstitial in the closed handler: the old one goes
// while its own handler runs.
TEST_F(Adverts, AClosedHandlerMayReplaceItsOwnInterstitial) {
  Advertising& ads = GetEngine().GetAdvertising();
  InterstitialAd interstitial = ads.CreateInterstitial("unit-i");
  std::string strCaptured = "kept in the handler";
  interstitial.BindClosed([&, strCaptured] {
    log.push_back("closed: " + strCaptured);
    // The assignment destroys the advert whose handler is running. The next line still reads the
    // handler's captures, so the handler has to be kept alive until it returns.
    interstitial = ads.CreateInterstitial("unit-i");
    interstitial.LoadAd(AdRequest{});
  });
  Provider().SetAutomatic(true);
  interstitial.LoadAd(AdRequest{});
  Step();
  interstitial.Show();
  // The first step delivers the close, whose handler asks for a new load; the second delivers that
  // load.
  Step(2);
  EXPECT_THAT(log, ElementsAre("closed: kept in the handler"));
  EXPECT_TRUE(interstitial.IsLoaded());
}

TEST_F(Adverts, ADestroyedInterstitialIsLetGoAndNeverHeard) {
  Advertising& ads = GetEngine().GetAdvertising();
  InterstitialAd shown = ads.CreateInterstitial("unit-i");
  shown.BindClosed([&] { log.push_back("shown.closed"); });
  Provider().QueueLoadOutcome(true);
  shown.LoadAd(AdRequest{});
  Step();
  shown.Show();
  ASSERT_TRUE(Provider().Watch());
  shown.Destroy();  // closed was raised, not yet delivered
  // No outcome is queued for this one, so its load stays in line until the advert is moved into
  // the inner scope and destroyed at its end.
  InterstitialAd waiting = ads.CreateInterstitial("unit-i");
  waiting.LoadAd(AdRequest{});
  { InterstitialAd dropped = std::move(waiting); }
  Step();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(shown.IsLoaded());
  EXPECT_EQ(Provider().GetWaitingLoadCount(), 0U) << "the dropped load left the line";
}

}  // namespace
}  // namespace engine
