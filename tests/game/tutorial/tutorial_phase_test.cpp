// The phase a player's saved tutorial progress selects, for every combination a player can reach.

#include <gtest/gtest.h>

#include "game/tutorial/tutorial_phase.h"

namespace {

struct PhaseCase {
  const char* name;
  TutorialFlags flags;
  bool discoveryWaiting;
  std::string_view trigger;
};

class TutorialPhaseChoice : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TutorialPhaseChoice, PicksThePhaseOfTheFirstFlagNotSet) {
  const PhaseCase& c = GetParam();
  EXPECT_EQ(TutorialPhase::Choose(c.flags, c.discoveryWaiting), c.trigger);
}

// Flags in the order welcome, openSecondCrate, stepfff, tapUICrate, shop. "Welcome" is set with
// "Stepfff"; "OpenSecondCrate" alone is a player who left after the second crate.
INSTANTIATE_TEST_SUITE_P(
    Reachable, TutorialPhaseChoice,
    ::testing::Values(
        PhaseCase{"NewPlayer", {false, false, false, false, false}, false, "crate_tutorial"},
        PhaseCase{"LeftAfterTheSecondCrate", {false, true, false, false, false}, false, "crate_tutorial"},
        PhaseCase{"CrateDiscoveryDoesNotHoldTheCratePhase", {false, true, false, false, false}, true, "crate_tutorial"},
        PhaseCase{"CratePhaseDone", {true, true, true, false, false}, false, "crate_ui_tutorial"},
        PhaseCase{"CrateTimerDone", {true, true, true, true, false}, false, "shop_tutorial"},
        PhaseCase{"ADiscoveryHoldsTheShopPhase", {true, true, true, true, false}, true, ""},
        PhaseCase{"AllDone", {true, true, true, true, true}, false, ""},
        PhaseCase{"AllDoneWithADiscovery", {true, true, true, true, true}, true, ""},
        PhaseCase{"OlderSaveWithoutTheEarlySteps", {false, false, true, true, false}, false, "shop_tutorial"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
