#pragma once
// A routine: a step-wise procedure written as a C++20 coroutine and resumed once per frame by a
// RoutineRunner. A function becomes one by returning Routine and awaiting the waits of
// routine_waits.h, or another Routine to run it to its end before going on:
//
//   Routine FadeThenLoad(Scene& scene) {
//     co_await WaitForSeconds{1.0};
//     co_await FadeOut(scene);          // a nested routine, run to completion
//     scene.Load(1);
//   }
//
// A routine does nothing until RoutineRunner::Start runs it. Only the waits and Routines can be
// awaited; anything else does not compile, as nothing else knows the frame loop.
//
// Lifetimes: the body keeps its parameters, not what they refer to, so pass by value or make
// sure what a reference names outlives the routine. A lambda with captures must not be a routine
// body (its captures die with the lambda object once the call returns); use a function taking
// parameters instead.
//
// An exception leaving a nested routine is rethrown from the co_await in its parent; one leaving
// the outermost routine ends it and is logged by the runner.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/routine_waits.h"

namespace platform {

class Routine;

namespace detail {

struct RoutineTask;
struct RoutinePromise;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

enum class RoutineWaitKind { NextFrame, GameSeconds, RealSeconds, Condition, EndOfFrame };

// Record that `frame`, the innermost running routine of `task`, now waits. Defined by the runner.
void BeginRoutineWait(RoutineTask& task, std::coroutine_handle<> frame, RoutineWaitKind kind,
                      double seconds, std::function<bool()> condition);
// Record which routine of the nest the runner resumes next.
void SetRoutineFrame(RoutineTask& task, std::coroutine_handle<> frame) noexcept;

// Suspends the awaiting routine until the runner decides the wait is over.
struct WaitAwaiter {
  RoutineWaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineFrame frame);
  void await_resume() const noexcept {}
};

// Runs a nested routine at once, within the same step, and resumes the parent when it ends.
struct ChildAwaiter;

// Hands control back to the parent of a nested routine, or to the runner.
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(RoutineFrame frame) noexcept;
  void await_resume() const noexcept {}
};

struct RoutinePromise {
  RoutineTask* task = nullptr;            // the started routine this frame belongs to
  std::coroutine_handle<> continuation;   // the parent, for a nested routine
  std::exception_ptr exception;

  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  WaitAwaiter await_transform(WaitForSeconds wait) const {
    return {RoutineWaitKind::GameSeconds, wait.seconds, {}};
  }
  WaitAwaiter await_transform(WaitForRealSeconds wait) const {
    return {RoutineWaitKind::RealSeconds, wait.seconds, {}};
  }
  WaitAwaiter await_transform(NextFrame) const { return {RoutineWaitKind::NextFrame, 0.0, {}}; }
  WaitAwaiter await_transform(WaitUntil wait) const {
    return {RoutineWaitKind::Condition, 0.0, std::move(wait.condition)};
  }
  WaitAwaiter await_transform(WaitForEndOfFrame) const { return {RoutineWaitKind::EndOfFrame, 0.0, {}}; }
  ChildAwaiter await_transform(Routine child) const noexcept;
};

}  // namespace detail

class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(frame_); }
  bool Done() const { return frame_ && frame_.done(); }

 private:
  friend struct detail::RoutinePromise;
  friend struct detail::ChildAwaiter;
  friend class RoutineRunner;

  explicit Routine(detail::RoutineFrame frame) : frame_(frame) {}
  void Reset() noexcept {
    if (frame_) frame_.destroy();
    frame_ = {};
  }

  detail::RoutineFrame frame_;
};

namespace detail {

struct ChildAwaiter {
  Routine child;

  bool await_ready() const noexcept { return !child.frame_ || child.frame_.done(); }
  // The child's first step runs as a plain call rather than a hand-over, so a loop of children
  // that end at once keeps the stack flat even where the compiler makes no tail call. Only a
  // child that stops to wait is given the parent to resume when it ends.
  bool await_suspend(RoutineFrame parent) {
    RoutinePromise& promise = child.frame_.promise();
    promise.task = parent.promise().task;
    SetRoutineFrame(*promise.task, child.frame_);
    child.frame_.resume();
    if (child.frame_.done()) {
      SetRoutineFrame(*promise.task, parent);
      return false;
    }
    promise.continuation = parent;
    return true;
  }
  void await_resume() const {
    if (child.frame_ && child.frame_.promise().exception) {
      std::rethrow_exception(child.frame_.promise().exception);
    }
  }
};

inline Routine RoutinePromise::get_return_object() noexcept {
  return Routine(RoutineFrame::from_promise(*this));
}

inline ChildAwaiter RoutinePromise::await_transform(Routine child) const noexcept {
  return {std::move(child)};
}

inline void WaitAwaiter::await_suspend(RoutineFrame frame) {
  BeginRoutineWait(*frame.promise().task, frame, kind, seconds, std::move(condition));
}

inline std::coroutine_handle<> FinalAwaiter::await_suspend(RoutineFrame frame) noexcept {
  RoutinePromise& promise = frame.promise();
  if (!promise.continuation) return std::noop_coroutine();
  SetRoutineFrame(*promise.task, promise.continuation);
  return promise.continuation;
}

}  // namespace detail

}  // namespace platform
