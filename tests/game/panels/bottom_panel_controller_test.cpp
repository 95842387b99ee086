/*
 * Checks the crate bar: how far a tap moves the spawner's time counter, and when the tap-hand
 * pointer appears and goes. Time advances only through the fixture's steps, and the pointer is
 * judged in Tick, so a test steps first and then ticks.
 */
#include "game/panels/bottom_panel_controller.h"

#include <gtest/gtest.h>

#include "game/gameplay/crate_fixture.h"

namespace {

class BottomPanelTest : public crate_testing::CrateFixture {
 protected:
  void StartBar() {
    // The spawners come first, as the bar reaches the current one through the callback.
    StartSpawners();
    button = &Scene().CreateObject("CrateButton");
    bar = std::make_unique<BottomPanelController>(hud, *service, [this] { return &Spawner(); }, button->Ref());
  }
  bool TapHand() { return HudFlag("showTapHand"); }

  platform::SceneObject* button = nullptr;
  std::unique_ptr<BottomPanelController> bar;
};

TEST_F(BottomPanelTest, ATapBringsTheNextCrate100SecondsCloserBeforeTheLessonAndOneSecondAfter) {
  struct Case {
    bool lessonDone;
    float closer;
  };
  for (const Case& c : {Case{false, 100.0f}, Case{true, 1.0f}}) {
    SCOPED_TRACE(c.lessonDone);
    SetTapUICrate(c.lessonDone);
    // Drops the previous round's worlds before StartBar sets up new ones.
    worlds.clear();
    StartBar();
    hud.SetHasHitMaxCrates(false);
    const float before = Spawner().TimeCounter();
    bar->OnProgressTapped();
    EXPECT_FLOAT_EQ(Spawner().TimeCounter() - before, c.closer);
  }
}

TEST_F(BottomPanelTest, AtTheCrateLimitATapBringsNothingAndThePointerStaysAway) {
  StartBar();
  hud.SetHasHitMaxCrates(true);
  const float before = Spawner().TimeCounter();
  bar->OnProgressTapped();
  EXPECT_FLOAT_EQ(Spawner().TimeCounter(), before);
  // 100 steps of 0.1 s make 10 s, twice the wait after which the pointer would otherwise show.
  for (int i = 0; i < 100; ++i) {
    Step(0.1);
    bar->Tick();
  }
  EXPECT_FALSE(TapHand());
}

// The waits straddle 5 s: 4.8 s is too early and 5.1 s is enough. After the tap, 0.15 s of effect
// plus 4.5 s is still short, and one more second passes it.
TEST_F(BottomPanelTest, ThePointerShowsFiveSecondsAfterTheLastTapAndTheClickEffectSettles) {
  StartBar();
  hud.SetHasHitMaxCrates(false);
  EXPECT_FALSE(TapHand());
  StepFor(4.8);
  bar->Tick();
  EXPECT_FALSE(TapHand());
  StepFor(0.3);
  bar->Tick();
  EXPECT_TRUE(TapHand()) << "5 s into the game with no tap yet";
  bar->OnProgressTapped();
  Step(0.05);
  EXPECT_GT(button->LocalScale().x, 1.0f) << "the button grows while the click effect runs";
  StepFor(0.1, 0.05);
  EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);
  EXPECT_FALSE(TapHand()) << "the effect's end hides the pointer";
  const double tapped = bar->LastTapTime();
  EXPECT_GT(tapped, 5.0);
  StepFor(4.5);
  bar->Tick();
  EXPECT_FALSE(TapHand());
  StepFor(1.0);
  bar->Tick();
  EXPECT_TRUE(TapHand());
}

}  // namespace
