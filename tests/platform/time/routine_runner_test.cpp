/*
 * Exercises a runner that steps coroutines once per frame. Small routines write what they do into
 * a trace, and the tests start them on the runner, advance the clock and compare the trace. Start
 * runs a routine up to its first wait. After that, Update resumes frame, time and condition waits,
 * while RunEndOfFrame resumes end-of-frame waits. Guards held inside the routines make the moment
 * of destruction visible, which matters because stopping a routine from inside a step delays it.
 */
#include "platform/time/routine_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

using Trace = std::vector<std::string>;

// Records its destruction, to show when a routine's frame is destroyed.
struct Guard {
  Trace* trace;
  std::string name;
  ~Guard() { trace->push_back(name + " destroyed"); }
};

// The coroutine keeps only a reference to the trace, so the trace must outlive the routine. The
// seconds are copied into its frame.
Routine WaitGameSeconds(Trace& trace, double seconds) {
  trace.push_back("game wait begins");
  co_await WaitForSeconds{seconds};
  trace.push_back("game wait over");
}

Routine WaitRealSeconds(Trace& trace, double seconds) {
  trace.push_back("real wait begins");
  co_await WaitForRealSeconds{seconds};
  trace.push_back("real wait over");
}

// The name is taken by value because the routine goes on long after the call that created it; a
// reference to a temporary would dangle after the first wait.
Routine TickEveryFrame(Trace& trace, std::string name) {
  // The loop never ends, so this guard reports only when the runner destroys the suspended frame.
  Guard guard{&trace, name};
  for (;;) {
    trace.push_back(name);
    co_await NextFrame{};
  }
}

// Flag and counter are passed by pointer so that a test can change the one and read the other
// between frames.
Routine WaitForFlag(const bool* flag, int* checks, Trace& trace) {
  co_await WaitUntil{[flag, checks] {
    ++*checks;
    return *flag;
  }};
  trace.push_back("flag seen");
}

Routine WaitOnThrowingCondition(Trace& trace) {
  // The return type has to be spelled out, since a body that only throws would be deduced as
  // returning void.
  co_await WaitUntil{[]() -> bool { throw std::runtime_error("no binding object"); }};
  trace.push_back("never");
}

Routine WaitEndOfFrameTwice(Trace& trace) {
  co_await WaitForEndOfFrame{};
  trace.push_back("end of frame 1");
  co_await WaitForEndOfFrame{};
  trace.push_back("end of frame 2");
}

Routine Child(Trace& trace, std::string name) {
  Guard guard{&trace, name};
  trace.push_back(name + " begins");
  co_await NextFrame{};
  trace.push_back(name + " ends");
}

Routine Instant(Trace& trace) {
  // The co_return below is what makes this function a coroutine, although it never waits and so
  // finishes within the step that starts it.
  trace.push_back("instant");
  co_return;
}

Routine Parent(Trace& trace) {
  Guard guard{&trace, "parent"};
  trace.push_back("parent begins");
  // The awaited child is held by this routine while it runs, so destroying the parent's frame
  // takes the child with it. Each Child costs one frame, and Instant costs none.
  co_await Child(trace, "first");
  trace.push_back("between");
  co_await Instant(trace);
  co_await Child(trace, "second");
  trace.push_back("parent ends");
}

Routine AddOne(int* count) {
  ++*count;
  co_return;
}

// Each child starts and ends by handing control straight over; that must not pile up stack.
Routine RunManyInstantChildren(int* count, int children) {
  for (int i = 0; i < children; ++i) co_await AddOne(count);
}

Routine Grandparent(Trace& trace) {
  co_await Parent(trace);
  trace.push_back("grandparent ends");
}

Routine ThrowAfterAFrame(std::string message) {
  // Waiting first means the exception is thrown when an Update resumes the routine, not inside
  // Start.
  co_await NextFrame{};
  throw std::runtime_error(message);
}

Routine CatchChildException(Trace& trace) {
  try {
    // The child's exception comes out of this co_await, one frame after the child began, so an
    // ordinary try block around it is enough.
    co_await ThrowAfterAFrame("child failed");
  } catch (const std::runtime_error& e) {
    trace.push_back(std::string("caught: ") + e.what());
  }
  co_await NextFrame{};
  trace.push_back("went on");
}

Routine StopAllOfOwner(RoutineRunner& runner, const void* owner, Trace& trace) {
  Guard guard{&trace, "stopper"};
  co_await NextFrame{};
  // This routine belongs to the owner being stopped, yet its frame has to stay alive until the
  // step ends, because the next line still uses the trace reference kept in it.
  runner.StopAll(owner);
  trace.push_back("rest of the step");
  co_await NextFrame{};
  trace.push_back("never");
}

Routine StopSelf(RoutineRunner& runner, const RoutineHandle* self, Trace& trace) {
  // The handle behind self is assigned only when Start returns, which is after this first step, so
  // it must not be read before the wait.
  co_await NextFrame{};
  trace.push_back(runner.Stop(*self) ? "stopped itself" : "could not stop itself");
  trace.push_back(runner.IsRunning(*self) ? "still running" : "no longer running");
  co_await NextFrame{};
  trace.push_back("never");
}

Routine StartTicker(RoutineRunner& runner, Trace& trace) {
  co_await NextFrame{};
  // Starts a routine while the runner is in the middle of Update, so the runner's list of routines
  // grows while it is being worked through.
  runner.Start(nullptr, TickEveryFrame(trace, "ticker"));
  trace.push_back("ticker started");
}

Routine UpdateFromInside(RoutineRunner& runner) {
  co_await NextFrame{};
  runner.Update();
}

class Routines : public ::testing::Test {
 protected:
  // Frames of a quarter second add up exactly.
  void Frame(double seconds = 0.25) {
    // Time moves first, then waiting routines resume, then the end-of-frame waits. The waits
    // measure themselves against the clock, so Update without an advance ends none of them.
    clock.Advance(seconds);
    runner.Update();
    runner.RunEndOfFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  Trace trace;  // before the runner: routines still write to it when the runner destroys them
  Clock clock{std::make_unique<ManualClockSource>(0)};
  RoutineRunner runner{clock};
  // Owners are compared by address, so the equal values do not matter.
  const int ownerA = 0;
  const int ownerB = 0;
};

TEST_F(Routines, FirstStepRunsInsideStartAndTheRestWaitsForAFrame) {
  const RoutineHandle handle = runner.Start(&ownerA, TickEveryFrame(trace, "tick"));
  EXPECT_EQ(trace, (Trace{"tick"}));
  EXPECT_TRUE(runner.IsRunning(handle));
  runner.Update();  // same frame: nothing more
  EXPECT_EQ(trace.size(), 1u);
  Frames(2);
  EXPECT_EQ(trace, (Trace{"tick", "tick", "tick"}));
}

TEST_F(Routines, RealSecondsRunOnWhileTheTimeScaleIsZeroButGameSecondsDoNot) {
  const RoutineHandle game = runner.Start(&ownerA, WaitGameSeconds(trace, 1.0));
  const RoutineHandle real = runner.Start(&ownerA, WaitRealSeconds(trace, 1.0));
  clock.SetTimeScale(0.0f);
  // Three frames make 0.75 real seconds, and the fourth completes the second. Game time stands
  // still throughout.
  Frames(3);
  EXPECT_TRUE(runner.IsRunning(real));
  Frame();
  EXPECT_FALSE(runner.IsRunning(real));
  Frames(20);
  EXPECT_TRUE(runner.IsRunning(game));
  EXPECT_EQ(trace, (Trace{"game wait begins", "real wait begins", "real wait over"}));

  clock.SetTimeScale(1.0f);
  // None of the paused time was credited, so the game wait still takes four full frames from here.
  Frames(3);
  EXPECT_TRUE(runner.IsRunning(game));
  Frame();
  EXPECT_FALSE(runner.IsRunning(game));
  EXPECT_EQ(trace.back(), "game wait over");
}

TEST_F(Routines, TimedWaitCountsFromWhenItBegan) {
  Frames(40);  // game time 10 s
  clock.Advance(0.25);  // a new frame whose hooks start the routine before the update
  const RoutineHandle handle = runner.Start(&ownerA, WaitGameSeconds(trace, 1.0));
  runner.Update();
  // The wait began at 10.25 s and ends at 11.25 s. These frames reach 11.0 s, where a wait that
  // wrongly counted the quarter second before its start would already be over.
  Frames(3);
  EXPECT_TRUE(runner.IsRunning(handle));
  Frame();
  EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(Routines, ScaledTimeCountsTowardsGameSecondWaits) {
  clock.SetTimeScale(2.0f);
  const RoutineHandle handle = runner.Start(&ownerA, WaitGameSeconds(trace, 1.0));
  // At scale 2 a quarter real second is half a game second, so the wait of 1.0 takes two frames,
  // not four.
  Frame();
  EXPECT_TRUE(runner.IsRunning(handle));
  Frame();
  EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(Routines, ZeroSecondWaitLastsUntilTheNextFrame) {
  const RoutineHandle handle = runner.Start(&ownerA, WaitGameSeconds(trace, 0.0));
  // No time has to pass, but an Update within the same frame must still leave the routine waiting.
  runner.Update();
  EXPECT_TRUE(runner.IsRunning(handle));
  Frame();
  EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(Routines, ConditionIsCheckedEachFrameUntilTrue) {
  bool flag = true;  // already true: still waits for the next frame
  int checks = 0;
  const RoutineHandle handle = runner.Start(&ownerA, WaitForFlag(&flag, &checks, trace));
  runner.Update();
  EXPECT_EQ(checks, 0);
  flag = false;
  Frames(3);
  EXPECT_EQ(checks, 3);
  EXPECT_TRUE(runner.IsRunning(handle));
  flag = true;
  Frame();
  EXPECT_EQ(checks, 4);
  EXPECT_FALSE(runner.IsRunning(handle));
  EXPECT_EQ(trace, (Trace{"flag seen"}));
  // A condition that has been met is dropped and not called again.
  Frame();
  EXPECT_EQ(checks, 4);
}

TEST_F(Routines, ConditionThatThrowsEndsItsRoutineWithALoggedError) {
  LogCapture log;
  const RoutineHandle handle = runner.Start(&ownerA, WaitOnThrowingCondition(trace));
  // The condition is called from Update, so its exception must be caught there. The routine ends
  // without being resumed, which is why the trace stays empty.
  Frame();
  EXPECT_FALSE(runner.IsRunning(handle));
  EXPECT_TRUE(log.Contains("no binding object"));
  EXPECT_TRUE(trace.empty());
}

TEST_F(Routines, EndOfFrameWaitResumesAfterTheUpdatesOncePerFrame) {
  runner.Start(&ownerA, WaitEndOfFrameTwice(trace));
  clock.Advance(0.25);
  runner.Update();
  EXPECT_TRUE(trace.empty());
  runner.RunEndOfFrame();
  EXPECT_EQ(trace, (Trace{"end of frame 1"}));
  // The second wait began while RunEndOfFrame was running. It must not be served by that same
  // pass, so it takes another frame.
  Frame();
  EXPECT_EQ(trace, (Trace{"end of frame 1", "end of frame 2"}));
}

TEST_F(Routines, NestedRoutinesRunToCompletionBeforeTheParentGoesOn) {
  const RoutineHandle handle = runner.Start(&ownerA, Grandparent(trace));
  // Starting runs down through all three levels to the first wait. The one handle stands for the
  // whole nest.
  EXPECT_EQ(trace, (Trace{"parent begins", "first begins"}));
  trace.clear();
  Frame();
  // The finished child is destroyed before its parent continues. The parent then runs on through
  // Instant and into the second child within the same step.
  EXPECT_EQ(trace, (Trace{"first ends", "first destroyed", "between", "instant", "second begins"}));
  trace.clear();
  Frame();
  EXPECT_EQ(trace, (Trace{"second ends", "second destroyed", "parent ends", "parent destroyed",
                          "grandparent ends"}));
  EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(Routines, ManyChildrenEndingAtOnceRunInOneStep) {
  int count = 0;
  // No child ever waits, so the whole loop finishes inside Start. Resuming by nested calls would
  // use up stack with each child.
  runner.Start(&ownerA, RunManyInstantChildren(&count, 1'000'000));
  EXPECT_EQ(count, 1'000'000);
}

TEST_F(Routines, StoppingAParentDestroysTheChildItWaitsOn) {
  const RoutineHandle handle = runner.Start(&ownerA, Parent(trace));
  trace.clear();
  EXPECT_TRUE(runner.Stop(handle));
  // Destruction goes from the inside out: the child waited on first, then the parent.
  EXPECT_EQ(trace, (Trace{"first destroyed", "parent destroyed"}));
  EXPECT_FALSE(runner.Stop(handle));
  EXPECT_FALSE(runner.Stop(RoutineHandle{}));
  Frames(3);
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Routines, ParentCatchesAnExceptionFromItsChild) {
  LogCapture log;
  const RoutineHandle handle = runner.Start(&ownerA, CatchChildException(trace));
  Frame();
  EXPECT_EQ(trace, (Trace{"caught: child failed"}));
  Frame();
  EXPECT_EQ(trace.back(), "went on");
  EXPECT_FALSE(runner.IsRunning(handle));
  // An exception handled by a parent is not an error for the runner. Only one that leaves the
  // outermost routine is logged.
  EXPECT_EQ(log.Count("ROUTINE:"), 0u);
}

TEST_F(Routines, UncaughtExceptionEndsOnlyThatRoutineAndIsLogged) {
  LogCapture log;
  // Started first so that it fails before the other routine's turn. An exception escaping from
  // Update would cost the other its step.
  const RoutineHandle failing = runner.Start(&ownerA, ThrowAfterAFrame("grid cell out of range"));
  const RoutineHandle other = runner.Start(&ownerA, TickEveryFrame(trace, "other"));
  Frame();
  EXPECT_FALSE(runner.IsRunning(failing));
  EXPECT_TRUE(runner.IsRunning(other));
  EXPECT_TRUE(log.Contains("ROUTINE: a routine ended by an exception: grid cell out of range"));
  Frame();
  EXPECT_EQ(trace, (Trace{"other", "other", "other"}));
}

TEST_F(Routines, StopAllFromInsideARoutineStopsItsOwnersRoutinesIncludingItself) {
  // Routines resume in the order they were started, so the sibling has had its step before the
  // stopper acts, and the stranger comes after it.
  const RoutineHandle sibling = runner.Start(&ownerA, TickEveryFrame(trace, "sibling"));
  const RoutineHandle stopper = runner.Start(&ownerA, StopAllOfOwner(runner, &ownerA, trace));
  const RoutineHandle stranger = runner.Start(&ownerB, TickEveryFrame(trace, "stranger"));
  trace.clear();

  Frame();
  // The sibling ran before the stopper this frame; the stopper finishes its step; frames are
  // destroyed only after the stopper's step is over; the stranger still runs.
  EXPECT_EQ(trace, (Trace{"sibling", "rest of the step", "stranger", "sibling destroyed",
                          "stopper destroyed"}));
  EXPECT_FALSE(runner.IsRunning(sibling));
  EXPECT_FALSE(runner.IsRunning(stopper));
  EXPECT_TRUE(runner.IsRunning(stranger));
  EXPECT_EQ(runner.RunningCount(), 1u);
  trace.clear();
  Frame();
  EXPECT_EQ(trace, (Trace{"stranger"}));
}

TEST_F(Routines, StopAllOutsideAnyRoutineDestroysAtOnce) {
  runner.Start(&ownerA, TickEveryFrame(trace, "a1"));
  runner.Start(&ownerA, TickEveryFrame(trace, "a2"));
  runner.Start(&ownerB, TickEveryFrame(trace, "b"));
  trace.clear();
  // With no routine in the middle of a step, nothing needs its frame any longer, so both are
  // destroyed before StopAll returns.
  EXPECT_EQ(runner.StopAll(&ownerA), 2u);
  EXPECT_EQ(trace, (Trace{"a1 destroyed", "a2 destroyed"}));
  EXPECT_EQ(runner.StopAll(&ownerA), 0u);
  EXPECT_EQ(runner.RunningCount(), 1u);
}

TEST_F(Routines, RoutineCanStopItselfAndFinishesOnlyItsCurrentStep) {
  RoutineHandle self;
  // The address of the handle is passed before the handle has a value. That works because the
  // routine reads it a frame later.
  self = runner.Start(&ownerA, StopSelf(runner, &self, trace));
  Frames(3);
  EXPECT_EQ(trace, (Trace{"stopped itself", "no longer running"}));
  EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(Routines, RoutineStartedDuringAnUpdateRunsItsFirstStepButNotAgainInThatUpdate) {
  runner.Start(&ownerA, StartTicker(runner, trace));
  Frame();
  // The ticker's first entry comes from inside Start, ahead of the starter's own line. A second
  // step in this Update would add another entry.
  EXPECT_EQ(trace, (Trace{"ticker", "ticker started"}));
  Frame();
  EXPECT_EQ(trace, (Trace{"ticker", "ticker started", "ticker"}));
}

TEST_F(Routines, RoutineEndingInItsFirstStepIsNotRunning) {
  const RoutineHandle handle = runner.Start(&ownerA, Instant(trace));
  // The handle is valid though the routine is already over, so a set handle does not mean running.
  // An empty routine, by contrast, gives a null handle.
  EXPECT_TRUE(handle);
  EXPECT_FALSE(runner.IsRunning(handle));
  EXPECT_FALSE(runner.Start(&ownerA, Routine{}));
}

TEST_F(Routines, UpdateFromInsideARoutineIsIgnored) {
  LogCapture log;
  runner.Start(&ownerA, UpdateFromInside(runner));
  const RoutineHandle ticker = runner.Start(&ownerA, TickEveryFrame(trace, "t"));
  Frame();
  // One entry comes from Start and one from the frame. The nested Update adds none and does not
  // disturb the outer one.
  EXPECT_EQ(trace, (Trace{"t", "t"}));
  EXPECT_TRUE(runner.IsRunning(ticker));
  EXPECT_TRUE(log.Contains("ROUTINE: Update called while updating"));
}

TEST(RoutineRunner, DestroyingTheRunnerDestroysItsRoutines) {
  Clock clock(std::make_unique<ManualClockSource>(0));
  Trace trace;
  {
    RoutineRunner runner(clock);
    runner.Start(nullptr, Parent(trace));
    trace.clear();
  }
  EXPECT_EQ(trace, (Trace{"first destroyed", "parent destroyed"}));
}

}  // namespace
}  // namespace platform
