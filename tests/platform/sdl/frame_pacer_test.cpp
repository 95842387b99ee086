#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// A clock that only moves when the pacer sleeps, when an event wait runs out, or when a test
// spends time on a frame's work.
struct FakeTime {
  double now = 100.0;
  double eventAt = 1e9;  // when the next event arrives
  double slept = 0.0;

  FramePacer Pacer(FramePacer::Timing timing = {}) {
    return FramePacer(
        timing, [this] { return now; },
        [this](double s) {
          slept += s;
          now += s;
        },
        [this](double s) {
          if (eventAt <= now + s) {
            now = std::max(now, eventAt);
            return true;
          }
          now += s;
          return false;
        });
  }
};

TEST(FramePacer, AQuickFrameWaitsOutTheRestOfASixtiethOfASecond) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  EXPECT_DOUBLE_EQ(pacer.WaitForNextFrame(WindowActivity::Active), 1.0 / 60);
  time.now += 0.004;
  EXPECT_NEAR(pacer.WaitForNextFrame(WindowActivity::Active), 1.0 / 60, 1e-9);
  EXPECT_NEAR(time.slept, 1.0 / 60 - 0.004, 1e-9);
}

TEST(FramePacer, ASlowFrameStartsTheNextAtOnceAndReportsItsLength) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  pacer.WaitForNextFrame(WindowActivity::Active);
  time.now += 0.05;
  EXPECT_NEAR(pacer.WaitForNextFrame(WindowActivity::Active), 0.05, 1e-9);
  EXPECT_DOUBLE_EQ(time.slept, 0.0);
}

TEST(FramePacer, AnIdleWindowWaitsForEventsUpToItsInterval) {
  struct Case {
    WindowActivity activity;
    double expected;
  } cases[] = {{WindowActivity::Still, 0.05}, {WindowActivity::Unfocused, 0.25}, {WindowActivity::Hidden, 0.25}};
  for (const Case& c : cases) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.WaitForNextFrame(c.activity);
    EXPECT_NEAR(pacer.WaitForNextFrame(c.activity), c.expected, 1e-9);
  }
}

TEST(FramePacer, AnEventEndsTheIdleWaitButNotBeforeTheFrameCap) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  pacer.WaitForNextFrame(WindowActivity::Hidden);
  time.eventAt = time.now + 0.03;
  EXPECT_NEAR(pacer.WaitForNextFrame(WindowActivity::Hidden), 0.03, 1e-9);

  // An event already waiting still leaves a sixtieth of a second between frames.
  time.eventAt = time.now;
  EXPECT_NEAR(pacer.WaitForNextFrame(WindowActivity::Hidden), 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace platform
