/*
 * Feeds pointer and key events to Input and checks what each BeginFrame makes visible. Events wait
 * until the next BeginFrame, and a release that arrives together with its press is held back one
 * frame more. Even a tap shorter than a frame is therefore seen as down first and up afterwards.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Input, PressAndReleaseBetweenTwoFramesShowOnSeparateFrames) {
  Input in;
  in.PointerDown({10, 20});
  in.PointerUp({12, 22});
  in.BeginFrame();
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  EXPECT_FALSE(in.GetPointerUp());
  // Each event brings its own position: the press frame still shows 10,20 although the release at
  // 12,22 is already waiting.
  EXPECT_EQ(in.PointerPosition(), (Vector2{10, 20}));
  in.BeginFrame();
  EXPECT_FALSE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointerUp());
  EXPECT_FALSE(in.GetPointer());
  EXPECT_EQ(in.PointerPosition(), (Vector2{12, 22}));
  in.BeginFrame();
  EXPECT_FALSE(in.GetPointerUp());
}

TEST(Input, MovesWhileHeldFollowThePointerAndReportTouchPhases) {
  Input in;
  in.SetTouchInput(true);
  EXPECT_EQ(in.TouchCount(), 0);
  in.PointerDown({0, 0});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.PointerMove({5, 0});
  // Two moves before one frame merge: only the last position, 9,3, is seen, under a single Moved
  // phase.
  in.PointerMove({9, 3});
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.PointerPosition(), (Vector2{9, 3}));
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  // The ended touch stays readable for one frame before the count drops to 0.
  in.PointerUp({9, 3});
  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(Input, KeyDownAndUpAreSingleFrameEdges) {
  Input in;
  in.KeyDown(Key::Escape);
  in.KeyUp(Key::Escape);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKey(Key::Escape));
  EXPECT_FALSE(in.GetKeyUp(Key::Escape));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));
  EXPECT_FALSE(in.GetKey(Key::Escape));
  EXPECT_FALSE(in.GetKeyDown(Key::Back));
}

TEST(Input, ReleaseWithoutPressIsIgnored) {
  Input in;
  in.PointerUp({1, 1});
  in.BeginFrame();
  EXPECT_FALSE(in.GetPointerUp());
  EXPECT_FALSE(in.GetPointer());
}

}  // namespace
}  // namespace platform
