#pragma once
// What a routine can wait for. Each is a plain value a Routine body awaits:
//
//   co_await WaitForSeconds{1.0};         // game time: stands still while the time scale is 0
//   co_await WaitForRealSeconds{1.0};     // real time: runs on through pauses and scaling
//   co_await NextFrame{};
//   co_await WaitUntil{[&] { return ready; }};
//   co_await WaitForEndOfFrame{};
//
// Every wait but the end-of-frame one is checked in RoutineRunner::Update, and lasts at least
// until the next frame (the next Clock::Advance), so a loop that waits never spins within a frame.

#include <functional>

namespace platform {

// Resumes at the first update at which game time has moved on by `seconds` since the wait began.
// Zero, negative or NaN waits for the next frame.
struct WaitForSeconds {
  double seconds = 0.0;
};

// As WaitForSeconds, in unscaled real time.
struct WaitForRealSeconds {
  double seconds = 0.0;
};

// Resumes at the next frame's update.
struct NextFrame {};

// Checks `condition` at every update from the next frame on and resumes at the first that finds
// it true. The condition runs on the main thread, outside the routine; anything it captures by
// reference must outlive the wait. An empty condition counts as true.
struct WaitUntil {
  std::function<bool()> condition;
};

// Resumes in the next RoutineRunner::RunEndOfFrame, after the frame's updates (and, when begun
// during a RunEndOfFrame, in the following frame's).
struct WaitForEndOfFrame {};

}  // namespace platform
