#include "engine/physics/trigger_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/trigger.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/require.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::EventLog;
using testsupport::Only;
using testsupport::Probe;

// A thin goal line across the x axis at x = 10 and a car of size 1.
class TriggerTest : public ::testing::Test, public testsupport::EngineFixture {
 protected:
  void SetUp() override { BuildTrack(); }

  void BuildTrack() {
    Scene& scene = LoadEmptyScene();
    goal = &AddVolume(scene, "Goal", 10.0F);
    car = &AddCar(scene);
  }

  GameObject& AddVolume(Scene& scene, const std::string& name, float x, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.SetLocalPosition({x, 0.0F, 0.0F});
    object.AddComponent<TriggerVolume>().size = {0.1F, 10.0F, 10.0F};
    object.AddComponent<Probe>(log);
    return object;
  }

  GameObject& AddCar(Scene& scene, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject("Car", parent);
    object.AddComponent<TriggerBody>();
    object.AddComponent<Probe>(log);
    return object;
  }

  // Puts the car at each place in turn, one frame each.
  void Drive(const std::vector<glm::vec3>& path) {
    for (glm::vec3 place : path) {
      car->SetLocalPosition(place);
      Step();
    }
  }

  EventLog Entries() const { return Only(log, "OnTriggerEnter(Goal)"); }

  GameObject* goal = nullptr;
  GameObject* car = nullptr;
};

TEST_F(TriggerTest, OneEntryPerPass) {
  struct Case {
    const char* label;
    std::vector<glm::vec3> path;
    std::size_t entries;
  };
  const Case cases[] = {
      {"slow pass", {{7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0}, {11, 0, 0}, {12, 0, 0}}, 1},
      {"stays inside", {{0, 0, 0}, {10, 0, 0}, {10.2F, 0, 0}, {9.8F, 0, 0}, {10, 1, 0}}, 1},
      {"fast pass in one step", {{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}, 1},
      {"fast pass backwards", {{20, 0, 0}, {0, 0, 0}}, 1},
      {"through and back again", {{0, 0, 0}, {20, 0, 0}, {0, 0, 0}}, 2},
      {"in, out and in again", {{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {10, 0, 0}}, 2},
      {"stops short", {{0, 0, 0}, {9, 0, 0}, {9.44F, 0, 0}}, 0},  // the edge: half the line plus half the car
      {"just reaches the edge", {{0, 0, 0}, {9.46F, 0, 0}}, 1},
      {"passes beside the volume", {{0, 20, 0}, {20, 20, 0}}, 0},
      {"crosses diagonally above it", {{0, 4, 0}, {20, 8, 0}}, 0},
  };
  for (const Case& c : cases) {
    BuildTrack();
    log.clear();
    Drive(c.path);
    EXPECT_EQ(Entries().size(), c.entries) << c.label;
  }
}

TEST_F(TriggerTest, BothObjectsHearTheEntry) {
  Drive({{0, 0, 0}, {20, 0, 0}});
  EXPECT_THAT(Only(log, "OnTriggerEnter(Goal)"), ElementsAre("Car.OnTriggerEnter(Goal)"));
  EXPECT_THAT(Only(log, "OnTriggerEnter(Car)"), ElementsAre("Goal.OnTriggerEnter(Car)"));
}

TEST_F(TriggerTest, EntryComesAfterTheUpdatesOfItsFrame) {
  Drive({{0, 0, 0}});
  log.clear();
  Drive({{20, 0, 0}});
  EXPECT_THAT(log, ElementsAre("Goal.Update", "Car.Update", "Car.OnTriggerEnter(Goal)", "Goal.OnTriggerEnter(Car)"));
}

TEST_F(TriggerTest, DestroyingTheBodyInAHandlerEndsItsPart) {
  AddVolume(GetScene(), "Gate", 15.0F);  // crossed in the same step as the goal, after it
  testsupport::Require<Probe>(*goal).onTriggerEnter = [this](Probe&, GameObject& other) { GetScene().Destroy(other); };
  Drive({{0, 0, 0}, {20, 0, 0}});
  EXPECT_THAT(Only(log, "OnDestroy"), ElementsAre("Car.OnDestroy"));
  EXPECT_THAT(Only(log, "OnTriggerEnter(Car)"), ElementsAre("Goal.OnTriggerEnter(Car)"));
  EXPECT_THAT(Only(log, "OnTriggerEnter(Gate)"), IsEmpty());  // the car was gone before the gate's turn
  EXPECT_EQ(GetScene().Find("Car"), nullptr);
  log.clear();
  Step(2);
  EXPECT_THAT(log, ElementsAre("Goal.Update", "Gate.Update", "Goal.Update", "Gate.Update"));
}

TEST_F(TriggerTest, DestroyingTheVolumeInAHandler) {
  Probe& goalProbe = testsupport::Require<Probe>(*goal);
  goalProbe.onTriggerEnter = [this](Probe& self, GameObject&) { GetScene().Destroy(self.GetGameObject()); };
  Drive({{0, 0, 0}, {20, 0, 0}, {0, 0, 0}});
  EXPECT_THAT(Entries(), ElementsAre("Car.OnTriggerEnter(Goal)"));
  EXPECT_THAT(Only(log, "OnDestroy"), ElementsAre("Goal.OnDestroy"));
}

TEST_F(TriggerTest, HandlerMayAddComponentsToItsObject) {
  testsupport::Require<Probe>(*goal).onTriggerEnter = [this](Probe&, GameObject&) {
    // Enough to move the component list while the entry walks it.
    for (int i = 0; i < 16; ++i) goal->AddComponent<TriggerVolume>();
  };
  goal->AddComponent<Probe>(log);  // a second listener after the first
  Drive({{0, 0, 0}, {20, 0, 0}});
  EXPECT_THAT(Only(log, "OnTriggerEnter(Car)"), ElementsAre("Goal.OnTriggerEnter(Car)", "Goal.OnTriggerEnter(Car)"));
}

TEST_F(TriggerTest, ABodyNeverEntersAVolumeOnItsOwnObject) {
  car->AddComponent<TriggerVolume>();
  Drive({{0, 0, 0}, {1, 0, 0}});
  EXPECT_THAT(Only(log, "OnTriggerEnter(Car)"), IsEmpty());
}

// Places in the world come through the parents, which move without their
// children knowing: a car on a moving carrier enters the goal, and so does a
// standing car that a moving carrier brings the goal line onto.
TEST_F(TriggerTest, EntriesFollowMovingParents) {
  struct Case {
    const char* label;
    bool bCarriesTheCar;  // else it carries the goal line, 10 ahead of it
    std::vector<float> carrierX;
    std::size_t entries;
  };
  const Case cases[] = {
      {"the car carried across", true, {0, 5, 15, 25}, 1},
      {"the car carried short of the line", true, {0, 5, 9}, 0},
      {"the line carried onto the car", false, {0, -4, -8, -10, -12, -16}, 1},
      {"the line carried onto the car twice", false, {0, -10, 0, -10}, 2},
  };
  for (const Case& c : cases) {
    Scene& scene = LoadEmptyScene();
    log.clear();
    GameObject& carrier = scene.CreateObject("Carrier");
    goal = &AddVolume(scene, "Goal", 10.0F, c.bCarriesTheCar ? nullptr : &carrier);
    car = &AddCar(scene, c.bCarriesTheCar ? &carrier : nullptr);
    for (float x : c.carrierX) {
      carrier.SetLocalPosition({x, 0.0F, 0.0F});
      Step();
    }
    EXPECT_EQ(Entries().size(), c.entries) << c.label;
  }
}

// A car put away and brought back somewhere else did not travel the way
// between; it must not hit what lies on a straight line from its old place.
TEST_F(TriggerTest, HiddenBodyMovedElsewhereDoesNotSweepTheGap) {
  Drive({{0, 0, 0}});
  car->SetActive(false);
  Drive({{20, 0, 0}});
  car->SetActive(true);
  Drive({{20, 0, 0}, {21, 0, 0}});
  EXPECT_THAT(Entries(), IsEmpty());
}

TEST_F(TriggerTest, SceneLoadForgetsContacts) {
  GetEngine().GetScenes().Register("Again", [this](Scene& scene) {
    goal = &AddVolume(scene, "Goal", 10.0F);
    car = &AddCar(scene);
  });
  Drive({{10, 0, 0}});
  ASSERT_TRUE(GetEngine().GetScenes().LoadScene("Again"));
  Step();
  log.clear();
  Drive({{10, 0, 0}});
  EXPECT_THAT(Entries(), ElementsAre("Car.OnTriggerEnter(Goal)"));
}

}  // namespace
}  // namespace engine
