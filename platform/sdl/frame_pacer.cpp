/*
 * Spaces frames by two waits measured from the previous frame's start: a sleep to the minimum
 * length, then an event wait to the activity's interval. The new start is stored for the next
 * call.
 */
#include "platform/sdl/frame_pacer.h"

namespace platform {

FramePacer::FramePacer(Timing timing, NowFn now, SleepFn sleep, WaitEventFn waitEvent)
    : timing_(timing), now_(std::move(now)), sleep_(std::move(sleep)), waitEvent_(std::move(waitEvent)) {}

double FramePacer::IntervalFor(WindowActivity activity) const {
  switch (activity) {
    case WindowActivity::Active: return timing_.minFrameSeconds;
    case WindowActivity::Still: return timing_.stillFrameSeconds;
    case WindowActivity::Unfocused: return timing_.unfocusedFrameSeconds;
    case WindowActivity::Hidden: return timing_.hiddenFrameSeconds;
  }
  return timing_.minFrameSeconds;
}

double FramePacer::WaitForNextFrame(WindowActivity activity) {
  if (!started_) {
    started_ = true;
    frameStart_ = now_();
    return timing_.minFrameSeconds;
  }
  double earliest = frameStart_ + timing_.minFrameSeconds;
  if (double now = now_(); now < earliest) sleep_(earliest - now);

  // For Still with the default timing at most about 0.033 s remain after the sleep; for Active
  // nothing is left unless the sleep ended early.
  double latest = frameStart_ + IntervalFor(activity);
  if (double now = now_(); now < latest) waitEvent_(latest - now);

  double start = now_();
  double elapsed = start - frameStart_;
  frameStart_ = start;
  return elapsed;
}

}  // namespace platform
