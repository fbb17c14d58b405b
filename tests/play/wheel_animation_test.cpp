#include "game/play/wheel_animation.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/support/engine_fixture.h"

namespace game {
namespace {

struct SpinCase {
  int type;
  float speed;
  glm::vec3 axis;  // zero: stands still
};

TEST(WheelAnimation, SpinsAboutTheAxisOfItsTypeAThousandDegreesASecond) {
  const SpinCase cases[] = {{0, 1.0F, {1, 0, 0}}, {1, 1.0F, {0, 1, 0}}, {2, 1.0F, {0, 0, 1}},
                            {0, 0.5F, {1, 0, 0}}, {3, 1.0F, {0, 0, 0}}, {-1, 1.0F, {0, 0, 0}}};
  for (const SpinCase& c : cases) {
    testsupport::EngineFixture fixture;
    engine::Scene& scene = fixture.LoadEmptyScene();
    auto& wheel = scene.CreateObject("Wheel").AddComponent<WheelAnimation>(c.type, c.speed);
    fixture.Step(5);  // it starts in the first frame and turns in all five
    const float degrees = 5.0F * testsupport::EngineFixture::kFrame * 1000.0F * c.speed;
    const glm::quat expected =
        c.axis == glm::vec3(0.0F) ? glm::quat(1, 0, 0, 0) : glm::angleAxis(glm::radians(degrees), c.axis);
    const glm::quat turned = wheel.GetGameObject().GetTransform().localRotation;
    EXPECT_NEAR(glm::abs(glm::dot(turned, expected)), 1.0F, 1e-5F) << "type " << c.type << " speed " << c.speed;
  }
}

// Some fifteen minutes of turning at 60 frames a second stays a rotation:
// the small rounding of every turn does not stretch or shrink it.
TEST(WheelAnimation, LongTurningStaysARotation) {
  testsupport::EngineFixture fixture;
  auto& wheel = fixture.LoadEmptyScene().CreateObject("Wheel").AddComponent<WheelAnimation>(0, 1.0F);
  fixture.Step(15 * 60 * 60);
  EXPECT_NEAR(glm::length(wheel.GetGameObject().GetTransform().localRotation), 1.0F, 1e-5F);
}

}  // namespace
}  // namespace game
