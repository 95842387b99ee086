// When a world switch asks for an interstitial and offers the town-switch bonus.

#include <gtest/gtest.h>

#include "game/rules/world_switch_rules.h"

namespace {

// The seen flag is decided first: while it is unset the step just marks it, even on the first
// offer of a run. Next, the first offer of a run skips the cool-down, so time 5 with a cool-down
// of 90 still shows.
TEST(WorldSwitchRules, TheInterstitialStepFollowsTheSeenFlagTheRunAndTheCoolDown) {
  struct Case {
    const char* what;
    bool seen, firstOfRun;
    double now, last, coolDown;
    bool markSeen, showAndOffer;
  };
  const Case cases[] = {
      {"a player's very first run only marks it seen", false, true, 500, 0, 90, true, false},
      {"not seen yet, whatever the time", false, false, 5000, 0, 90, true, false},
      {"seen, first offer of the run: always", true, true, 5, 0, 90, false, true},
      {"seen, inside the cool-down", true, false, 150, 100, 90, false, false},
      {"seen, exactly at the cool-down", true, false, 190, 100, 90, false, true},
      {"seen, past the cool-down", true, false, 400, 100, 90, false, true},
      {"a zero cool-down offers every time", true, false, 100, 100, 0, false, true},
  };
  for (const Case& c : cases) {
    // The cool-down ends inclusively: 190 - 100 = 90 shows, while 150 - 100 = 50 does not.
    const auto step = WorldSwitchRules::Interstitial(c.seen, c.firstOfRun, c.now, c.last, c.coolDown);
    EXPECT_EQ(step.markSeen, c.markSeen) << c.what;
    EXPECT_EQ(step.showAndOffer, c.showAndOffer) << c.what;
  }
}

TEST(WorldSwitchRules, ReturningToTheFirstWorldRunsTheStepOnlyAboveLevelSeven) {
  struct Case {
    bool requested;
    int level;
    bool runs;
  };
  // The level limit is strict, with 7 still below it and 8 above. Without a request even level 20
  // does not run the step.
  const Case cases[] = {{true, 1, false}, {true, 7, false}, {true, 8, true}, {true, 20, true}, {false, 20, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(WorldSwitchRules::ReturnRunsInterstitial(c.requested, c.level), c.runs)
        << "requested " << c.requested << " at level " << c.level;
  }
}

}  // namespace
