/*
 * Drives coroutines through a list of heap-allocated tasks, each holding a nest of routines and
 * the wait it is in. Start resumes a task once; at a co_await BeginRoutineWait records what it
 * waits for, and Update or RunEndOfFrame later tests that record and resumes the task. Stopping or
 * ending only sets a flag. DestroyStopped removes flagged tasks once depth_ is 0, so indexes and
 * references held by calls further up the stack stay valid.
 */
#include "platform/time/routine_runner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace platform {

namespace detail {

struct RoutineTask {
  RoutineRunner* runner = nullptr;
  const Clock* clock = nullptr;
  std::uint64_t id = 0;
  const void* owner = nullptr;
  // Owns the outermost coroutine frame. A nested routine lives in the awaiter inside its parent's
  // frame, so destroying the root frees the whole nest.
  Routine root;
  std::coroutine_handle<> frame;  // the innermost routine of the nest: the one to resume

  // False while the routine executes, so a pass cannot resume a routine that is already running.
  bool waiting = false;
  RoutineWaitKind kind = RoutineWaitKind::NextFrame;
  // An absolute time, on the game or the real clock according to `kind`; the other kinds don't
  // read it.
  double due = 0.0;
  std::function<bool()> condition;
  std::int64_t waitFrame = 0;          // Clock::FrameCount when the wait began
  std::uint64_t waitEndOfFramePass = 0;

  bool stopped = false;  // stopped or ended: never resumed again
};

void SetRoutineFrame(RoutineTask& task, std::coroutine_handle<> frame) noexcept { task.frame = frame; }

}  // namespace detail

namespace {

// Game and real time are sums of frame lengths; a wait of exactly the sum of some frames must not
// miss its frame by a rounding error.
constexpr double kTimeTolerance = 1e-6;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

}  // namespace

void detail::BeginRoutineWait(RoutineTask& task, std::coroutine_handle<> frame, RoutineWaitKind kind,
                              double seconds, std::function<bool()> condition) {
  const Clock& clock = *task.clock;
  // An infinite span also becomes 0, as its due time would never be reached; the wait then ends at
  // the next frame.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  task.frame = frame;
  task.waiting = true;
  task.kind = kind;
  task.condition = std::move(condition);
  task.waitFrame = clock.FrameCount();
  // RunEndOfFrame raises the pass number before it looks at tasks. A wait begun during pass 7
  // records 7 and is skipped until pass 8; one begun just before pass 7 records 6 and is resumed
  // in it.
  task.waitEndOfFramePass = task.runner->endOfFramePass_;
  if (kind == RoutineWaitKind::GameSeconds) task.due = clock.GameTime() + seconds;
  if (kind == RoutineWaitKind::RealSeconds) task.due = clock.RealTime() + seconds;
}

RoutineRunner::RoutineRunner(const Clock& clock) : clock_(clock) {}

RoutineRunner::~RoutineRunner() {
  for (auto& task : tasks_) task->stopped = true;
  depth_ = 0;
  DestroyStopped();
}

RoutineHandle RoutineRunner::Start(const void* owner, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  auto task = std::make_unique<detail::RoutineTask>();
  task->runner = this;
  task->clock = &clock_;
  task->id = nextId_++;
  task->owner = owner;
  task->frame = routine.frame_;
  // Must be set before the first resume, since the first co_await reaches its task through the
  // promise. Nested routines copy the pointer from their parent.
  routine.frame_.promise().task = task.get();
  task->root = std::move(routine);

  // The reference outlives a reallocation of tasks_, because the vector holds pointers. The handle
  // is copied now, since DestroyStopped may free the task before the return.
  detail::RoutineTask& started = *task;
  const RoutineHandle handle{started.id};
  tasks_.push_back(std::move(task));
  Resume(started);
  DestroyStopped();
  return handle;
}

bool RoutineRunner::Stop(RoutineHandle handle) {
  detail::RoutineTask* task = Find(handle);
  if (task == nullptr) return false;
  task->stopped = true;
  DestroyStopped();
  return true;
}

std::size_t RoutineRunner::StopAll(const void* owner) {
  std::size_t count = 0;
  // Only marks here. Destroying inside the loop would run destructors that may add or remove tasks
  // while tasks_ is being walked.
  for (auto& task : tasks_) {
    if (!task->stopped && task->owner == owner) {
      task->stopped = true;
      ++count;
    }
  }
  DestroyStopped();
  return count;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

std::size_t RoutineRunner::RunningCount() const {
  // Stopped tasks can linger in the list while depth_ is above 0, so its size would count too
  // many.
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->stopped; }));
}

void RoutineRunner::Update() {
  if (updating_) {
    LogWarning("ROUTINE: Update called while updating; ignored");
    return;
  }
  updating_ = true;
  // Holds back destruction for the whole pass, so no task leaves tasks_ and index i keeps naming
  // the same one.
  ++depth_;
  // Routines started during this pass sit past `count` and wait for the next one.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineTask& task = *tasks_[i];
    if (IsDueInUpdate(task)) Resume(task);
  }
  --depth_;
  updating_ = false;
  DestroyStopped();
}

void RoutineRunner::RunEndOfFrame() {
  if (endingFrame_) {
    LogWarning("ROUTINE: RunEndOfFrame called while ending the frame; ignored");
    return;
  }
  endingFrame_ = true;
  ++depth_;
  ++endOfFramePass_;
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineTask& task = *tasks_[i];
    if (!task.stopped && task.waiting && task.kind == detail::RoutineWaitKind::EndOfFrame &&
        task.waitEndOfFramePass < endOfFramePass_) {
      Resume(task);
    }
  }
  --depth_;
  endingFrame_ = false;
  DestroyStopped();
}

detail::RoutineTask* RoutineRunner::Find(RoutineHandle handle) const {
  if (!handle) return nullptr;
  for (const auto& task : tasks_) {
    // A stopped task awaiting destruction reads as absent, so a second Stop on the same handle
    // returns false.
    if (task->id == handle.id) return task->stopped ? nullptr : task.get();
  }
  return nullptr;
}

bool RoutineRunner::IsDueInUpdate(detail::RoutineTask& task) {
  using Kind = detail::RoutineWaitKind;
  if (task.stopped || !task.waiting || task.kind == Kind::EndOfFrame) return false;
  // Applies to timed waits too: a wait of 0 seconds begun in frame 12 is not due until the count
  // reaches 13.
  if (clock_.FrameCount() <= task.waitFrame) return false;
  switch (task.kind) {
    case Kind::NextFrame: return true;
    // Ten frames of 0.1 add up to 0.9999999999999999, which without the tolerance would miss a due
    // time of 1.0 and cost one more frame.
    case Kind::GameSeconds: return clock_.GameTime() + kTimeTolerance >= task.due;
    case Kind::RealSeconds: return clock_.RealTime() + kTimeTolerance >= task.due;
    case Kind::Condition: {
      if (!task.condition) return true;
      bool met = false;
      try {
        met = task.condition();
      } catch (...) {
        LogError("ROUTINE: a wait condition threw; its routine ends: " +
                 Describe(std::current_exception()));
        // The exception is not passed into the coroutine: its body never continues, and its locals
        // are destroyed along with the frame.
        task.stopped = true;
        return false;
      }
      // The condition may have stopped this very routine.
      return met && !task.stopped;
    }
    case Kind::EndOfFrame: return false;
  }
  return false;
}

void RoutineRunner::Resume(detail::RoutineTask& task) {
  // The wait is cleared before resuming, because the routine may begin its next wait during the
  // call; clearing afterwards would erase it.
  task.waiting = false;
  task.condition = nullptr;
  ++depth_;
  task.frame.resume();
  --depth_;
  // True only once the outermost routine has finished. An exception from a nested one reaches this
  // point only if no parent caught it.
  if (task.root.Done()) {
    task.stopped = true;
    const std::exception_ptr& error = task.root.frame_.promise().exception;
    if (error) LogError("ROUTINE: a routine ended by an exception: " + Describe(error));
  }
}

void RoutineRunner::DestroyStopped() {
  if (depth_ > 0) return;
  // Makes a DestroyStopped call from within a destructor return at once, leaving any newly stopped
  // task to the next round of this loop.
  ++depth_;
  // Destroying a frame runs its locals' destructors, which may start or stop routines in turn;
  // keep going until a round finds nothing more to destroy.
  for (;;) {
    // The stable form keeps the survivors in start order, which is the order the passes resume
    // them in.
    auto firstStopped = std::stable_partition(tasks_.begin(), tasks_.end(),
                                              [](const auto& task) { return !task->stopped; });
    if (firstStopped == tasks_.end()) break;
    // Moved out of tasks_ before being destroyed, so a destructor that starts a routine can append
    // to a list that is in a consistent state.
    std::vector<std::unique_ptr<detail::RoutineTask>> stopped(std::make_move_iterator(firstStopped),
                                                              std::make_move_iterator(tasks_.end()));
    tasks_.erase(firstStopped, tasks_.end());
    stopped.clear();
  }
  --depth_;
}

}  // namespace platform
