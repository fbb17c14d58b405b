/*
 * Builds small object trees and checks what an object derives from its ancestors: its path, its
 * place and scale in the world, and whether it is active or about to be destroyed. The tests
 * change a parent and then ask a child, because a child's answer must follow changes it is never
 * told of directly. The last test builds objects through the resource registry and checks that
 * they join the same tree. Tests that use the fixture start from a fresh empty scene.
 */
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  // An absolute tolerance: turning by sines and cosines leaves small rounding errors that exact
  // comparison would reject.
  constexpr float kTolerance = 1e-4F;
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class GameObjectTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { scene = &LoadEmptyScene(); }
  Scene* scene = nullptr;
};

TEST_F(GameObjectTest, FindByPathAndByName) {
  GameObject& ui = scene->CreateObject("UI Root");
  GameObject& top = ui.AddChild("objTopUI");
  GameObject& gold = top.AddChild("lbGold");
  GameObject& popup = ui.AddChild("objPopup");
  GameObject& popupGold = popup.AddChild("lbGold");
  // This first Track has no Goal below it, so a search that settled for the first matching name
  // would miss the path Track/Goal.
  scene->CreateObject("Track");
  GameObject& secondTrack = scene->CreateObject("Track");
  GameObject& goal = secondTrack.AddChild("Goal");

  struct Case {
    const char* path;
    const GameObject* expected;
  };
  const Case cases[] = {
      {"UI Root", &ui},
      {"UI Root/objTopUI/lbGold", &gold},
      {"UI Root/objPopup/lbGold", &popupGold},
      {"lbGold", &gold},                // a bare name: the first one, depth first
      {"objPopup", &popup},             // a bare name below the top level
      {"objPopup/lbGold", &popupGold},  // a path may start below the top level
      {"objTopUI/lbGold", &gold},
      {"objTopUI/lbGold/x", nullptr},
      {"UI Root/objTopUI/missing", nullptr},
      {"Track/Goal", &goal},  // the second object of a repeated name
      {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(scene->Find(c.path), c.expected) << '"' << c.path << '"';

  // A search from an object is relative to it, so the path leaves out the object's own name.
  EXPECT_EQ(ui.Find("objTopUI/lbGold"), &gold);
  EXPECT_EQ(ui.FindDescendant("lbGold"), &gold);
  EXPECT_EQ(gold.GetPath(), "UI Root/objTopUI/lbGold");
  // A full path leads back to its object here because no two siblings on the way share a name.
  EXPECT_EQ(scene->Find(popupGold.GetPath()), &popupGold);
}

TEST_F(GameObjectTest, WorldPositionThroughMovedScaledAndTurnedParents) {
  GameObject& parent = scene->CreateObject("Parent");
  parent.SetLocalPosition({10.0F, 0.0F, 0.0F});
  parent.GetTransform().localScale = glm::vec3(2.0F);
  GameObject& child = parent.AddChild("Child");
  child.SetLocalPosition({1.0F, 2.0F, 0.0F});
  // The parent's scale applies to the child's offset before the parent's position is added: 10 + 2
  // * 1 = 12 and 0 + 2 * 2 = 4.
  ExpectNear(child.GetWorldPosition(), {12.0F, 4.0F, 0.0F});

  // A quarter turn about z sends the child's +x to the world's +y.
  parent.GetTransform().localRotation = glm::angleAxis(glm::radians(90.0F), glm::vec3(0.0F, 0.0F, 1.0F));
  child.SetLocalPosition({1.0F, 0.0F, 0.0F});
  // Scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (10, 0, 0).
  ExpectNear(child.GetWorldPosition(), {10.0F, 2.0F, 0.0F});

  GameObject& grandchild = child.AddChild("Grandchild");
  grandchild.GetTransform().localScale = glm::vec3(0.5F, 3.0F, 1.0F);
  grandchild.SetLocalPosition({0.0F, 1.0F, 0.0F});
  // The grandchild sits at (1, 1, 0) in the parent's space, which becomes (2, 2, 0) scaled, (-2,
  // 2, 0) turned and (8, 2, 0) moved. Its own scale does not shift its own position.
  ExpectNear(grandchild.GetWorldPosition(), {8.0F, 2.0F, 0.0F});
  // Scales multiply down the tree: 2 * (0.5, 3, 1) = (1, 6, 2).
  ExpectNear(grandchild.GetWorldScale(), {1.0F, 6.0F, 2.0F});
}

TEST_F(GameObjectTest, SetWorldPositionRoundTrips) {
  GameObject& parent = scene->CreateObject("Parent");
  parent.SetLocalPosition({-3.0F, 7.0F, 1.0F});
  // A different scale on each axis together with a tilted turn makes the order of the inverse
  // steps matter: take off the position, undo the turn, then divide by the scale.
  parent.GetTransform().localScale = glm::vec3(2.0F, 0.5F, 4.0F);
  parent.GetTransform().localRotation =
      glm::angleAxis(glm::radians(30.0F), glm::normalize(glm::vec3(1.0F, 1.0F, 0.0F)));
  GameObject& child = parent.AddChild("Child");
  GameObject& top = scene->CreateObject("Top");
  for (GameObject* object : {&child, &top}) {
    object->SetWorldPosition({5.0F, -6.0F, 7.0F});
    ExpectNear(object->GetWorldPosition(), {5.0F, -6.0F, 7.0F});
  }
  // Without a parent, local and world space are the same, so the position is stored as given.
  ExpectNear(top.GetLocalPosition(), {5.0F, -6.0F, 7.0F});
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject& a = scene->CreateObject("A");
  GameObject& b = a.AddChild("B");
  GameObject& c = b.AddChild("C");
  a.SetActive(false);
  // Switching off an ancestor leaves the object's own flag alone, so C comes back by itself when A
  // is switched on again.
  EXPECT_TRUE(c.IsActiveSelf());
  EXPECT_FALSE(c.IsActiveInHierarchy());
  a.SetActive(true);
  EXPECT_TRUE(c.IsActiveInHierarchy());
}

// The answers are kept between changes, so each is asked once before the
// change, and again after it.
TEST_F(GameObjectTest, WhatTheAncestorsMakeOfAnObjectFollowsEveryChange) {
  GameObject& a = scene->CreateObject("A");
  GameObject& b = a.AddChild("B");
  GameObject& c = b.AddChild("C");
  ASSERT_TRUE(c.TakesPart());

  b.SetActive(false);
  EXPECT_FALSE(c.IsActiveInHierarchy());
  EXPECT_FALSE(c.TakesPart());
  b.SetActive(false);  // no change
  EXPECT_FALSE(c.TakesPart());
  GameObject& late = b.AddChild("Late");  // made under an inactive parent
  EXPECT_FALSE(late.IsActiveInHierarchy());
  b.SetActive(true);
  EXPECT_TRUE(c.TakesPart());
  EXPECT_TRUE(late.IsActiveInHierarchy());

  EXPECT_FALSE(c.IsDestroyPending());
  scene->Destroy(a);
  // Destroy only marks the tree; the objects remain until a later flush, so the references to B
  // and C can still be used here.
  EXPECT_TRUE(c.IsDestroyPending());
  // Being marked does not make an object inactive. TakesPart needs both: active in the hierarchy
  // and not waiting to be destroyed.
  EXPECT_TRUE(c.IsActiveInHierarchy());
  EXPECT_FALSE(c.TakesPart());
  EXPECT_TRUE(b.AddChild("Doomed").IsDestroyPending());
}

TEST_F(GameObjectTest, ResourcesBuildNamedObjectsUnderAParent) {
  Resources& resources = GetEngine().GetResources();
  // The builder receives a root that already exists and only fills it. The root takes its name
  // from the last part of the key, CoinDrop.
  resources.Register("Effect/CoinDrop", [](GameObject& root) { root.AddChild("Coin"); });
  GameObject& parent = scene->CreateObject("Effects");

  GameObject* made = resources.Instantiate("Effect/CoinDrop", *scene, &parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "CoinDrop");
  EXPECT_EQ(made->GetParent(), &parent);
  const GameObject* coin = made->Find("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(scene->Find("Effects/CoinDrop/Coin"), coin);

  std::string logged;
  // The sink writes to a local string by reference, so the previous sink must be put back before
  // this test returns. The check in between is an EXPECT, which does not leave the function when
  // it fails.
  const LogSink previous = SetLogSink([&logged](std::string_view line) { logged = line; });
  EXPECT_EQ(resources.Instantiate("Cars/Car_99", *scene), nullptr);
  SetLogSink(previous);
  EXPECT_NE(logged.find("Cars/Car_99"), std::string::npos);
  // The refused key must leave no half-made object behind: Effects is still the only root.
  EXPECT_EQ(scene->GetRoots().size(), 1U);
}

}  // namespace
}  // namespace engine
