/*
 * Drives the faster-crates booster frame by frame and checks its countdown, its HUD text and flag,
 * when the remaining time reaches the store, and its effect on crate drops. Start writes the
 * stored time before it calls Initialize, so the controller picks up what an earlier run left.
 * Play then pairs a clock step with one Execute per frame.
 */
#include "game/economy/faster_crates_controller.h"

#include <gtest/gtest.h>

#include "game/gameplay/crate_fixture.h"

namespace {

class FasterCrates : public crate_testing::CrateFixture {
 protected:
  // The stored time a previous run left, then the controller as the start-up makes it.
  void Start(float storedSeconds) {
    service->SetFloat("fasterCratesRemainingTime", storedSeconds, true);
    booster = std::make_unique<FasterCratesController>(&hud, *provider);
    booster->Initialize();
  }
  // Frames of 1/60 s for `seconds` of game time.
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame where the cast alone would cut off: 10.1 s gives 606
    // frames.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      Step(1.0 / 60.0);
      booster->Execute();
    }
  }
  std::string Shown(const char* key) {
    const DataValue value = hud.GetValue(key);
    const std::string* text = value.TryGet<std::string>();
    return text != nullptr ? *text : std::string();
  }

  std::unique_ptr<FasterCratesController> booster;
};

TEST_F(FasterCrates, LosesOneSecondPerSecondPlayedAndStopsAtZero) {
  // A second is taken off after slightly more than a second, about 61 frames: nine deductions fit
  // into 606 frames and the tenth would need 610, so 300 becomes 291 and not 290.
  struct Case {
    const char* what;
    float stored;
    double played;
    float left;
    bool active;
    const char* shown;
  } cases[] = {
      {"off stays off and shows nothing", 0, 5, 0, false, ""},
      {"a fraction of a second counts nothing yet", 300, 0.5, 300, true, "05:00"},
      {"whole seconds just over one second apart", 300, 10.1, 291, true, "04:51"},
      {"minutes and seconds", 75, 1.1, 74, true, "01:14"},
      {"runs out", 2, 5, 0, false, "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hud outlives the cases, so text from the previous one has to go. The winter key is not
    // cleared, which is why the off case comes first.
    hud.SetValue("ui.sunset.cratetimer.timer", DataValue(std::string()));
    Start(c.stored);
    Play(c.played);
    EXPECT_FLOAT_EQ(booster->RemainingTime(), c.left);
    EXPECT_EQ(booster->Active(), c.active);
    EXPECT_EQ(Shown("ui.sunset.cratetimer.timer"), c.shown);
    EXPECT_EQ(Shown("ui.winter.cratetimer.timer"), c.shown);
    if (c.stored > 0) {
      EXPECT_EQ(HudFlag("ui.sunset.cratetimer.timer.active"), c.active);
    }
  }
}

TEST_F(FasterCrates, StoresTheTimeWhenItRunsOutAndWhenAsked) {
  Start(3);
  // 66 frames hold one deduction, so 2 s are left in the controller while the store still has 3.
  Play(1.1);
  EXPECT_FLOAT_EQ(provider->GetFasterCrateRemainigTime(), 3.0f) << "not stored while it runs";
  booster->SaveRemainingTime();
  EXPECT_FLOAT_EQ(provider->GetFasterCrateRemainigTime(), 2.0f);
  Play(3);
  EXPECT_FLOAT_EQ(provider->GetFasterCrateRemainigTime(), 0.0f);
  booster->SetRemainingTime(900);
  EXPECT_FLOAT_EQ(booster->RemainingTime(), 900.0f) << "a new grant replaces what was left";
}

TEST_F(FasterCrates, TheSecondWorldDropsCratesTwiceAsFastWhileItRuns) {
  SetTapUICrate(true);
  StartSpawners();
  Start(60);
  for (World* world : {&First(), &Second()}) world->CrateSpawnController->SetFasterCratesBooster(*booster);
  // The small worlds drop a crate every 10 s; with the booster the second world every 5 s.
  for (int i = 0; i < static_cast<int>(5.5 * 60); ++i) {
    Tick(1.0 / 60.0);
    booster->Execute();
  }
  EXPECT_EQ(Crates(WorldType::First), 0);
  EXPECT_EQ(Crates(WorldType::Second), 1);
}

}  // namespace
