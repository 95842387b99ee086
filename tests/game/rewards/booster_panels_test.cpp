// The double-production and faster-crates boosters and the diamond conversion.
#include <gtest/gtest.h>

#include "game/rewards/diamond_panel_controller.h"
#include "game/rewards/double_gold_production_panel_controller.h"
#include "game/rewards/faster_crates_panel_controller.h"
#include "game/economy/faster_crates_controller.h"
#include "game/rewards/rewards_fixture.h"

namespace {

class BoosterPanels : public rewards_testing::RewardsFixture {
 protected:
  void SetUp() override { StartRewards(); }
};

// One video adds 7500 s. Two make 15000 s; five would make 37500 s but stop at the cap of 28800 s.
TEST_F(BoosterPanels, EachDoubleProductionVideoAddsItsTimeUpToTheCap) {
  DoubleGoldProductionPanelController panel(panels, ads, hud, *stackable, service.get());
  struct Case {
    int videos;
    float seconds;
  } cases[] = {{1, 7500.0f}, {2, 15000.0f}, {5, 28800.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.videos);
    // Takes off the whole cap, so no time from the case before is left over. The remaining time
    // stops at zero: the first case has nothing to take off and still ends at exactly 7500 s.
    stackable->DecreaseOfflineRemainingTime(28800.0f, WorldType::First);
    panels.Push("double_gold_production_panel");
    EXPECT_EQ(Published("ui.doublegold.fill.state"), "First");
    for (int i = 0; i < c.videos; ++i) {
      panel.OnRewarded();
      Watched();
    }
    EXPECT_FLOAT_EQ(stackable->GetRemainingTime(WorldType::First), c.seconds);
    EXPECT_FLOAT_EQ(service->GetFloat("remainingTime", 0.0f), c.seconds) << "stored at once";
    EXPECT_TRUE(panels.IsOpen("double_gold_production_panel")) << "open for another video";
    panel.OnPanelClose();
  }
}

// A failed answer leaves the time at zero and the panel open, so the player can try again.
TEST_F(BoosterPanels, AFailedDoubleProductionVideoAddsNothing) {
  DoubleGoldProductionPanelController panel(panels, ads, hud, *stackable, service.get());
  panels.Push("double_gold_production_panel");
  panel.OnRewarded();
  Failed();
  EXPECT_EQ(stackable->GetRemainingTime(WorldType::First), 0.0f);
  EXPECT_TRUE(panels.IsOpen("double_gold_production_panel"));
}

// The video sets the time to the period instead of adding to it: 0, 120 and 500 s all end at 300,
// so a longer remaining time is even cut down. The provider's stored value must agree with the
// timer's.
TEST_F(BoosterPanels, FasterCratesVideoReplacesTheRemainingTimeAndClosesThePanel) {
  FasterCratesController timer(nullptr, *provider);
  FasterCratesPanelController panel(panels, ads, hud, timer, 300.0f);
  struct Case {
    const char* what;
    float before;
  } cases[] = {{"not running", 0.0f}, {"still running", 120.0f}, {"running longer than a period", 500.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timer.SetRemainingTime(c.before);
    panels.Push("faster_crates_popup");
    panel.OnRewarded();
    Watched();
    EXPECT_EQ(timer.RemainingTime(), 300.0f);
    EXPECT_FLOAT_EQ(provider->GetFasterCrateRemainigTime(), 300.0f);
    EXPECT_FALSE(panels.IsOpen("faster_crates_popup"));
  }
}

// Twenty diamonds or fewer bring no gold. Fifty at a rate of 2 bring 71, added to the 1000 already
// there. At a rate of zero the gold would be nothing, so no panel opens either. The diamonds are
// gone whichever way it ends.
TEST_F(BoosterPanels, DiamondsTurnIntoGoldAddedToTheGoldAlreadyThere) {
  struct Case {
    const char* what;
    double diamonds;
    double rate;
    double gold;      // the first world's, afterwards, from 1000
    bool panel;
  } cases[] = {
      {"none", 0.0, 2.0, 1000.0, false},
      {"exactly twenty", 20.0, 2.0, 1000.0, false},
      {"fifty", 50.0, 2.0, 1071.0, true},  // trunc(35.6 x 2) = 71
      {"a rate of zero", 50.0, 0.0, 1000.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    provider->SetPlayerSoftCurrency(1000.0, WorldType::First);
    provider->SetPlayerHardCurrency(c.diamonds);
    panels.stack.clear();
    // A new controller for each case, because one controller converts only once, as the next test
    // shows.
    DiamondPanelController diamond(panels, hud, *provider);
    diamond.Ready(c.rate);
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_EQ(provider->GetPlayerHardCurrency(), 0.0) << "zeroed in every case";
    EXPECT_EQ(panels.IsOpen("diamond_panel"), c.panel);
    if (c.panel) {
      EXPECT_EQ(Published("ui.popup.diamond.description"),
                "Diamonds are being removed.\nYou had <color=#1560e8>50</color> diamonds.\nYou have been rewarded "
                "with\n<color=#c95200>71</color> coins. Happy spending!");
      // Read from the store, so the reward is saved by the conversion itself and does not wait for
      // the panel to close.
      EXPECT_EQ(StoredGold(), 1071.0);
    }
  }
}

// The first call turns 50 diamonds into 71 gold. The second finds 50 diamonds again but leaves
// both amounts as they are, so diamonds that arrive later in the run are not taken.
TEST_F(BoosterPanels, TheDiamondConversionRunsOncePerRun) {
  provider->SetPlayerHardCurrency(50.0);
  DiamondPanelController diamond(panels, hud, *provider);
  diamond.Ready(2.0);
  provider->SetPlayerHardCurrency(50.0);
  diamond.Ready(2.0);
  EXPECT_EQ(Gold(), 71.0);
  EXPECT_EQ(provider->GetPlayerHardCurrency(), 50.0);
}

}  // namespace
