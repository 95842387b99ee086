/*
 * Drives the stackable service's booster countdown frame by frame and checks the time left,
 * whether production is doubled, and the reports sent out. A test stores the time first and then
 * starts the service, which picks up the stored value. The tracker charges real seconds in steps
 * of kStepSeconds, reached after kFramesPerStep ordinary frames, so many tests stop one frame
 * short of a step and then run the last one. The later tests cover pauses, long frames, device
 * clock changes and the tracker's own lifetime.
 */
#include <gtest/gtest.h>

#include "game/data/stackable_service.h"
#include "stackable_fixture.h"

namespace {

using namespace stackable_testing;

class StackableTrackerTest : public StackableTest {};

TEST_F(StackableTrackerTest, StoredTimeDoublesAtOnceAndRunsDownInRealSeconds) {
  Store(kSlotZeroKey, 100.0f);
  StartService();
  EXPECT_TRUE(Doubled());
  // One frame short of a step: the time left moves in whole steps, so it still reads 100 here.
  RunFrames(kFramesPerStep - 1);
  EXPECT_FLOAT_EQ(Left(), 100.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Left(), 100.0f - kStepSeconds);
  RunFrames(7 * kFramesPerStep);
  EXPECT_FLOAT_EQ(Left(), 100.0f - 8 * kStepSeconds);
  EXPECT_TRUE(Doubled());
}

TEST_F(StackableTrackerTest, BoosterSwitchesOffOnceItsTimeIsUsedUp) {
  Store(kSlotZeroKey, 100.0f);
  StartService();
  // 89 steps leave 100 - 89 × 1.125 < 0: the step that finds no time left switches off.
  RunFrames(89 * kFramesPerStep);
  // 100 - 100.125 leaves -0.125, yet doubling stays on until the next step begins with no time
  // left.
  EXPECT_LT(Left(), 0.0f);
  EXPECT_TRUE(Doubled());
  RunFrames(kFramesPerStep);
  EXPECT_FALSE(Doubled());
  EXPECT_EQ(reports.back().seconds, 0);
}

TEST_F(StackableTrackerTest, EachStepReportsTheWholeSecondsLeftForTheFirstWorld) {
  Store(kSlotZeroKey, 10.9f);
  StartService();
  RunFrames(3 * kFramesPerStep);
  ASSERT_EQ(reports.size(), 3u);
  const int expected[] = {9, 8, 7};  // 9.775, 8.65, 7.525 truncated
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reports[i].seconds, expected[i]);
    EXPECT_EQ(reports[i].world, WorldType::First);
  }
}

TEST_F(StackableTrackerTest, ReportNeverShowsTimeBelowZero) {
  Store(kSlotZeroKey, 0.1f);
  StartService();
  RunFrames(kFramesPerStep);
  // 0.1 - 1.125 = -1.025. Below -1 truncation alone would report -1, so the zero shows that the
  // report is clamped; -0.5 would truncate to 0 and show nothing.
  ASSERT_LT(Left(), -1.0f);
  EXPECT_EQ(reports.back().seconds, 0);
}

TEST_F(StackableTrackerTest, CountdownGoesOnInRealTimeWhileGameTimeStandsStill) {
  Store(kSlotZeroKey, 100.0f);
  StartService();
  engine.clock.SetTimeScale(0.0f);
  RunFrames(4 * kFramesPerStep);
  // Game time has not moved at all, so the 4.5 seconds taken off can only come from real time.
  EXPECT_DOUBLE_EQ(engine.clock.GameTime(), 0.0);
  EXPECT_FLOAT_EQ(Left(), 100.0f - 4 * kStepSeconds);
}

TEST_F(StackableTrackerTest, CountdownCarriesOnAcrossARestartFromTheSavedTime) {
  Store(kSlotZeroKey, 100.0f);
  StackableService& first = StartService();
  RunFrames(4 * kFramesPerStep);
  // Saving hands the running countdown to the database and PersistData follows it; in the other
  // order the saved time would miss that write.
  first.SaveRemainingTime();
  database->PersistData();

  Restart();
  EXPECT_FLOAT_EQ(Left(), 100.0f - 4 * kStepSeconds);
  EXPECT_TRUE(Doubled());
  RunFrames(2 * kFramesPerStep);
  EXPECT_FLOAT_EQ(Left(), 100.0f - 6 * kStepSeconds);
}

TEST_F(StackableTrackerTest, TimeAddedAfterALongSpellWithoutBoosterIsInForceAtOnceAndKeepsAllOfIt) {
  StackableService& stackable = StartService();
  RunFrames(600 * 8);  // ten minutes with no booster
  EXPECT_FALSE(Doubled());
  stackable.AddStackableTime(7500.0f, WorldType::First);
  // The first frame after the addition already takes a charge, but only its own 0.125 s: neither
  // the ten idle minutes nor a full step of 1.125 s.
  RunFrames(1);
  EXPECT_TRUE(Doubled());
  EXPECT_FLOAT_EQ(Left(), 7500.0f - 0.125f);
  RunFrames(8 * kFramesPerStep);
  EXPECT_FLOAT_EQ(Left(), 7500.0f - 0.125f - 8 * kStepSeconds);
}

TEST_F(StackableTrackerTest, PausedFramesAndTheTwoFramesOfAResumeCountNothing) {
  Store(kSlotZeroKey, 100.0f);
  StartService();
  RunFrames(2 * kFramesPerStep);
  ASSERT_FLOAT_EQ(Left(), 100.0f - 2 * kStepSeconds);
  Pause(true);
  RunFrames(5 * kFramesPerStep);  // a backend that keeps running frames in the background
  EXPECT_FLOAT_EQ(Left(), 100.0f - 2 * kStepSeconds);

  backend.Pause(false);
  app.RunFrame(600.0);  // the whole absence, capped by the loop
  // The first of these frames is the second one a resume leaves out; the other kFramesPerStep - 1
  // bring the new step to one frame short.
  RunFrames(1 + kFramesPerStep - 1);
  EXPECT_FLOAT_EQ(Left(), 100.0f - 2 * kStepSeconds);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Left(), 100.0f - 3 * kStepSeconds);
}

TEST_F(StackableTrackerTest, UncappedFrameReportingTheAbsenceIsNotChargedAgain) {
  // The absence shows in the frame the resume arrives in, or in the next one when the backend
  // blocked inside its event poll.
  for (bool absenceInTheResumeFrame : {true, false}) {
    Store(kSlotZeroKey, 1000.0f);
    StartService();
    // The paused frame counts nothing, and neither do the two frames after it, whichever of them
    // carries the 600 seconds.
    RawFrame(kFrame, true);
    if (absenceInTheResumeFrame) {
      RawFrame(600.0, false);
      RawFrame(kFrame);
    } else {
      RawFrame(kFrame, false);
      RawFrame(600.0);
    }
    // Counting starts afresh after the skipped frames, so both orders need the same number of
    // frames to reach the first step.
    for (int i = 0; i < kFramesPerStep - 1; ++i) RawFrame(kFrame);
    EXPECT_FLOAT_EQ(Left(), 1000.0f) << absenceInTheResumeFrame;
    RawFrame(kFrame);
    EXPECT_FLOAT_EQ(Left(), 1000.0f - kStepSeconds) << absenceInTheResumeFrame;
  }
}

TEST_F(StackableTrackerTest, ResumeBetweenFramesSkipsOnlyTheNextFrame) {
  Store(kSlotZeroKey, 1000.0f);
  StartService();
  // Pause and resume both arrive before a frame runs, so just the 600 s frame is left out.
  // Skipping a second one would leave the step below unfinished at its last frame.
  engine.GetScene().BroadcastApplicationPause(true);
  engine.GetScene().BroadcastApplicationPause(false);
  RawFrame(600.0);
  for (int i = 0; i < kFramesPerStep - 1; ++i) RawFrame(kFrame);
  EXPECT_FLOAT_EQ(Left(), 1000.0f);
  RawFrame(kFrame);
  EXPECT_FLOAT_EQ(Left(), 1000.0f - kStepSeconds);
}

TEST_F(StackableTrackerTest, SlowFramesCountTheirWholeRealLength) {
  // Below the frame loop's bound of a quarter second per frame, game time falls behind real time,
  // but the booster is paid for in real seconds. Through the loop and without it alike.
  struct Case {
    const char* how;
    double frameSeconds;
    int frames;
    float counted;
  };
  // The counted value is frames times frame length: 8 × 0.5 = 4 s. Game time, bounded at a quarter
  // second per frame, would give only 8 × 0.25 = 2 s.
  const Case cases[] = {
      {"2 fps through the loop", 0.5, 8, 4.0f},
      {"one frame a second through the loop", 1.0, 5, 5.0f},
      {"a 30 s hitch through the loop", 30.0, 1, 30.0f},
  };
  for (const auto& c : cases) {
    Store(kSlotZeroKey, 1000.0f);
    StartService();
    RunFrames(1);  // the tracker's first frame
    const float start = Left();
    RunFrames(c.frames, c.frameSeconds);
    // The countdown moves in steps of just over a period, so up to one period may still be pending.
    EXPECT_NEAR(start - Left(), c.counted, StackableService::TRACKER_PERIOD) << c.how;
  }
  Store(kSlotZeroKey, 1000.0f);
  StartService();
  // Each frame is far longer than a step and is charged whole, leaving nothing pending, so the
  // result can be compared exactly: 1000 - 60 = 940.
  RawFrame(30.0);
  RawFrame(30.0);
  EXPECT_FLOAT_EQ(Left(), 1000.0f - 60.0f) << "without the loop";
}

TEST_F(StackableTrackerTest, MovingTheDeviceClockWhileRunningChangesNothing) {
  engine.clock.UseManualDeviceClock(638396640000000000);  // 2024-01-01
  Store(kSlotZeroKey, 1000.0f);
  StartService();
  RunFrames(2 * kFramesPerStep);
  engine.clock.ShiftDeviceClock(-365.0 * 24 * 3600);
  RunFrames(2 * kFramesPerStep);
  // From a year behind to a year ahead of the starting date; the six steps still take just 6 ×
  // 1.125 = 6.75 s.
  engine.clock.ShiftDeviceClock(2 * 365.0 * 24 * 3600);
  RunFrames(2 * kFramesPerStep);
  EXPECT_FLOAT_EQ(Left(), 1000.0f - 6 * kStepSeconds);
}

TEST_F(StackableTrackerTest, StartingTrackingAgainKeepsOneTracker) {
  Store(kSlotZeroKey, 100.0f);
  StackableService& stackable = StartService();
  // Taken after the start, so the count already includes the one tracker.
  const std::size_t running = engine.routines.RunningCount();
  stackable.StartTimeTracking();
  stackable.StartTimeTracking();
  EXPECT_EQ(engine.routines.RunningCount(), running);
  RunFrames(2 * kFramesPerStep);
  // A second tracker charging the same time would show here as 95.5 instead of 97.75.
  EXPECT_FLOAT_EQ(Left(), 100.0f - 2 * kStepSeconds);
}

TEST_F(StackableTrackerTest, KilledTrackerLeavesTheTimeAsItIs) {
  Store(kSlotZeroKey, 100.0f);
  StackableService& stackable = StartService();
  stackable.KillCoroutine();
  EXPECT_FALSE(stackable.IsTracking());
  RunFrames(5 * kFramesPerStep);
  EXPECT_FLOAT_EQ(Left(), 100.0f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(StackableTrackerTest, ServiceGoneLeavesNoTrackerOrListenerBehind) {
  // Taken before the start, so equality later means that the tracker is gone too.
  const std::size_t before = engine.routines.RunningCount();
  StartService();
  EXPECT_TRUE(service->IsTracking());
  service.reset();
  EXPECT_EQ(engine.routines.RunningCount(), before);
  // The pause, the resume and the frames would reach a listener or tracker that still pointed at
  // the destroyed service.
  Pause(true);
  Pause(false);
  RunFrames(kFramesPerStep);
}

TEST_F(StackableTrackerTest, TrackerLeftBehindWithoutItsEngineCurrentEndsByItself) {
  const std::size_t before = engine.routines.RunningCount();
  StartService();
  {
    platform::Engine other{platform::EngineConfig{}, nullptr};
    // The service is destroyed while another engine is current, so its tracker stays in the first
    // engine's routines. The scope is declared after that engine and therefore ends before it
    // does.
    platform::Engine::Scope elsewhere(other);
    service.reset();
  }
  // The leftover tracker needs frames of its own engine to run again, notice that its service is
  // gone and finish.
  RunFrames(2);
  EXPECT_EQ(engine.routines.RunningCount(), before);
}

}  // namespace
