// The race views of the play scene: the camera button's cycle and its
// fall-back, the free view's cuts, the back view riding behind its car, the
// cars that leave while watched, the rank panel's switch, the social button
// and the mode across scenes.

#include "game/cameras/cameras.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/ui/label.h"
#include "game/cameras/camera_controller.h"
#include "tests/play/play_fixture.h"

namespace game {
namespace {

class CameraScene : public BoardScene {
 protected:
  PlayCommands::CameraView View() { return Commands().GetCameraView(); }
  std::string Caption() { return Widget<engine::Label>("btnCamera/lbCameraMode").GetText(); }
  bool Shown(const std::string& path) { return Object(path).IsActiveInHierarchy(); }
  const CameraController& Controller() { return Manager().GetCameras().GetController(); }
  engine::GameObject& BackViewCamera() { return Object("objCameraView/Camera_07"); }
  glm::vec3 Forward(const engine::GameObject& object) {
    return object.GetTransform().localRotation * glm::vec3(0.0F, 0.0F, 1.0F);
  }
  engine::GameObject& RaceCar(int nSlot) { return *Manager().GetRaceTrack().GetRaceCar(nSlot); }
  // How far off the line to its car the watching camera looks, as a cosine.
  float Aim(const PlayCommands::CameraView& view) {
    const engine::GameObject& camera = Object("objCameraView/" + view.strCamera);
    const glm::vec3 towards = RaceCar(view.nTargetSlot).GetWorldPosition() - camera.GetWorldPosition();
    return glm::dot(Forward(camera), glm::normalize(towards));
  }
};

// What one press of the camera button leads to; a race view shows the race
// decoration and the social button instead of the parking lot.
struct Step {
  Camera_MODE eMode;
  const char* camera;
  const char* caption;
};
struct CycleCase {
  const char* name;
  std::vector<int> racing;  // slots with a car on the track
  std::vector<Step> steps;
};

const Step kFree{Camera_MODE::e_FREE, "Camera_00", "Free\nView"};
const Step kBack{Camera_MODE::e_BACK, "Camera_07", "Back\nView"};
const Step kGame{Camera_MODE::e_GAME, "MainCamera", "Game\nView"};
// With a car the free view's camera is the draw's; "" leaves it unchecked.
const Step kFreeWithCar{Camera_MODE::e_FREE, "", "Free\nView"};

TEST_F(CameraScene, EachPressShowsTheNextViewAndTheBackViewNeedsACar) {
  const std::vector<CycleCase> cases{{"no car on the track", {}, {kFree, kGame, kFree, kGame}},
                                     {"one car", {0}, {kFreeWithCar, kBack, kGame, kFreeWithCar}}};
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    for (int slot : c.racing) PutOnTrack(slot, 1003 + slot);
    Run(0.1F);
    EXPECT_EQ(View().eMode, Camera_MODE::e_GAME);
    EXPECT_EQ(View().strCamera, "MainCamera");
    EXPECT_EQ(Caption(), "Game\nView");
    Sounds();
    int press = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE("press " + std::to_string(++press));
      Tap("btnCamera");
      Frame();
      const bool race = step.eMode != Camera_MODE::e_GAME;
      EXPECT_EQ(View().eMode, step.eMode);
      EXPECT_EQ(Registry().GetCameraMode(), step.eMode);
      if (*step.camera != '\0') {
        EXPECT_EQ(View().strCamera, step.camera);
      }
      EXPECT_EQ(Caption(), step.caption);
      EXPECT_EQ(Shown("objCameraView"), race);
      EXPECT_EQ(Shown("objRaceDeco"), race);
      EXPECT_EQ(Shown("btnFaceBook"), race);
      EXPECT_EQ(Shown("objParkingZone"), !race);
      EXPECT_EQ(Shown("btn_StartZone"), !race);
      EXPECT_EQ(Sounds(), std::vector<std::string>{"Sound/snd_ui_button"});
    }
  }
}

// The free view with cars picks among its seven cameras; which one is the
// draw's, so the case with a car checks the camera below instead.
TEST_F(CameraScene, TheFreeViewWatchesACarThroughOneOfItsSevenCameras) {
  PutOnTrack(2, 1005);
  Tap("btnCamera");
  Frame();
  const PlayCommands::CameraView view = View();
  EXPECT_TRUE(view.strCamera.starts_with("Camera_0") && view.strCamera != "Camera_07") << view.strCamera;
  EXPECT_EQ(view.nTargetSlot, 2);
  EXPECT_EQ(Controller().GetRaceCarMaxIndex(), 1);
}

TEST_F(CameraScene, ACarSentOutDuringTheFreeViewCountsFromTheNextCollection) {
  Tap("btnCamera");
  PutOnTrack(0, 1004);
  Run(6.0F);  // a cut would not collect it either
  EXPECT_EQ(View().nTargetSlot, -1);
  Tap("btnCamera");
  EXPECT_EQ(View().eMode, Camera_MODE::e_GAME);  // the collection found no car
  Tap("btnCamera");
  EXPECT_EQ(View().nTargetSlot, 0);
  Tap("btnCamera");
  EXPECT_EQ(View().eMode, Camera_MODE::e_BACK);
}

// A view holds for 5 seconds, turned to its car; over many cuts every car
// and several cameras come up, and every camera looks at the car it has.
TEST_F(CameraScene, TheFreeViewCutsEveryFiveSecondsToACarItFollows) {
  const std::vector<int> slots{0, 3, 5};
  for (int slot : slots) PutOnTrack(slot, 1006);
  Engine().GetRandom().Seed(7);
  Tap("btnCamera");
  Frame();
  PlayCommands::CameraView held = View();
  for (int frame = 0; frame < 290; ++frame) {
    Frame();
    const PlayCommands::CameraView now = View();
    ASSERT_EQ(now.strCamera, held.strCamera) << "frame " << frame;
    ASSERT_EQ(now.nTargetSlot, held.nTargetSlot) << "frame " << frame;
    EXPECT_GT(Aim(now), 0.995F) << "frame " << frame;
  }
  std::set<std::string> cameras;
  std::set<int> targets;
  for (int cut = 0; cut < 40; ++cut) {
    Run(CameraController::VIEW_TIME);
    const PlayCommands::CameraView view = View();
    cameras.insert(view.strCamera);
    targets.insert(view.nTargetSlot);
    EXPECT_GT(Aim(view), 0.995F) << view.strCamera;
  }
  EXPECT_EQ(targets, std::set<int>(slots.begin(), slots.end()));
  EXPECT_GE(cameras.size(), 4U);
  EXPECT_FALSE(cameras.contains("Camera_07"));
}

TEST(FreeCameraDraw, TheHundredDrawsSplitThirtyTenTenTenTenFifteenFifteen) {
  const std::vector<std::pair<int, int>> cases{{0, 0},  {29, 0}, {30, 1}, {39, 1}, {40, 2}, {49, 2}, {50, 3},
                                               {59, 3}, {60, 4}, {69, 4}, {70, 5}, {84, 5}, {85, 6}, {99, 6}};
  for (const auto& [draw, camera] : cases) EXPECT_EQ(FreeCameraForDraw(draw), camera) << "draw " << draw;
}

// The back-view camera rides behind and above its car (a frame behind, as
// the car moves after it); back at the game camera it stays where it rests.
TEST_F(CameraScene, TheBackViewRidesBehindItsCarAndStaysBehindWhenTheGameCameraReturns) {
  PutOnTrack(1, 1008);
  const glm::vec3 rest = BackViewCamera().GetWorldPosition();
  Tap("btnCamera");
  Tap("btnCamera");
  ASSERT_EQ(View().strCamera, "Camera_07");
  std::vector<glm::vec3> ridden;
  for (int frame = 0; frame < 240; ++frame) {
    Frame();
    const engine::GameObject& car = RaceCar(1);
    const glm::vec3 behind(car.WorldMatrix() * glm::vec4(CameraController::BACK_VIEW_OFFSET, 1.0F));
    ASSERT_LT(glm::distance(BackViewCamera().GetWorldPosition(), behind), 2.0F) << "frame " << frame;
    ridden.push_back(BackViewCamera().GetWorldPosition());
  }
  EXPECT_GT(glm::distance(ridden.front(), ridden.back()), 50.0F);
  EXPECT_GT(Aim(View()), 0.995F);

  Tap("btnCamera");
  EXPECT_EQ(View().strCamera, "MainCamera");
  EXPECT_EQ(BackViewCamera().GetWorldPosition(), rest);
  Run(1.0F);
  EXPECT_EQ(BackViewCamera().GetWorldPosition(), rest);
}

// A watched car called back leaves its camera without a car, also when its
// slot sends out another car: that one counts from the next collection.
TEST_F(CameraScene, ACarTakenOffTheTrackLeavesItsCameraWithoutACar) {
  PutOnTrack(4, 1007);
  Tap("btnCamera");
  Tap("btnCamera");
  Run(1.0F);
  ASSERT_EQ(View().nTargetSlot, 4);
  ASSERT_TRUE(Commands().CallBack(4).IsDone());
  Frame();
  const glm::vec3 left = BackViewCamera().GetWorldPosition();
  EXPECT_EQ(View().nTargetSlot, -1);
  PutOnTrack(4, 1009);
  Run(2.0F);
  EXPECT_EQ(View().nTargetSlot, -1);
  EXPECT_EQ(BackViewCamera().GetWorldPosition(), left);
  Run(CameraController::VIEW_TIME);  // the cut picks from the cars collected
  EXPECT_EQ(View().nTargetSlot, -1);
  Tap("btnCamera");
  Tap("btnCamera");
  EXPECT_EQ(View().nTargetSlot, 4);
}

TEST_F(CameraScene, TheRankPanelWatchesTheFreeViewAndGivesTheGameCameraBack) {
  PutOnTrack(0, 1004);
  Tap("btnRank");
  Frame();
  EXPECT_EQ(View().eMode, Camera_MODE::e_FREE);
  EXPECT_EQ(View().nTargetSlot, 0);
  EXPECT_EQ(Caption(), "Free\nView");
  EXPECT_TRUE(Shown("objCameraView"));
  EXPECT_TRUE(Shown("objRaceDeco"));
  EXPECT_FALSE(Shown("objParkingZone"));
  EXPECT_FALSE(Shown("btnCamera"));
  EXPECT_FALSE(Shown("btnFaceBook"));
  Tap("btnRankClose");
  Frame();
  EXPECT_EQ(View().eMode, Camera_MODE::e_GAME);
  EXPECT_EQ(View().strCamera, "MainCamera");
  EXPECT_EQ(Caption(), "Game\nView");
  EXPECT_TRUE(Shown("btnCamera"));
  EXPECT_TRUE(Shown("objParkingZone"));
  EXPECT_FALSE(Shown("objCameraView"));
  EXPECT_FALSE(Shown("objRaceDeco"));
}

// The mode is the registry's: a scene without a play controller keeps it,
// and every play scene starts at the game camera.
TEST_F(CameraScene, TheModeOutlivesTheSceneAndAPlaySceneStartsAtTheGameCamera) {
  PutOnTrack(0, 1004);
  Tap("btnCamera");
  Tap("btnCamera");
  ASSERT_EQ(Registry().GetCameraMode(), Camera_MODE::e_BACK);
  Engine().GetScenes().Register("Elsewhere", [](engine::Scene&) {});
  ASSERT_TRUE(Engine().LoadSceneNow("Elsewhere"));
  EXPECT_EQ(Registry().GetCameraMode(), Camera_MODE::e_BACK);
  EXPECT_EQ(View().strCamera, "");
  LoadPlayScene();
  EXPECT_EQ(Registry().GetCameraMode(), Camera_MODE::e_GAME);
  EXPECT_EQ(View().strCamera, "MainCamera");
  EXPECT_EQ(Caption(), "Game\nView");
  EXPECT_FALSE(Shown("objCameraView"));
  EXPECT_FALSE(Shown("btnFaceBook"));
  EXPECT_TRUE(Shown("objParkingZone"));
}

TEST_F(CameraScene, TheSocialButtonOpensTheSocialPageInTheBrowser) {
  Tap("btnCamera");
  Tap("btnFaceBook");
  ASSERT_TRUE(Registry().SetSocialURL("https://example.test/club"));
  Tap("btnFaceBook");
  EXPECT_EQ(session->GetPlatform().Device().openedUrls,
            (std::vector<std::string>{DataManager::DEFAULT_SOCIAL_URL, "https://example.test/club"}));
}

TEST(SocialPage, OnlyAWebAddressIsTaken) {
  DataManager registry(testsupport::ShippedTables(), 10);
  for (const char* refused :
       {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "about:blank", "https://example.test/a b",
        "https://example.test/\n--new-window", "ftp://example.test"}) {
    EXPECT_FALSE(registry.SetSocialURL(refused)) << refused;
  }
  EXPECT_EQ(registry.GetSocialURL(), DataManager::DEFAULT_SOCIAL_URL);
  for (const char* taken : {"http://example.test", "https://example.test/club?from=game#top"}) {
    EXPECT_TRUE(registry.SetSocialURL(taken)) << taken;
    EXPECT_EQ(registry.GetSocialURL(), taken);
  }
}

}  // namespace
}  // namespace game
