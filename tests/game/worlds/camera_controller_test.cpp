/*
 * Checks how an orbiting camera turns and follows, with the frame time fixed at 0.1 s so that the
 * expected angles and positions can be worked out by hand. The fixture puts the target at (1, 0,
 * 2) and hands it to the controller; the cases then call the action handlers, UpdateInput and
 * LateUpdate directly.
 */
#include "game/worlds/camera_controller.h"

#include <gtest/gtest.h>

#include "game/entities/entity_fixture.h"
#include "platform/scene/scene_object.h"

namespace {

class CameraControllerTest : public EntityFixture {
 protected:
  void SetUp() override {
    target = &Scene().CreateObject("target");
    target->SetPosition({1, 0, 2});
    platform::SceneObject& cameraObject = Scene().CreateObject("camera");
    orbit = &cameraObject.AddComponent<CameraController>();
    orbit->SetTargetObject(target);
    Scene().SetFrameTime(0.1f, 0.1f);
  }
  platform::SceneObject* target = nullptr;
  CameraController* orbit = nullptr;
};

TEST_F(CameraControllerTest, TheRotateActionsTurnAtFiftyDegreesPerSecondWithinAFullCircle) {
  orbit->YAxisRot = 358.0f;
  EXPECT_TRUE(orbit->OnActionTrigger(CameraController::RotateClockwiseAction));
  // The trigger itself turns one step: 50 degrees per second for 0.1 s is 5, and 358 + 5 = 363
  // wraps to 3.
  EXPECT_NEAR(orbit->YAxisRot, 3.0f, 1e-3f);
  orbit->OnActionTrigger(CameraController::RotateCounterClockwiseAction);  // both held: no turn
  EXPECT_NEAR(orbit->YAxisRot, 3.0f, 1e-3f);
  EXPECT_TRUE(orbit->OnActionEnd(CameraController::RotateClockwiseAction));
  orbit->UpdateInput();
  // Only counter-clockwise is still held, so 3 - 5 = -2 wraps to 358.
  EXPECT_NEAR(orbit->YAxisRot, 358.0f, 1e-3f);
  orbit->OnActionEnd(CameraController::RotateCounterClockwiseAction);
  orbit->UpdateInput();
  EXPECT_NEAR(orbit->YAxisRot, 358.0f, 1e-3f);
}

TEST_F(CameraControllerTest, TheCameraEasesTowardsItsSpotBesideAndAboveTheTarget) {
  const platform::Vector3 wanted = orbit->WantedPosition();
  // The spot is the target plus (-8, 8, 0), hence the distance of sqrt(64 + 64) checked below.
  EXPECT_EQ(wanted, (platform::Vector3{-7, 8, 2}));
  orbit->YAxisRot = 90.0f;
  const platform::Vector3 turned = orbit->WantedPosition();
  EXPECT_NEAR(turned.y, 8.0f, 1e-4f);
  EXPECT_NEAR(platform::Vector3::Distance(turned, target->Position()), std::sqrt(128.0f), 1e-3f);
  EXPECT_NEAR(turned.x, 1.0f, 1e-4f);  // a quarter turn puts it in front of or behind the target

  orbit->YAxisRot = 0.0f;
  orbit->LateUpdate();  // 0.1 s at 3 per second: 30 % of the way
  const platform::Vector3 p = orbit->Object().Position();
  // Starting from the origin, 0.3 of (-7, 8, 2) is (-2.1, 2.4, 0.6).
  EXPECT_NEAR(p.x, -2.1f, 1e-4f);
  EXPECT_NEAR(p.y, 2.4f, 1e-4f);
  EXPECT_NEAR(p.z, 0.6f, 1e-4f);
}

}  // namespace
