/*
 * Pins down the order in which a scene starts, updates and destroys its behaviours, and what
 * lookups and visits see meanwhile. Probes write their callbacks into a shared log, and the tests
 * compare that log after running whole frames with Step. Within a frame, starts come before
 * updates, and destroyed objects and requested scene loads are dealt with after the updates. Many
 * tests change the scene from inside a callback, through the probe's handlers, because that is
 * where lists are being walked. The log keeps growing, so tests clear it once the setup frames are
 * over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/require.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using testsupport::EventLog;
using testsupport::Only;
using testsupport::Probe;

class SceneLifecycle : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { LoadEmptyScene(); }

  // The probe writes to the fixture's log under its object's name, which is how the expected
  // entries such as "A.Start" come about. Without a parent the object becomes a root.
  Probe& AddProbed(const std::string& name, GameObject* parent = nullptr) {
    return GetScene().CreateObject(name, parent).AddComponent<Probe>(log);
  }
};

TEST_F(SceneLifecycle, StartOnceBeforeTheFirstUpdateInCreationOrder) {
  Probe& a = AddProbed("A");
  AddProbed("B");
  AddProbed("A1", &a.GetGameObject());  // created last: runs last, whatever the tree says
  // Two frames, yet the starts appear once, all of them ahead of the first update.
  Step(2);
  EXPECT_THAT(log, ElementsAre("A.Start", "B.Start", "A1.Start", "A.Update", "B.Update", "A1.Update", "A.Update",
                               "B.Update", "A1.Update"));
}

TEST_F(SceneLifecycle, BehaviourCreatedDuringUpdateStartsNextFrame) {
  Probe& a = AddProbed("A");
  AddProbed("B");
  bool bSpawned = false;
  a.onUpdate = [&](Probe&) {
    // The exchange lets only the first update spawn. Without it A would make another "New" in the
    // second frame as well.
    if (!std::exchange(bSpawned, true)) AddProbed("New");
  };
  Step(2);
  EXPECT_THAT(log, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update",  // New is not touched this frame
                               "New.Start", "A.Update", "B.Update", "New.Update"));
}

// Behaviours made while the frame runs: by a Start, they start in the same
// pass after those made before them; by an Update, at the next frame; either
// way Start comes before the first Update, and one destroyed before it ever
// started never starts.
TEST_F(SceneLifecycle, BehavioursMadeDuringAFrameStartInCreationOrderBeforeTheirFirstUpdate) {
  Probe& a = AddProbed("A");
  AddProbed("B");
  a.onStart = [this](Probe&) { AddProbed("FromStart"); };
  bool bSpawned = false;
  a.onUpdate = [&](Probe&) {
    if (std::exchange(bSpawned, true)) return;
    AddProbed("FromUpdate");
    // Made and destroyed within the same update, so it reaches the end-of-frame flush without
    // having started: it hears OnDestroy but no Start or Update.
    GetScene().Destroy(AddProbed("Stillborn").GetGameObject());
    AddProbed("Last");
  };
  Step(2);
  // The first line is frame one, where FromStart both starts and updates. Stillborn's OnDestroy
  // closes that frame, and the two survivors made by the update start at the head of frame two.
  EXPECT_THAT(log, ElementsAre("A.Start", "B.Start", "FromStart.Start", "A.Update", "B.Update", "FromStart.Update",
                               "Stillborn.OnDestroy", "FromUpdate.Start", "Last.Start", "A.Update", "B.Update",
                               "FromStart.Update", "FromUpdate.Update", "Last.Update"));
}

TEST_F(SceneLifecycle, InactiveObjectsAndDisabledBehavioursWaitAndStartOnce) {
  GameObject& parent = GetScene().CreateObject("Parent");
  parent.SetActive(false);
  // The child itself is left active; the inactive parent alone holds it back.
  AddProbed("Child", &parent);
  Probe& off = AddProbed("Off");
  off.SetEnabled(false);
  AddProbed("On");
  Step();
  EXPECT_THAT(log, ElementsAre("On.Start", "On.Update"));

  log.clear();
  parent.SetActive(true);
  off.SetEnabled(true);
  Step();
  // Late starters still take their place by creation, so Child and Off update ahead of On, which
  // has been running since the frame before.
  EXPECT_THAT(log, ElementsAre("Child.Start", "Off.Start", "Child.Update", "Off.Update", "On.Update"));

  // Hiding and showing again must not bring a second Start. The first Step gives the updates of
  // Off and On only, the second those of all three.
  log.clear();
  parent.SetActive(false);
  Step();
  parent.SetActive(true);
  Step();
  EXPECT_THAT(log, ElementsAre("Off.Update", "On.Update", "Child.Update", "Off.Update", "On.Update"));
}

// Frames in which nothing changes leave the waiting ones waiting; enabling
// one, with nothing else moving, is enough to start it.
TEST_F(SceneLifecycle, DisabledBehaviourStartsOnTheFrameItIsEnabledAfterQuietFrames) {
  Probe& off = AddProbed("Off");
  off.SetEnabled(false);
  Step(3);
  EXPECT_THAT(log, IsEmpty());
  off.SetEnabled(true);
  Step();
  EXPECT_THAT(log, ElementsAre("Off.Start", "Off.Update"));
}

TEST_F(SceneLifecycle, LoadRequestedDuringUpdateHappensAtTheEndOfTheFrame) {
  GetEngine().GetScenes().Register("Next", [this](Scene& scene) { scene.CreateObject("N").AddComponent<Probe>(log); });
  Probe& a = AddProbed("A");
  AddProbed("A1", &a.GetGameObject());
  AddProbed("B");
  Step();
  log.clear();

  // A true result means only that the request was accepted. The current scene is still running, so
  // A1 and B get their updates before anything is destroyed.
  a.onUpdate = [this](Probe&) { EXPECT_TRUE(GetEngine().GetScenes().LoadScene("Next")); };
  Step();
  EXPECT_THAT(log, ElementsAre("A.Update", "A1.Update", "B.Update", "A.OnDestroy", "A1.OnDestroy", "B.OnDestroy"));
  // The new scene is already in place when the Step returns, but its behaviours wait for the next
  // frame, which is why the log above has no entry from N.
  EXPECT_EQ(GetScene().GetName(), "Next");

  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("N.Start", "N.Update"));
}

TEST_F(SceneLifecycle, UnknownSceneIsRefusedAndNothingChanges) {
  AddProbed("A");
  EXPECT_FALSE(GetEngine().GetScenes().LoadScene("NoSuchScene"));
  // A refused name must not leave a request behind either, or the Step below would act on it.
  EXPECT_FALSE(GetEngine().GetScenes().HasPendingLoad());
  Step();
  EXPECT_EQ(GetScene().GetName(), "Empty");
  EXPECT_THAT(Only(log, "OnDestroy"), IsEmpty());
}

TEST_F(SceneLifecycle, UnloadAlsoDestroysWhatOnDestroySpawns) {
  GetEngine().GetScenes().Register("Next", [](Scene&) {});
  Probe& a = AddProbed("A");
  // Spawned is made while the old scene is being unloaded. It never starts, but it still has to
  // hear OnDestroy rather than be dropped silently or carried into the next scene.
  a.onDestroy = [this](Probe&) { AddProbed("Spawned"); };
  Step();
  ASSERT_TRUE(GetEngine().GetScenes().LoadScene("Next"));
  Step();
  EXPECT_THAT(Only(log, "OnDestroy"), ElementsAre("A.OnDestroy", "Spawned.OnDestroy"));
}

TEST(SceneShutdown, EngineGoingAwayDestroysEveryBehaviourOnce) {
  // Declared outside the block so that it outlives the fixture: the probes write their OnDestroy
  // entries while the engine is being torn down.
  EventLog log;
  {
    testsupport::EngineFixture fixture;
    Scene& scene = fixture.LoadEmptyScene();
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<Probe>(log);
    a.AddChild("B").AddComponent<Probe>(log);
    fixture.Step();
  }
  EXPECT_THAT(Only(log, "OnDestroy"), ElementsAre("A.OnDestroy", "B.OnDestroy"));
}

TEST_F(SceneLifecycle, PauseAndFocusReachActiveBehavioursBeforeTheFrameRuns) {
  AddProbed("A");
  // Hidden is inactive when the notices are delivered, so neither of them may appear under its
  // name.
  AddProbed("Hidden").GetGameObject().SetActive(false);
  Step();
  log.clear();
  // Posted notices are handed out inside the next Step, in the order posted and ahead of the
  // updates.
  GetEngine().PostPause(true);
  GetEngine().PostFocus(false);
  Step();
  EXPECT_THAT(log, ElementsAre("A.OnApplicationPause(true)", "A.OnApplicationFocus(false)", "A.Update"));
}

// Destroying during Update: the objects go at the end of the step, each
// behaviour hears OnDestroy once, and nothing destroyed runs again, not even
// later in the same frame. Run under the sanitizers to see freed memory.
TEST(SceneDestruction, DestroyDuringUpdate) {
  struct Case {
    const char* label;
    std::vector<std::string> destroy;  // in this order, from the first behaviour's Update
    // Every object that must disappear, including children that go with a destroyed parent.
    std::vector<std::string> gone;
  };
  // All the objects built for each case, in creation order. Killer comes first, so whatever it
  // destroys has not yet had its update in that frame.
  const std::vector<std::string> everyone = {"Killer", "P", "C1", "G", "C2", "Q"};
  const Case cases[] = {
      {"an object", {"Q"}, {"Q"}},
      {"itself", {"Killer"}, {"Killer"}},
      {"a parent takes its children", {"P"}, {"P", "C1", "G", "C2"}},
      {"child, then its parent", {"P/C1", "P"}, {"P", "C1", "G", "C2"}},
      {"parent, then its grandchild", {"P", "P/C1/G"}, {"P", "C1", "G", "C2"}},
      {"the same object twice", {"Q", "Q"}, {"Q"}},
      {"a grandchild and its uncle", {"P/C1/G", "P/C2"}, {"G", "C2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testsupport::EngineFixture fixture;
    EventLog& log = fixture.log;
    Scene& scene = fixture.LoadEmptyScene();
    Probe& killer = scene.CreateObject("Killer").AddComponent<Probe>(log);
    GameObject& p = scene.CreateObject("P");
    GameObject& c1 = p.AddChild("C1");
    // A braced list is evaluated from left to right, so G is created before C2 and Q, and the
    // probes are added in that same order.
    for (GameObject* object : {&p, &c1, &c1.AddChild("G"), &p.AddChild("C2"), &scene.CreateObject("Q")}) {
      object->AddComponent<Probe>(log);
    }
    std::vector<GameObject*> targets;
    // Paths are resolved before anything is destroyed, because Find no longer returns a destroyed
    // object: after P is destroyed, "P/C1/G" would give null. The pointers stay usable during the
    // update since removal waits for the end of the step.
    for (const std::string& path : c.destroy) targets.push_back(scene.Find(path));
    ASSERT_EQ(std::count(targets.begin(), targets.end(), nullptr), 0);
    // Gets the starts out of the way while Killer has no handler, so the frame under test holds
    // only updates and destruction.
    fixture.Step();
    log.clear();

    killer.onUpdate = [&](Probe&) {
      // Taking the list out leaves targets empty, so the later frame does not touch pointers to
      // objects that are gone by then.
      for (GameObject* target : std::exchange(targets, {})) scene.Destroy(*target);
    };
    fixture.Step();
    std::vector<std::string> heardDestroy;
    for (const std::string& name : c.gone) heardDestroy.push_back(name + ".OnDestroy");
    // Exactly one OnDestroy per lost object, even when it was destroyed twice or reached through
    // its parent as well. The order among them is left open.
    EXPECT_THAT(Only(log, "OnDestroy"), UnorderedElementsAreArray(heardDestroy));
    for (const std::string& name : everyone) {
      const bool bGone = std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end();
      const bool bUpdated = std::find(log.begin(), log.end(), name + ".Update") != log.end();
      // Killer is the exception because it is already inside its own Update when it destroys
      // itself.
      EXPECT_EQ(bUpdated, !bGone || name == "Killer") << name;
      EXPECT_EQ(scene.Find(name) == nullptr, bGone) << name;
    }

    log.clear();
    fixture.Step();
    // One update for each survivor and nothing else. When P takes its children, 6 - 4 = 2 entries
    // remain, from Killer and Q.
    EXPECT_EQ(log.size(), everyone.size() - c.gone.size());
  }
}

// The lists of a kind follow the scene: what is added is visited from the
// next visit on, what is destroyed until the flush that takes it, and frames
// with nothing destroyed leave everything in place.
TEST_F(SceneLifecycle, ForEachFollowsComponentsAsTheyComeAndGo) {
  const auto visited = [this] {
    std::vector<std::string> names;
    GetScene().ForEach<Sprite>([&names](Sprite& sprite) { names.push_back(sprite.GetGameObject().GetName()); });
    return names;
  };
  GetScene().CreateObject("A").AddComponent<Sprite>();
  GameObject& b = GetScene().CreateObject("B");
  b.AddComponent<Sprite>();
  EXPECT_THAT(visited(), ElementsAre("A", "B"));

  // Adds to the list being visited. Only A and B are visited this time, so exactly two objects are
  // made; if the visit reached the new ones too, each would add another without end.
  GetScene().ForEach<Sprite>([this](Sprite&) { GetScene().CreateObject("DuringVisit").AddComponent<Sprite>(); });
  Step(3);
  EXPECT_THAT(visited(), ElementsAre("A", "B", "DuringVisit", "DuringVisit"));

  GetScene().Destroy(b);
  // Unlike Find, ForEach still reaches a destroyed object's components until the flush at the end
  // of the step.
  EXPECT_THAT(visited(), ElementsAre("A", "B", "DuringVisit", "DuringVisit"));
  Step();
  EXPECT_THAT(visited(), ElementsAre("A", "DuringVisit", "DuringVisit"));
  GetScene().CreateObject("C").AddComponent<Sprite>();
  // After a removal the remaining order is kept and a new component goes to the end, not into the
  // gap left by B.
  EXPECT_THAT(visited(), ElementsAre("A", "DuringVisit", "DuringVisit", "C"));
}

// Within one flush, what an earlier OnDestroy left is already out of the
// scene for a later one.
TEST_F(SceneLifecycle, OnDestroyNoLongerSeesWhatTheFlushTookBeforeIt) {
  GameObject& first = AddProbed("First").GetGameObject();
  first.AddComponent<Sprite>();
  Probe& second = AddProbed("Second");
  second.GetGameObject().AddComponent<Sprite>();
  AddProbed("Stays").GetGameObject().AddComponent<Sprite>();
  std::vector<std::string> seen;
  const auto look = [&] {
    seen.clear();
    GetScene().ForEach<Sprite>([&seen](Sprite& sprite) { seen.push_back(sprite.GetGameObject().GetName()); });
  };
  look();
  EXPECT_THAT(seen, ElementsAre("First", "Second", "Stays"));
  // Looks from inside the flush, when First has been taken but Second is only now hearing its
  // OnDestroy and is still listed.
  second.onDestroy = [&](Probe&) { look(); };
  // First is both created and destroyed ahead of Second, so its turn in the flush comes first.
  GetScene().Destroy(first);
  GetScene().Destroy(second.GetGameObject());
  Step();
  EXPECT_THAT(seen, ElementsAre("Second", "Stays"));
}

// What a later OnDestroy hangs under an object that the flush already took
// goes with it, and no list keeps it. Run under the sanitizers to see freed memory.
TEST_F(SceneLifecycle, WhatOnDestroyHangsUnderATakenObjectGoesWithIt) {
  GameObject& first = AddProbed("First").GetGameObject();
  Probe& second = AddProbed("Second");
  std::vector<std::string> seen;
  const auto look = [&] {
    seen.clear();
    GetScene().ForEach<Sprite>([&seen](Sprite& sprite) { seen.push_back(sprite.GetGameObject().GetName()); });
  };
  // Visits Sprites once while there are none, so the kind has been asked for before the flush
  // begins to add to it.
  look();
  second.onDestroy = [&](Probe&) {
    // The flush has already taken first, yet the reference must stay usable until the flush is
    // over. Both the new component and the new child have to disappear with it.
    first.AddComponent<Sprite>();
    first.AddChild("Late").AddComponent<Sprite>();
  };
  GetScene().Destroy(first);
  GetScene().Destroy(second.GetGameObject());
  Step();
  look();
  EXPECT_THAT(seen, IsEmpty());
  // Checks the tree as well as the Sprite list: neither First nor Late may come back as a root.
  EXPECT_TRUE(GetScene().GetRoots().empty());
}

TEST_F(SceneLifecycle, DestroyedObjectIsGoneFromFindBeforeTheFlush) {
  GameObject& p = GetScene().CreateObject("P");
  // Ids are noted down while the objects exist, since the references to P and its child cannot be
  // used after the Step.
  const std::uint64_t nChild = p.AddChild("C").GetId();
  const std::uint64_t nParent = p.GetId();
  GameObject& stays = GetScene().CreateObject("Stays");
  const std::uint64_t nStays = stays.GetId();
  GetScene().Destroy(p);
  EXPECT_EQ(GetScene().Find("P"), nullptr);
  EXPECT_EQ(GetScene().Find("C"), nullptr);
  EXPECT_EQ(GetScene().Find("P/C"), nullptr);
  // Lookup by id must agree with lookup by name straight after Destroy, for the child as well as
  // the parent, though the flush has not run yet.
  for (const std::uint64_t nGone : {nParent, nChild}) EXPECT_EQ(GetScene().FindById(nGone), nullptr) << nGone;
  EXPECT_EQ(GetScene().FindById(nStays), &stays);
  Step();
  for (const std::uint64_t nGone : {nParent, nChild}) EXPECT_EQ(GetScene().FindById(nGone), nullptr) << nGone;
  EXPECT_EQ(GetScene().FindById(nStays), &stays);
  // Lookup by id must also work for an object made after the flush has removed others.
  EXPECT_EQ(GetScene().FindById(GetScene().CreateObject("Later").GetId())->GetName(), "Later");
}

TEST_F(SceneLifecycle, OnDestroyMayDestroyAndCreateObjectsAndComponents) {
  Probe& p = AddProbed("P");
  GameObject& pObject = p.GetGameObject();
  Probe& c1 = AddProbed("C1", &pObject);
  AddProbed("C2", &pObject);
  AddProbed("Q");
  Step();
  log.clear();

  p.onDestroy = [this](Probe& self) {
    // Enough components to move the owner's list while it is being walked.
    for (int i = 0; i < 16; ++i) self.GetGameObject().AddComponent<Sprite>();
    // Q was not part of the original request. Destroyed from within the flush, it must still be
    // gone by the end of the same Step.
    GetScene().Destroy(testsupport::Require(GetScene(), "Q"));
  };
  // Adds children to a parent that is itself being destroyed. The Extra objects carry no probe and
  // so leave no log entry, while Late does and must hear its OnDestroy.
  c1.onDestroy = [this, &pObject](Probe&) {
    for (int i = 0; i < 8; ++i) pObject.AddChild("Extra").AddComponent<Sprite>();
    AddProbed("Late", &pObject);
  };
  GetScene().Destroy(pObject);
  Step();
  EXPECT_THAT(Only(log, "OnDestroy"), UnorderedElementsAreArray({"P.OnDestroy", "C1.OnDestroy", "C2.OnDestroy",
                                                                 "Late.OnDestroy", "Q.OnDestroy"}));
  // Nothing may survive the one Step: neither the objects destroyed at the start nor those the
  // handlers added or destroyed along the way.
  EXPECT_TRUE(GetScene().GetRoots().empty());

  log.clear();
  Step();
  // A further frame finds nobody left to start, update or destroy a second time.
  EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace engine
