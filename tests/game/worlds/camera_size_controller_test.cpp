#include "game/worlds/camera_size_controller.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

using platform::Vector3;
using world_testing::WorldFixture;

class CameraSizeControllerTest : public WorldFixture {
 protected:
  void ExpectSize(float size) {
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, size);
    EXPECT_FLOAT_EQ(dragCamera->orthographicSize, size);
    EXPECT_FLOAT_EQ(uiCamera->orthographicSize, size);
  }
  Vector3 MainPosition() const { return mainCamera->Object().Position(); }
};

TEST_F(CameraSizeControllerTest, CreationFitsAllThreeCamerasToTheDisplayedWorldAtOnce) {
  SetExp(WorldType::First, 250);  // level 2
  CameraSizeController camera(*provider);
  ExpectSize(7.0f);
  EXPECT_EQ(MainPosition(), (Vector3{21, 22, -10}));
  EXPECT_EQ(dragCamera->Object().Position(), (Vector3{0, 0, -9}));  // only the main camera moves
  EXPECT_FLOAT_EQ(camera.currCameraSize, 7.0f);
  EXPECT_FLOAT_EQ(camera.currYPos, 22.0f);
}

TEST_F(CameraSizeControllerTest, ARefitJumpsSidewaysAtOnceAndGlidesInSizeAndHeight) {
  CameraSizeController camera(*provider);
  SetExp(WorldType::First, 100);
  camera.UpdateSizeAndPosition();
  Step(0.1);
  EXPECT_FLOAT_EQ(MainPosition().x, 11.0f);
  EXPECT_GT(MainPosition().y, 2.0f);
  EXPECT_LT(MainPosition().y, 12.0f);
  EXPECT_GT(mainCamera->orthographicSize, 5.0f);
  EXPECT_LT(mainCamera->orthographicSize, 6.0f);
  EXPECT_FLOAT_EQ(uiCamera->orthographicSize, mainCamera->orthographicSize);
  StepFor(0.7);
  ExpectSize(6.0f);
  EXPECT_EQ(MainPosition(), (Vector3{11, 12, -10}));
  EXPECT_FLOAT_EQ(camera.currCameraSize, 6.0f);
  EXPECT_FLOAT_EQ(camera.currYPos, 12.0f);
}

TEST_F(CameraSizeControllerTest, ASecondZoomStartsFromTheFirstZoomsTargetNotFromHalfWay) {
  CameraSizeController camera(*provider);
  SetExp(WorldType::First, 100);
  camera.UpdateSizeAndPosition();
  StepFor(0.3);
  ASSERT_LT(mainCamera->orthographicSize, 6.0f);
  SetExp(WorldType::First, 200);
  camera.UpdateSizeAndPosition();
  ExpectSize(6.0f);  // the first zoom was completed, not dropped
  EXPECT_FLOAT_EQ(camera.currCameraSize, 6.0f);
  EXPECT_FLOAT_EQ(MainPosition().y, 12.0f);
  Step(0.1);
  EXPECT_GT(mainCamera->orthographicSize, 6.0f);
  StepFor(0.7);
  ExpectSize(7.0f);
}

TEST_F(CameraSizeControllerTest, OtherTweensOnTheMainCameraAreCompletedByARefit) {
  CameraSizeController camera(*provider);
  engine->tweens.Start(platform::Tween::MoveXTo(mainCamera->Object(), 9.48f, 1.0f));
  Step(0.1);
  camera.UpdateSizeAndPosition();
  EXPECT_FLOAT_EQ(MainPosition().x, 9.48f);
}

TEST_F(CameraSizeControllerTest, AnInstantRefitAfterAWorldSwitchShowsTheNewFramingForGood) {
  CameraSizeController camera(*provider);
  SetExp(WorldType::First, 100);
  camera.UpdateSizeAndPosition();
  Step(0.1);
  World::SetActiveWorld(WorldType::Second);
  camera.UpdateSizeAndPositionInstant();
  ExpectSize(50.0f);
  EXPECT_EQ(MainPosition(), (Vector3{37, 4, -10}));
  StepFor(1.0);
  ExpectSize(50.0f);
  EXPECT_EQ(MainPosition(), (Vector3{37, 4, -10}));
}

}  // namespace
