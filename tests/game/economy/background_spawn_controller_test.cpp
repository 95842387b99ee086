#include "game/economy/background_spawn_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/production_rules.h"

#include "game/economy/economy_fixture.h"
#include "game/economy/i_popup_gate.h"
#include "game/economy/i_rewarded_building_grant.h"

namespace {

using economy_testing::EconomyFixture;

// One residential_0 (2 gold every 5 s) on the first world; the share paid away is 0.1.
class OfflineEarnings : public EconomyFixture {
 protected:
  void StartWithOneHouse() {
    StartEconomy();
    PlaceBuilding("residential_0", 0, 0);
  }
  // The gold a return after `seconds` pays, through the pause relay.
  double PaidAfter(double seconds) {
    const double before = Gold();
    Pause(true);
    Away(seconds);
    Pause(false);
    return Gold() - before;
  }
};

TEST_F(OfflineEarnings, ReturnPaysTheShareOfTheTimeAwayWithinTheLimits) {
  struct Case {
    const char* what;
    double away;
    double paid;
  } cases[] = {
      {"no time away", 0.0, 0.0},
      {"not more than two minutes", 120.0, 0.0},
      {"ten minutes", 600.0, 24.0},                   // 0.1 x 2 x 120
      {"beyond the maximum", 30.0 * 86400.0, 288.0},  // as for 7200 s: 0.1 x 2 x 1440
      {"a clock moved backwards", -3600.0, 0.0},
  };
  StartWithOneHouse();
  for (const Case& c : cases) EXPECT_EQ(PaidAfter(c.away), c.paid) << c.what;
}

TEST_F(OfflineEarnings, AResumeWithoutAPauseBeforeItPaysNothingMore) {
  StartWithOneHouse();
  Pause(true);
  Away(600.0);
  Pause(false);
  EXPECT_EQ(Gold(), 24.0);
  Away(600.0);
  Pause(false);
  Offline().GiveAccumulatedResources();
  EXPECT_EQ(Gold(), 24.0);
}

TEST_F(OfflineEarnings, ColdStartPaysOnceAndNotAgainOnTheFirstResume) {
  StartWithOneHouse();
  Pause(true);  // the last run ends in the background
  worlds.clear();
  worldManager = std::make_unique<WorldManager>(*builder);
  Away(600.0);

  StartWithOneHouse();
  PayOnStart();
  EXPECT_EQ(Gold(), 24.0);
  Pause(false);  // a platform that reports a resume right after the start
  EXPECT_EQ(Gold(), 24.0);
}

TEST_F(OfflineEarnings, FirstStartWithoutAQuitTimePaysNothing) {
  StartWithOneHouse();
  Away(3600.0);
  PayOnStart();
  EXPECT_EQ(Gold(), 0.0);
}

TEST_F(OfflineEarnings, BoosterCountsDownAcrossTheAbsenceAndPaysItsBoostedSeconds) {
  StoreBooster(120.0f);
  StartWithOneHouse();
  // 0.1 x (2 x 120 + 2 x 120 / 5) = 28.8
  EXPECT_EQ(PaidAfter(600.0), 28.0);
  EXPECT_DOUBLE_EQ(Offline().DoubleCoinAmount(), 28.0);  // the amount doubled is the amount paid
  EXPECT_EQ(stackable->GetRemainingTime(WorldType::First), 0.0f);
  EXPECT_FALSE(stackable->IsGoldProductionEnabled(WorldType::First));
}

TEST_F(OfflineEarnings, BoosterKeepsTheTimeNotSpentAwayAndIgnoresAClockMovedBack) {
  StoreBooster(10800.0f);
  StartWithOneHouse();
  PaidAfter(3600.0);
  EXPECT_EQ(stackable->GetRemainingTime(WorldType::First), 7200.0f);
  PaidAfter(-86400.0);
  EXPECT_EQ(stackable->GetRemainingTime(WorldType::First), 7200.0f);
  PaidAfter(30.0 * 86400.0);  // charged at most the maximum time away
  EXPECT_EQ(stackable->GetRemainingTime(WorldType::First), 0.0f);
}

TEST_F(OfflineEarnings, PauseStoresTheBoosterTimeWithTheQuitTimeInOneFlush) {
  StoreBooster(500.0f);
  StartWithOneHouse();
  engine->Preferences().Save();
  stackable->AddStackableTime(100.0f, WorldType::First);  // written, not yet flushed
  Pause(true);
  engine->Preferences().SimulateRestart();
  EXPECT_EQ(service->GetFloat("remainingTime", -1.0f), 600.0f);
  EXPECT_TRUE(service->HasKey("quit_time"));
}

TEST_F(OfflineEarnings, WelcomeBackPanelAnnouncesTheAmountAndItsDouble) {
  AllowPopups();
  StartWithOneHouse();
  PaidAfter(600.0);
  ASSERT_FALSE(views.pushed.empty());
  EXPECT_EQ(views.pushed.back(), "accumulated_currency_panel");
  EXPECT_NEAR(hud.GetTotalEarnedCoin(), 24.0, 1e-5);
}

TEST_F(OfflineEarnings, WelcomeBackAnnouncesExactlyWhatIsPaid) {
  // A bonus so large the earnings leave the 64-bit range: the announcement follows the bounded pay.
  struct Case {
    const char* what;
    double bonus;
  } cases[] = {
      {"an ordinary city", 1.0},
      {"a fraction of a coin dropped", 1.3},
      {"beyond the 64-bit range", 1e30},
  };
  for (const Case& c : cases) {
    AllowPopups();
    StartWithOneHouse();
    provider->GetPlayerData().WorldData(WorldType::First).SetPrestigeBonus(c.bonus);
    const double paid = PaidAfter(600.0);
    EXPECT_GT(paid, 0.0) << c.what;
    EXPECT_LE(paid, production_rules::MaxGoldAmount) << c.what;
    EXPECT_EQ(paid, std::floor(paid)) << c.what;
    EXPECT_DOUBLE_EQ(hud.GetTotalEarnedCoin(), paid) << c.what;
  }
}

TEST_F(OfflineEarnings, NoPanelBeforeTheTutorialAllowsPopups) {
  StartWithOneHouse();
  EXPECT_EQ(PaidAfter(600.0), 24.0);
  EXPECT_TRUE(views.pushed.empty());
}

TEST_F(OfflineEarnings, AmountEarnedWhileTheOtherWorldIsShownWaitsForItsWorld) {
  AllowPopups();
  StartWithOneHouse();
  World::SetActiveWorld(WorldType::Second);
  PaidAfter(600.0);
  EXPECT_TRUE(views.pushed.empty());
  EXPECT_GT(Offline().TotalEarnedAccumulated(), 24.0 - 1e-5);
  World::SetActiveWorld(WorldType::First);
  ASSERT_EQ(views.pushed.size(), 1u);
  EXPECT_EQ(Offline().TotalEarnedAccumulated(), -1.0);
  World::SetActiveWorld(WorldType::Second);
  World::SetActiveWorld(WorldType::First);
  EXPECT_EQ(views.pushed.size(), 1u);  // announced once
}

TEST_F(OfflineEarnings, BothRewardedDoublingsPayFourTimesTheAmountInTotal) {
  AllowPopups();
  StartWithOneHouse();
  PaidAfter(600.0);
  Offline().GiveDoubleOfflineGainRewarded(true);
  EXPECT_EQ(Gold(), 48.0);
  EXPECT_EQ(views.pushed.size(), 2u);  // the second offer
  Offline().GiveExtraDoubleOfflineGainRewarded();
  EXPECT_EQ(Gold(), 96.0);
}

TEST_F(OfflineEarnings, CratesDropForTheTimeAwayUpToTheLimit) {
  AllowPopups();
  UnlockSevenCells();  // six free cells besides the house; at most five crates
  StartWithOneHouse();
  PaidAfter(30.0);  // three crate intervals, although too short for gold
  EXPECT_EQ(Offline().FirstWorldOfflineBox(), 3);
  PaidAfter(3600.0);
  EXPECT_EQ(Offline().FirstWorldOfflineBox(), 2);
  EXPECT_EQ(Crates(), 5);
  PaidAfter(-3600.0);
  EXPECT_EQ(Offline().FirstWorldOfflineBox(), 0);
}

TEST_F(OfflineEarnings, RoundsOfClockChangesPayNoMoreThanTheRealTimeAway) {
  StartWithOneHouse();
  // Each round: ten real minutes away with the clock 8 h ahead, then ten with it set back again.
  double paid = 0.0;
  for (int round = 0; round < 10; ++round) {
    Pause(true);
    ChangeClock(8 * 3600.0);
    Away(600.0);
    Pause(false);
    Pause(true);
    ChangeClock(-8 * 3600.0);
    Away(600.0);
    Pause(false);
  }
  paid = Gold();
  // An absence with the clock moved ahead pays its real ten minutes (24), not the 2 h limit the
  // clock shows; one with the clock set back pays nothing, as a clock moved back always does.
  EXPECT_EQ(paid, 10 * 24.0);
}

TEST_F(OfflineEarnings, SecondWorldEarnsNothingAway) {
  StartEconomy();
  PlaceBuilding("sunset_residential_0", 0, 0, WorldType::Second);
  EXPECT_EQ(PaidAfter(600.0), 0.0);
  EXPECT_EQ(Gold(WorldType::Second), 0.0);
}

}  // namespace

namespace {

TEST_F(OfflineEarnings, NothingIsPaidWhileTheShopGrantsARewardedBuildingAndTheGateDecidesOnThePanel) {
  struct Grant : IRewardedBuildingGrant {
    bool IsGranting() const override { return granting; }
    bool granting = true;
  } grant;
  struct Gate : IPopupGate {
    bool CanShowPopup() const override { return true; }
  } openGate;
  StartWithOneHouse();
  Offline().SetRewardedBuildingGrant(grant);
  Offline().SetPopupGate(openGate);  // the tutorial's flags are not set, yet the gate allows it
  EXPECT_EQ(PaidAfter(600.0), 0.0) << "held while the grant runs";
  EXPECT_TRUE(views.pushed.empty());
  grant.granting = false;
  Offline().GiveAccumulatedResources();
  EXPECT_EQ(Gold(), 24.0) << "the same absence, paid once the grant is over";
  EXPECT_EQ(views.pushed, (std::vector<std::string>{std::string(BackgroundSpawnController::PanelViewId)}));
}

}  // namespace
