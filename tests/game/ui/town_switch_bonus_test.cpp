// What the town-switch bonus pays with and without double production: 20 s of the rate the
// context gives for it.

#include <gtest/gtest.h>

#include "game/rules/world_switch_rules.h"
#include "game/ui/game_data_context.h"

namespace {

TEST(TownSwitchBonus, PaysTwentySecondsOfTheDoubledRateOrOfHalfTheRate) {
  struct Case {
    double rate;
    float doubleProductionLeft;
    double bonus;
  };
  const Case cases[] = {{40, 0, 400}, {40, 12, 800}, {0, 12, 0}, {2.5, 0, 25}};
  for (const Case& c : cases) {
    GameDataContext context;
    GameDataSources sources;
    sources.getDoubleProductionRemainingTime = [&c](WorldType) { return c.doubleProductionLeft; };
    context.SetSources(sources);
    context.SetGoldPerSec(c.rate, WorldType::Second);
    EXPECT_DOUBLE_EQ(WorldSwitchRules::BonusAmount(context.GetNoGoldPerSecond(WorldType::Second)), c.bonus)
        << c.rate << " per second, " << c.doubleProductionLeft << " s of double production";
  }
}

}  // namespace
