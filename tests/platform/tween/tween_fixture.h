#pragma once
// A scene, a clock stepped by hand and a tween manager fed from it the way the frame loop feeds it.

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_manager.h"

namespace platform {

class TweenFixture : public ::testing::Test {
 protected:
  // One frame of `seconds` real time.
  void Frame(double seconds) {
    clock.Advance(seconds);
    tweens.Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
  }
  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }

  SceneObject& Object(Vector3 position = {}) {
    SceneObject& object = scene.CreateObject("object");
    object.SetPosition(position);
    return object;
  }

  Scene scene;
  Clock clock;
  TweenManager tweens;
};

}  // namespace platform
