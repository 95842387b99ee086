#pragma once
// Runs routines: starts them, resumes each when its wait is over, and stops them by handle or by
// owner. The application owns one runner and, once per frame, calls Update after the per-frame
// hooks and RunEndOfFrame after everything else of the frame.
//
// The runner reads the Clock it was made with whenever a wait begins and at every update, so a
// wait started anywhere in a frame counts from that frame's time. Frames are Clock::Advance calls:
// an Update without an Advance in between resumes nothing that waits for a later frame.
//
// Re-entrancy: routines may start and stop routines, themselves included, while being resumed.
// - A routine started during Update or RunEndOfFrame runs its first step at once (as every Start
//   does) but is not resumed again by the same pass.
// - A stopped routine is never resumed again and IsRunning turns false at once. A routine that
//   stops itself finishes the statements up to its next co_await, then goes no further. Frames
//   are destroyed (their locals' destructors run) once no routine is executing, so nothing a
//   running routine refers to disappears under it.
// - Each routine is resumed at most once per Update and once per RunEndOfFrame, in start order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace platform {

class RoutineRunner {
 public:
  // `clock` must outlive the runner.
  explicit RoutineRunner(const Clock& clock);
  // Stops and destroys every routine still running.
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Takes the routine and runs its first step now, up to its first wait (or its end). `owner` is
  // any address the caller uses to stop its routines together (an object's, usually); null is a
  // valid owner too. A routine that ends in its first step returns a handle that is not running;
  // an empty Routine gives a null handle.
  RoutineHandle Start(const void* owner, Routine routine);
  // Whether it was running.
  bool Stop(RoutineHandle handle);
  // How many were running.
  std::size_t StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  // Resumes every routine whose wait is over. A call from inside a routine is ignored (and
  // logged).
  void Update();
  // Resumes the routines waiting for the end of the frame.
  void RunEndOfFrame();

 private:
  friend void detail::BeginRoutineWait(detail::RoutineTask&, std::coroutine_handle<>,
                                       detail::RoutineWaitKind, double, std::function<bool()>);

  detail::RoutineTask* Find(RoutineHandle handle) const;
  bool IsDueInUpdate(detail::RoutineTask& task);
  void Resume(detail::RoutineTask& task);
  void DestroyStopped();

  const Clock& clock_;
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;  // start order
  std::uint64_t nextId_ = 1;
  std::uint64_t endOfFramePass_ = 0;
  // Runner calls on the stack (resumes, updates, destructions). Stopped frames are destroyed only
  // at depth 0.
  int depth_ = 0;
  bool updating_ = false;
  bool endingFrame_ = false;
};

}  // namespace platform
