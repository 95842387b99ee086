#pragma once
// FramePacer: how long the window loop waits before the next frame.
//
// Frames start at least `minFrameSeconds` apart (a 60 fps cap that also holds when vsync is not
// honoured). While the window is idle the pacer then keeps waiting for the first event, up to the
// idle interval, so a game nobody looks at costs next to nothing yet reacts at once when the
// player comes back. Time, sleeping and event waiting are injected, so the rules test without a
// window or a real clock.

#include <functional>

namespace platform {

// Still: focused, but the last frames changed nothing on screen (nothing moves, no input).
enum class WindowActivity { Active, Still, Unfocused, Hidden };

class FramePacer {
 public:
  struct Timing {
    double minFrameSeconds = 1.0 / 60.0;
    // Frames keep running while still (timers count, the next animation starts on time within
    // this), just fewer of them; the first event or change brings the full rate back.
    double stillFrameSeconds = 0.05;
    double unfocusedFrameSeconds = 0.25;
    double hiddenFrameSeconds = 0.25;
  };
  using NowFn = std::function<double()>;            // monotonic seconds
  using SleepFn = std::function<void(double)>;      // sleeps about this long
  using WaitEventFn = std::function<bool(double)>;  // waits at most this long; true when an event came

  FramePacer(Timing timing, NowFn now, SleepFn sleep, WaitEventFn waitEvent);

  // Waits as the activity asks and returns the real time since the previous frame began (the
  // nominal frame length on the first call).
  double WaitForNextFrame(WindowActivity activity);

 private:
  double IntervalFor(WindowActivity activity) const;

  Timing timing_;
  NowFn now_;
  SleepFn sleep_;
  WaitEventFn waitEvent_;
  double frameStart_ = 0.0;
  bool started_ = false;
};

}  // namespace platform
