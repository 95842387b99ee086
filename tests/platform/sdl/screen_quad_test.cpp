/*
 * Checks how a scene object's transform and world size become a rectangle in screen pixels. Each
 * test places objects in a fresh scene, and Quad sends them through DrawnTransformOf, which takes
 * in animator poses, and then through ToScreen with the fixture's camera. The expected numbers
 * follow from the scale of 100 pixels to a world unit, with y turned over because screen rows
 * count downwards.
 */
#include "platform/sdl/screen_quad.h"

#include <gtest/gtest.h>

#include "platform/scene/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// A 200 × 200 screen through a camera at the origin showing two world units top to bottom, so one
// world unit is 100 pixels and the world origin is the screen's centre.
class ScreenQuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& eye = scene.CreateObject("camera");
    eye.SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    camera->orthographicSize = 1.0f;
  }
  ScreenQuad Quad(const SceneObject& o, Vector2 worldSize = {1, 1}, bool flipX = false) {
    return ToScreen(DrawnTransformOf(o), worldSize, flipX, *camera, screen);
  }
  // Gives `o` an animator holding one pose.
  void Pose(SceneObject& o, Vector2 offset, float scale, float rotation) {
    auto& animator = o.AddComponent<Animator>();
    // The two keys at times 0 and 1 hold the same pose, so sampling anywhere between them gives
    // exactly that pose and the tests need not reckon with blending.
    animator.clips["pose"] = AnimationClip{{{0, offset, scale, rotation}, {1, offset, scale, rotation}}, true};
    animator.SetTrigger("pose");
    // The clip has to be triggered first; this step then lands halfway between its keys.
    animator.Advance(0.5f);
  }

  Scene scene;
  Camera* camera = nullptr;
  Vector2 screen{200, 200};
};

TEST_F(ScreenQuadTest, WorldUpIsScreenUpAndSizesFollowTheCamera) {
  SceneObject& o = scene.CreateObject("o");
  // Half a unit right and up is 50 pixels each way from the centre (100, 100): x becomes 150, and
  // y falls to 50 because up means a smaller row.
  o.SetPosition({0.5f, 0.5f, 0});
  ScreenQuad q = Quad(o, {0.5f, 0.25f});
  EXPECT_EQ(q.center, (Vector2{150, 50}));
  EXPECT_EQ(q.size, (Vector2{50, 25}));

  // Four world units now fill the 200 pixels, 50 to a unit, so 0.5 × 0.25 units become 25 × 12.5
  // pixels.
  camera->orthographicSize = 2.0f;
  EXPECT_EQ(Quad(o, {0.5f, 0.25f}).size, (Vector2{25, 12.5f}));
}

TEST_F(ScreenQuadTest, ACounterClockwiseTurnInTheSceneIsClockwiseNegativeOnScreen) {
  SceneObject& o = scene.CreateObject("o");
  o.SetRotation(Quaternion::Euler(0, 0, 30));
  EXPECT_NEAR(Quad(o).angleDegrees, -30.0f, 1e-4f);
}

TEST_F(ScreenQuadTest, MirroringComesFromTheFlagOrANegativeScaleAndTheyCancel) {
  struct Case {
    bool flag;
    Vector3 scale;
    bool flipX, flipY;
  } cases[] = {
      {false, {1, 1, 1}, false, false},
      {true, {1, 1, 1}, true, false},
      {false, {-1, 1, 1}, true, false},
      {true, {-1, 1, 1}, false, false},
      {false, {1, -2, 1}, false, true},
  };
  // The horizontal result is the flag exclusive-or a negative x scale, which is why the fourth
  // case comes out unmirrored.
  for (const Case& c : cases) {
    SceneObject& o = scene.CreateObject("o");
    o.SetLocalScale(c.scale);
    ScreenQuad q = Quad(o, {1, 1}, c.flag);
    EXPECT_EQ(q.flipX, c.flipX);
    EXPECT_EQ(q.flipY, c.flipY);
    EXPECT_GT(q.size.y, 0.0f) << "sizes stay positive whatever the mirroring";
  }
}

TEST_F(ScreenQuadTest, AnAnimatorPoseMovesScalesAndTurnsItsObject) {
  SceneObject& o = scene.CreateObject("o");
  o.SetPosition({0.2f, 0, 0});
  // The offset adds to the position, giving (0.2, 0.5) in the world and (120, 50) on screen, and
  // the size is 0.5 × 2 × 100 = 100 pixels.
  Pose(o, {0, 0.5f}, 2.0f, 90.0f);
  ScreenQuad q = Quad(o, {0.5f, 0.5f});
  EXPECT_NEAR(q.center.x, 120, 1e-3);
  EXPECT_NEAR(q.center.y, 50, 1e-3);
  EXPECT_EQ(q.size, (Vector2{100, 100}));
  EXPECT_NEAR(q.angleDegrees, -90.0f, 1e-4f);
}

TEST_F(ScreenQuadTest, AChildOfAnAnimatedObjectScalesAndTurnsAboutThatObject) {
  SceneObject& root = scene.CreateObject("building");
  root.SetPosition({-0.5f, 0, 0});
  SceneObject& child = scene.CreateObject("roof", &root);
  child.SetLocalPosition({0.25f, 0, 0});
  Pose(root, {}, 2.0f, 90.0f);
  // 0.25 right of the building, doubled and turned a quarter counter-clockwise: 0.5 above it.
  ScreenQuad q = Quad(child);
  // The building stands at pixel (50, 100), and 0.5 units above it is row 50. The child also takes
  // on the doubled scale, so its one unit covers 200 pixels.
  EXPECT_NEAR(q.center.x, 50, 1e-3);
  EXPECT_NEAR(q.center.y, 50, 1e-3);
  EXPECT_EQ(q.size, (Vector2{200, 200}));
}

TEST_F(ScreenQuadTest, QuadsOffTheScreenAreRecognisedEvenWhenTurned) {
  // Half of the 50-pixel width is 25, so the right edge is at 5, just inside; moving the centre to
  // -26 puts it at -1, outside.
  ScreenQuad beside{{-20, 100}, {50, 50}};
  EXPECT_TRUE(beside.MayOverlap(screen));
  beside.center.x = -26;
  EXPECT_FALSE(beside.MayOverlap(screen));
  beside.angleDegrees = 45;  // a turned square reaches half its diagonal, about 35 pixels
  EXPECT_TRUE(beside.MayOverlap(screen));
}

}  // namespace
}  // namespace platform
