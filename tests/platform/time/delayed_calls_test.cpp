/*
 * Drives a queue of one-shot callbacks with a clock stepped by hand. A callback goes in with a
 * delay and optional settings, the clock is advanced, and Update then runs what has fallen due.
 * Callbacks made by Record append to one shared trace, so comparing the trace shows both which
 * calls ran and in what order. The clock has to move before Update, because Update by itself makes
 * no time pass.
 */
#include "platform/time/delayed_calls.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

using Trace = std::vector<std::string>;

class DelayedCall : public ::testing::Test {
 protected:
  // A quarter second is exact in binary, so four frames make precisely 1.0 and a due time can be
  // hit without rounding.
  void Frame(double seconds = 0.25) {
    clock.Advance(seconds);
    calls.Update();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // The text is copied into the callback, but the trace is reached through the fixture, so the
  // callback must not outlive it.
  std::function<void()> Record(std::string text) {
    return [this, text] { trace.push_back(text); };
  }

  Trace trace;
  Clock clock{std::make_unique<ManualClockSource>(0)};
  // Built from the clock, so it has to be declared after it.
  DelayedCalls calls{clock};
};

TEST_F(DelayedCall, CallRunsOnceWhenItsDelayHasPassed) {
  const DelayedCallHandle handle = calls.Add(1.0, Record("hide effect"));
  // Three frames reach 0.75 s, short of the 1.0 s delay. The fourth reaches exactly 1.0, which
  // already counts as due.
  Frames(3);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(calls.IsPending(handle));
  Frame();
  EXPECT_EQ(trace, (Trace{"hide effect"}));
  EXPECT_FALSE(calls.IsPending(handle));
  Frames(4);
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(DelayedCall, DelayCountsFromTheMomentOfAdding) {
  // The clock stands at 2.0 s when the call is added, so it is due at 2.5 s, two frames later. A
  // delay taken as an absolute time would run it one frame too early.
  Frames(8);
  calls.Add(0.5, Record("late"));
  Frame();
  EXPECT_TRUE(trace.empty());
  Frame();
  EXPECT_EQ(trace, (Trace{"late"}));
}

TEST_F(DelayedCall, GameTimeCallsWaitWhileTheTimeScaleIsZeroAndUnscaledOnesDoNot) {
  calls.Add(1.0, Record("game"));
  calls.Add(1.0, Record("real"), {.unscaled = true});
  clock.SetTimeScale(0.0f);
  Frames(4);
  EXPECT_EQ(trace, (Trace{"real"}));
  // Ten more real seconds change nothing for the game call, which still needs its full second once
  // the scale is back at 1.
  Frames(40);
  EXPECT_EQ(trace, (Trace{"real"}));
  clock.SetTimeScale(1.0f);
  Frames(4);
  EXPECT_EQ(trace, (Trace{"real", "game"}));
}

TEST_F(DelayedCall, ZeroDelayAtTimeScaleZeroStillRunsInTheNextUpdate) {
  clock.SetTimeScale(0.0f);
  calls.Add(0.0, Record("now"));
  // A negative delay counts as zero: this call runs after "now", in order of adding, and not
  // before it as a due time 3 s in the past would have it.
  calls.Add(-3.0, Record("negative"));
  Frame();
  EXPECT_EQ(trace, (Trace{"now", "negative"}));
}

TEST_F(DelayedCall, CancelledCallNeverRuns) {
  const DelayedCallHandle kept = calls.Add(0.5, Record("kept"));
  const DelayedCallHandle cancelled = calls.Add(0.5, Record("cancelled"));
  EXPECT_TRUE(calls.Cancel(cancelled));
  EXPECT_FALSE(calls.Cancel(cancelled));
  EXPECT_FALSE(calls.Cancel(DelayedCallHandle{}));
  Frames(4);
  EXPECT_EQ(trace, (Trace{"kept"}));
  EXPECT_FALSE(calls.Cancel(kept));  // already ran
}

TEST_F(DelayedCall, CancelAllRemovesOnlyThatOwnersCalls) {
  // Owners are told apart by address, so two variables with the same value are still two owners.
  const int panel = 0;
  const int icon = 0;
  calls.Add(0.25, Record("panel 1"), {.owner = &panel});
  calls.Add(0.5, Record("icon"), {.owner = &icon});
  calls.Add(0.75, Record("panel 2"), {.unscaled = true, .owner = &panel});
  EXPECT_EQ(calls.CancelAll(&panel), 2u);
  EXPECT_EQ(calls.PendingCount(), 1u);
  Frames(4);
  EXPECT_EQ(trace, (Trace{"icon"}));
}

TEST_F(DelayedCall, CallsDueInOneUpdateRunByDueTimeThenByAddition) {
  calls.Add(0.2, Record("c"));
  calls.Add(0.1, Record("a"));
  calls.Add(0.2, Record("d"));
  calls.Add(0.1, Record("b"));
  Frame();
  EXPECT_EQ(trace, (Trace{"a", "b", "c", "d"}));
}

TEST_F(DelayedCall, CallAddedFromACallbackWaitsForTheNextUpdateEvenWithNoDelay) {
  calls.Add(0.25, [this] {
    trace.push_back("first");
    // This call is due the moment it is added. Holding it back keeps a callback that adds itself
    // again from looping within one Update.
    calls.Add(0.0, Record("chained"));
  });
  Frame();
  EXPECT_EQ(trace, (Trace{"first"}));
  Frame();
  EXPECT_EQ(trace, (Trace{"first", "chained"}));
}

TEST_F(DelayedCall, CallCancelledByAnEarlierCallbackOfTheSameUpdateDoesNotRun) {
  // Captured by reference and filled in after the first Add, which works because the callback
  // reads it only during Frame.
  DelayedCallHandle second;
  calls.Add(0.1, [&] {
    trace.push_back("first");
    EXPECT_TRUE(calls.Cancel(second));
  });
  second = calls.Add(0.2, Record("second"));
  Frame();
  EXPECT_EQ(trace, (Trace{"first"}));
  EXPECT_EQ(calls.PendingCount(), 0u);
}

TEST_F(DelayedCall, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  calls.Add(0.1, [] { throw std::runtime_error("view not registered"); });
  calls.Add(0.2, Record("after"));
  Frame();
  EXPECT_EQ(trace, (Trace{"after"}));
  EXPECT_TRUE(log.Contains("view not registered"));
}

TEST_F(DelayedCall, EmptyCallbackIsRefused) {
  LogCapture log;
  EXPECT_FALSE(calls.Add(1.0, nullptr));
  EXPECT_EQ(calls.PendingCount(), 0u);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A loop that joins quiet frames lands on the next due call: the earliest pending one counts,
// each on its own clock, a cancelled or run one no longer does, and an overdue one reads 0.
TEST_F(DelayedCall, SecondsToNextDueIsTheEarliestPendingCallOnItsOwnClock) {
  EXPECT_EQ(calls.SecondsToNextDue(), std::numeric_limits<double>::infinity());
  const DelayedCallHandle later = calls.Add(3.0, Record("later"));
  const DelayedCallHandle sooner = calls.Add(1.0, Record("sooner"));
  calls.Add(2.0, Record("real"), {.unscaled = true});
  EXPECT_DOUBLE_EQ(calls.SecondsToNextDue(), 1.0);
  calls.Cancel(sooner);
  EXPECT_DOUBLE_EQ(calls.SecondsToNextDue(), 2.0);
  clock.SetTimeScale(0.0f);
  Frame(0.5);  // real time only: the real call comes closer, the game one does not
  EXPECT_DOUBLE_EQ(calls.SecondsToNextDue(), 1.5);
  clock.SetTimeScale(1.0f);
  // The real call reaches its 2.0 s and runs. The game call has now used 1.5 of its 3.0 s, since
  // the paused half second did not count for it.
  Frame(1.5);
  EXPECT_EQ(trace, (Trace{"real"}));
  EXPECT_DOUBLE_EQ(calls.SecondsToNextDue(), 1.5);
  clock.Advance(2.0);  // past due, not yet run
  EXPECT_EQ(calls.SecondsToNextDue(), 0.0);
  calls.Update();
  EXPECT_FALSE(calls.IsPending(later));
  EXPECT_EQ(calls.SecondsToNextDue(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace platform
