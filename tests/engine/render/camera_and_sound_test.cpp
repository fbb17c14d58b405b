#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio.h"
#include "engine/scene/camera.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test, public testsupport::EngineFixture {};

TEST_F(CameraTest, TheFirstEnabledCameraOnAnActiveObjectIsTheActiveOne) {
  Scene& scene = LoadEmptyScene();
  EXPECT_EQ(FindActiveCamera(scene), nullptr);
  auto& off = scene.CreateObject("Off").AddComponent<Camera>();
  off.GetGameObject().SetActive(false);
  auto& disabled = scene.CreateObject("Disabled").AddComponent<Camera>();
  disabled.SetEnabled(false);
  // The two cameras made earlier are passed over, one for its inactive object and one for its own
  // disabled flag. The one made later is usable too but loses by order.
  auto& game = scene.CreateObject("Game").AddComponent<Camera>();
  scene.CreateObject("Later").AddComponent<Camera>();
  EXPECT_EQ(FindActiveCamera(scene), &game);
}

// A race view laid over the board wins while it is on, and gives the view
// back when it is switched off; among equals the earliest still wins.
TEST_F(CameraTest, TheHighestDepthWinsAndTheBoardCameraComesBack) {
  Scene& scene = LoadEmptyScene();
  auto& board = scene.CreateObject("Board").AddComponent<Camera>();
  auto& race = scene.CreateObject("Race").AddComponent<Camera>();
  auto& second = scene.CreateObject("Second").AddComponent<Camera>();
  race.SetDepth(1);
  second.SetDepth(1);
  EXPECT_EQ(FindActiveCamera(scene), &race);
  race.SetEnabled(false);
  EXPECT_EQ(FindActiveCamera(scene), &second);
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(FindActiveCamera(scene), &board);
}

// A point straight ahead lands at the centre of the screen, one to the right
// on the right half, and the clip planes bound what is in view.
TEST_F(CameraTest, TheViewLooksAlongLocalZWithXToTheRight) {
  Scene& scene = LoadEmptyScene();
  GameObject& object = scene.CreateObject("Camera");
  object.SetLocalPosition({0.0F, 100.0F, -100.0F});
  const glm::vec3 target(0.0F);
  // Turns local +z towards the target, here along (0, -1, 1) normalised, with world y as the up
  // hint.
  object.GetTransform().localRotation = glm::quatLookAtLH(glm::normalize(target - object.GetLocalPosition()), {0, 1, 0});
  auto& camera = object.AddComponent<Camera>();
  camera.SetClipPlanes(1.0F, 500.0F);
  // Matrices apply from right to left: the view takes world points into camera space first, then
  // the projection takes them to clip space.
  const glm::mat4 viewProjection = camera.ProjectionMatrix(0.5F) * camera.ViewMatrix();
  const auto ndc = [&](glm::vec3 world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0F);
    // Division by w turns clip coordinates into normalised device coordinates, where the centre of
    // the screen is (0, 0).
    return glm::vec3(clip) / clip.w;
  };
  EXPECT_NEAR(ndc(target).x, 0.0F, 1e-4F);
  EXPECT_NEAR(ndc(target).y, 0.0F, 1e-4F);
  EXPECT_GT(ndc({10.0F, 0.0F, 0.0F}).x, 0.0F);
  EXPECT_GT(ndc({0.0F, 0.0F, 30.0F}).y, 0.0F);  // farther along the ground is higher up
  // The target is about 141 units away, well between the clip planes at 1 and 500.
  EXPECT_LT(ndc(target).z, 1.0F);
  // Seen from the camera this point is at (0, -500, 500), straight ahead at about 707 units, so
  // only the far plane at 500 excludes it.
  EXPECT_GT(ndc({0.0F, -400.0F, 400.0F}).z, 1.0F);  // beyond the far plane
}

TEST(ClipPlanes, StayInFrontAndApart) {
  testsupport::EngineFixture fixture;
  auto& camera = fixture.LoadEmptyScene().CreateObject("C").AddComponent<Camera>();
  // Both values lie behind the camera, so neither can be kept as given; near must become positive
  // and far must stay beyond it.
  camera.SetClipPlanes(-5.0F, -1.0F);
  EXPECT_GT(camera.GetNear(), 0.0F);
  EXPECT_GT(camera.GetFar(), camera.GetNear());
}

TEST(SpatialGains, BlendFromFlatToPlaced) {
  const Listener listener{{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}};
  // A blend of 0 ignores the place altogether: a source 500 units off to one side still plays at
  // full gain in both ears.
  const StereoGains flat = SpatialGains(listener, {500.0F, 0.0F, 0.0F}, 0.0F);
  EXPECT_FLOAT_EQ(flat.left, 1.0F);
  EXPECT_FLOAT_EQ(flat.right, 1.0F);
  const StereoGains right = SpatialGains(listener, {50.0F, 0.0F, 0.0F}, 1.0F);
  EXPECT_GT(right.right, 0.5F);
  EXPECT_LT(right.left, 0.05F);
  // A source straight ahead favours neither ear. It also gives the near gain that the source at
  // 1000 units must fall below.
  const StereoGains ahead = SpatialGains(listener, {0.0F, 0.0F, 30.0F}, 1.0F);
  EXPECT_NEAR(ahead.left, ahead.right, 1e-5F);
  const StereoGains far = SpatialGains(listener, {0.0F, 0.0F, 1000.0F}, 1.0F);
  EXPECT_LT(far.left, ahead.left);
  // Half a blend lies between the two ends: the left ear gets more than the fully placed sound's
  // 0.05 at most, yet less than the flat 1.
  const StereoGains half = SpatialGains(listener, {50.0F, 0.0F, 0.0F}, 0.5F);
  EXPECT_GT(half.left, right.left);
  EXPECT_LT(half.left, 1.0F);
  // A blend that is not a number must not spread into the gains; the left one comes out as for a
  // flat sound.
  const StereoGains bad = SpatialGains(listener, {50.0F, 0.0F, 0.0F}, std::nanf(""));
  EXPECT_FLOAT_EQ(bad.left, 1.0F);
}

// A placed voice follows its object frame by frame; the listener follows
// the object it is on; a stopped voice is forgotten.
TEST(VoicePositions, FollowTheirObjects) {
  testsupport::EngineFixture fixture;
  Scene& scene = fixture.LoadEmptyScene();
  GameObject& ears = scene.CreateObject("Camera");
  ears.SetLocalPosition({1.0F, 2.0F, 3.0F});
  ears.AddComponent<AudioListener>();
  GameObject& car = scene.CreateObject("Car");
  auto& voice = car.AddComponent<AudioVoice>();
  voice.Settings().clip = AudioClip{"Sound/snd_goal"};
  voice.Settings().bLoop = true;
  voice.Settings().fSpatialBlend = 0.5F;
  fixture.Step();
  voice.Play();
  // Moved after Play, so a position taken only when the voice started would still be the origin
  // and fail the check below.
  car.SetLocalPosition({40.0F, 0.0F, 7.0F});
  fixture.Step();
  AudioDevice& audio = fixture.GetEngine().GetAudio();
  EXPECT_EQ(audio.GetListener().position, glm::vec3(1.0F, 2.0F, 3.0F));
  // Relies on the device giving handle 1 to the first voice it starts; another voice started
  // earlier in this test would break the lookup.
  const VoiceHandle handle = 1;
  const glm::vec3* position = audio.FindVoicePosition(handle);
  ASSERT_NE(position, nullptr);
  // Copied before Stop, because the device forgets the voice then and the pointer must not be read
  // afterwards.
  const glm::vec3 where = *position;
  EXPECT_EQ(where, glm::vec3(40.0F, 0.0F, 7.0F));
  voice.Stop();
  EXPECT_EQ(audio.FindVoicePosition(handle), nullptr);
}

}  // namespace
}  // namespace engine
