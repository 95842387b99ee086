// The welcome-back panel's offers: the double and the double-again, the extra offer's time rule,
// failed and repeated video answers, declining the extra offer, and saving before the panel closes.
#include "game/rewards/accumulated_currency_panel_controller.h"

#include <gtest/gtest.h>

#include "game/rewards/doubled_panel_controller.h"
#include "game/rewards/rewards_fixture.h"
#include "platform/app/engine.h"

namespace {

// The clock counts 10,000,000 ticks to the second, so an hour is 36,000,000,000 ticks. The LL
// suffix matters: the product does not fit in 32 bits.
constexpr std::int64_t kHour = 3600LL * 10'000'000;

// One residential_0 (2 gold every 5 s); 750 s away pays 0.1 x 2 x 150 = 30.
class WelcomeBack : public rewards_testing::RewardsFixture {
 protected:
  // The building has to stand before the player goes away, as its output is what the absence pays.
  // The two controllers are built on the same panel stack, since the first hands over to the
  // doubled panel.
  void SetUp() override {
    StartRewards();
    AllowPopups();
    PlaceBuilding("residential_0", 0, 0);
    panel = std::make_unique<AccumulatedCurrencyPanelController>(
        panels, ads, hud, *provider, std::array<World*, 2>{&First(), &Second()});
    doubled = std::make_unique<DoubledPanelController>(panels, hud);
  }
  // Pausing, letting time pass and resuming is what makes the game pay the absence and open the
  // panel.
  void ReturnAfter(double seconds) {
    Pause(true);
    Away(seconds);
    Pause(false);
  }
  std::int64_t Now() const { return platform::Engine::Current().clock.LocalNowTicks(); }

  std::unique_ptr<AccumulatedCurrencyPanelController> panel;
  std::unique_ptr<DoubledPanelController> doubled;
};

// Experience 425 is the lowest that allows the extra offer. The return pays 30, the first video
// another 30 (60 in all), and the second doubles that with 60 more (120).
TEST_F(WelcomeBack, BothVideosPayThirtyThenThirtyThenSixty) {
  SetExp(WorldType::First, 425);
  ReturnAfter(750.0);
  ASSERT_EQ(Gold(), 30.0);
  ASSERT_EQ(panels.stack, std::vector<std::string>{"accumulated_currency_panel"});

  panel->OnRewardedDoubleOffline();
  EXPECT_EQ(plugin->videos, 1);
  Watched();
  EXPECT_EQ(Gold(), 60.0);
  EXPECT_EQ(panels.stack, std::vector<std::string>{"accumulated_currency_panel"}) << "offered again";
  EXPECT_EQ(Published("ui.popup.accumulated.title"), "DOUBLE IT AGAIN?");
  EXPECT_EQ(Published("ui.doubleOfflineRewardedButton.rewardedButton.state"), "extraDoubleOffline");

  panel->OnRewardedExtraDoubleOffline();
  Watched();
  EXPECT_EQ(Gold(), 120.0);
  EXPECT_EQ(panels.stack, std::vector<std::string>{"doubled_panel"});
  // The time of the extra double is stored; it starts the twelve-hour wait for the next one.
  EXPECT_EQ(Record().GetExtraDoubleGoldTime(WorldType::First), Now());

  // Nothing is left to double: more presses and answers pay nothing.
  panel->OnRewardedDoubleOffline();
  panel->OnRewardedExtraDoubleOffline();
  Watched();
  EXPECT_EQ(Gold(), 120.0);
}

// Each pair of cases changes one condition: 424 against 425 with the wait long over, then eleven
// against twelve hours with enough experience. Exactly twelve hours is already enough. The rule is
// checked directly and then through the whole flow.
TEST_F(WelcomeBack, TheExtraOfferNeedsExperienceAbove424AndTwelveHoursSinceTheLastOne) {
  struct Case {
    const char* what;
    std::int32_t experience;
    std::int64_t hoursSinceExtra;
    bool offered;
  } cases[] = {
      {"experience 424", 424, 1000, false},
      {"experience 425", 425, 1000, true},
      {"eleven hours since the last one", 425, 11, false},
      {"twelve hours since the last one", 425, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AccumulatedCurrencyPanelController::CanOfferExtraDouble(c.experience, Now() - c.hoursSinceExtra * kHour,
                                                                       Now()),
              c.offered);
    SetExp(WorldType::First, c.experience);
    Record().SetExtraDoubleGoldTime(WorldType::First, Now() - c.hoursSinceExtra * kHour);
    // The previous case leaves its last panel on the stack, so it is emptied before the next
    // return.
    panels.stack.clear();
    ReturnAfter(750.0);
    // Taken after the return has paid, so the difference is the video's 30 alone; gold from
    // earlier cases carries on.
    const double before = Gold();
    panel->OnRewardedDoubleOffline();
    Watched();
    EXPECT_EQ(Gold() - before, 30.0);
    EXPECT_EQ(panels.stack.back(), c.offered ? "accumulated_currency_panel" : "doubled_panel");
  }
}

TEST_F(WelcomeBack, AFailedVideoGrantsNothingAndTheOfferStaysOpen) {
  ReturnAfter(750.0);
  panel->OnRewardedDoubleOffline();
  Failed();
  EXPECT_EQ(Gold(), 30.0);
  EXPECT_EQ(panels.stack, std::vector<std::string>{"accumulated_currency_panel"});

  panel->OnRewardedDoubleOffline();
  Watched();
  // The first answer used up the request, so this one pays nothing. The count of two videos is the
  // failed one and its retry.
  Watched();  // a repeated answer
  EXPECT_EQ(Gold(), 60.0);
  EXPECT_EQ(plugin->videos, 2);
}

// The video is still running when the panel closes. Closing drops the offer, so the late answer
// finds nothing to double and only the 30 from the return remain.
TEST_F(WelcomeBack, AnAnswerAfterThePanelClosedGrantsNothing) {
  ReturnAfter(750.0);
  panel->OnRewardedDoubleOffline();
  panel->OnPanelClose();
  Watched();
  EXPECT_EQ(Gold(), 30.0);
  EXPECT_TRUE(panels.stack.empty());
}

// Nothing in the test asks for a save, so the 60 in the store must have been written while the
// answer was handled. No experience is set here, so the doubled panel follows at once.
TEST_F(WelcomeBack, TheDoubleIsInTheStoreBeforeThePanelCloses) {
  ReturnAfter(750.0);
  panel->OnRewardedDoubleOffline();
  Watched();
  EXPECT_EQ(StoredGold(), 60.0);
  EXPECT_EQ(panels.stack, std::vector<std::string>{"doubled_panel"});
}

TEST_F(WelcomeBack, DecliningTheExtraOfferShowsTheDoubledAmountAndKeepsIt) {
  SetExp(WorldType::First, 425);
  ReturnAfter(750.0);
  panel->OnRewardedDoubleOffline();
  Watched();
  panel->OnExtraPanelClose();
  EXPECT_EQ(Gold(), 60.0);
  EXPECT_EQ(Published("ui.popup.accumulated.description.double.amount"),
            "<color=#FF8700FF>60</color><color=#FF8700FF></color>");
  EXPECT_EQ(panels.stack, std::vector<std::string>{"doubled_panel"});

  // Set to 30 first, so that the 60 below shows that closing the doubled panel updated the HUD's
  // total.
  hud.SetTotalEarnedCoin(30.0);
  doubled->OnPanelClose();
  EXPECT_TRUE(panels.stack.empty());
  EXPECT_EQ(hud.GetTotalEarnedCoin(), 60.0);
}

// The panel is pushed again without a new absence. The button then does not even start a video:
// the count stays at 1.
TEST_F(WelcomeBack, ShowingThePanelAgainAfterItsOfferWasUsedOffersNothing) {
  ReturnAfter(750.0);
  panel->OnRewardedDoubleOffline();
  Watched();
  ASSERT_EQ(Gold(), 60.0);
  panels.Push("accumulated_currency_panel");
  panel->OnRewardedDoubleOffline();
  Watched();
  EXPECT_EQ(Gold(), 60.0);
  EXPECT_EQ(plugin->videos, 1);
}

// The 30 were paid on return, before any choice in the panel, so closing it takes nothing back.
TEST_F(WelcomeBack, ThePlainCloseOnlyCloses) {
  ReturnAfter(750.0);
  panel->OnPanelClose();
  EXPECT_TRUE(panels.stack.empty());
  EXPECT_EQ(Gold(), 30.0);
  EXPECT_EQ(plugin->videos, 0);
}

}  // namespace
