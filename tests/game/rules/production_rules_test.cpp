/*
 * Feeds literal inputs to the production formulas and compares the results with amounts worked out
 * by hand, so no world, save or real clock takes part. Live pay is built in steps: the table
 * value, then prestige and party, then the booster. Offline pay first needs the time away, turns
 * it into an earning per building, and then takes the paid share of that earning. Frozen houses,
 * rounding to whole gold and offline crates have their own cases. Instants are ticks counted from
 * one fixed quit time.
 */
#include "game/rules/production_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/time/date_time.h"

using namespace production_rules;

namespace {
constexpr std::int64_t Quit = 638396640000000000;  // 2024-01-01 00:00
// A negative argument gives an instant before the quit, which is how the cases set a clock back or
// end a freeze early.
std::int64_t After(double seconds) { return Quit + platform::TicksFromSeconds(seconds); }
}  // namespace

TEST(ProductionRules, PayoutTableCoversLevelsPartyAndPrestige) {
  // The first world has levels 0 to 2 and the second has level 0 alone. The cases at level 3, at
  // level -1 and for NumOfWorlds fall outside the table and must read as 0.
  const SoftCurrencyGenFactory table{{1, 3, 5}, {7}};
  struct Case {
    WorldType world;
    int level;
    double prestige;
    bool fun;
    bool doubleProduction;
    double paid;
  } cases[] = {
      {WorldType::First, 2, 1.0, false, false, 5.0},   {WorldType::First, 2, 1.1, true, false, 11.0},
      {WorldType::First, 2, 1.0, false, true, 10.0},   {WorldType::First, 2, 1.1, true, true, 22.0},
      {WorldType::Second, 0, 1.0, false, true, 7.0},   {WorldType::Second, 0, 2.0, true, false, 28.0},
      {WorldType::First, 3, 1.0, false, false, 0.0},   {WorldType::First, -1, 1.0, false, false, 0.0},
      {WorldType::NumOfWorlds, 0, 1.0, false, false, 0.0},
  };
  for (const Case& c : cases) {
    // For level 2 with prestige 1.1 and a party the steps are 5 x 1.1 x 2 = 11, and the booster
    // doubles that to 22. The second world ignores the booster, so its 7 stays 7.
    const double payout = Payout(c.prestige, c.fun, TableValue(table, c.world, c.level));
    EXPECT_NEAR(LivePayout(payout, c.world, c.doubleProduction), c.paid, 1e-9)
        << "world " << static_cast<int>(c.world) << " level " << c.level;
  }
}

TEST(ProductionRules, GoldPerMinuteIsPayoutPerPeriodTimesSixty) {
  // A payout of 5 every 10 s comes six times a minute, hence 30. A zero or negative period must
  // give 0 instead of an infinite or negative rate.
  EXPECT_DOUBLE_EQ(GoldPerMinute(5.0, 10.0f), 30.0);
  EXPECT_DOUBLE_EQ(GoldPerMinute(5.0, 0.0f), 0.0);
  EXPECT_DOUBLE_EQ(GoldPerMinute(5.0, -1.0f), 0.0);
}

TEST(ProductionRules, TimeAwayIsClampedToZeroAndTheMaximum) {
  struct Case {
    std::optional<std::int64_t> quit;
    std::int64_t now;
    float max;
    float away;
  } cases[] = {
      {Quit, Quit, 7200.0f, 0.0f},                       // no time passed
      {Quit, After(600), 7200.0f, 600.0f},               // a normal absence
      {Quit, After(30.0 * 86400), 7200.0f, 7200.0f},     // clock moved forwards a month
      {Quit, After(-3600), 7200.0f, 0.0f},               // clock moved backwards
      {std::nullopt, After(600), 7200.0f, 0.0f},         // nothing stored or damaged
      {Quit, After(600), 0.0f, 0.0f},                    // no offline time configured
      {Quit, After(600), std::nanf(""), 0.0f},           // damaged configuration
      {0, std::numeric_limits<std::int64_t>::max(), 7200.0f, 7200.0f},
  };
  // The result lies between 0 and the maximum whatever the clock says. A NaN maximum counts as no
  // offline time, and the last case checks that a span near the 64-bit limit is clamped without
  // wrapping.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(TimeAway(c.quit, c.now, c.max), c.away);
}

TEST(ProductionRules, TimeAwayIsAtMostTheRealTimeThatPassedWhenKnown) {
  struct Case {
    const char* what;
    std::int64_t now;
    std::optional<double> real;
    float away;
  } cases[] = {
      {"the clock and real time agree", After(600), 600.0, 600.0f},
      {"the clock moved forwards while away", After(8 * 3600), 1.0, 1.0f},
      {"the clock moved back while away", After(-8 * 3600), 3600.0, 0.0f},
      {"real time beyond the maximum", After(30.0 * 86400), 30.0 * 86400, 7200.0f},
      {"a damaged real-time reading", After(600), -5.0, 0.0f},
      {"real time not known", After(600), std::nullopt, 600.0f},
  };
  // The smallest of clock difference, real time and maximum wins, with 0 as the floor. A clock 8
  // hours ahead after 1 real second pays for 1 s; without a real reading the clock difference
  // stands alone.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(TimeAway(Quit, c.now, 7200.0f, c.real), c.away) << c.what;
}

TEST(ProductionRules, OfflineEarningsMatchTheWelcomeBackExamples) {
  // OfflineBuildingEarning is the amount before the share: 600 s hold 60 periods of 5 gold, so
  // 300. OfflineAmount then takes the share. The 1e-6 tolerance is needed because the
  // single-precision 0.1 is slightly more than a tenth.
  const OfflineBuilding house{5.0, 10.0f, false, false, 0.0};
  // Ten minutes, no booster: 0.1 x 5 x 60 = 30.
  EXPECT_NEAR(OfflineAmount(OfflineBuildingEarning(house, 600.0f, WorldType::First, 0.0f), 600.0f), 30.0, 1e-6);
  // 120 s of booster left: 0.1 x (300 + 5 x 12) = 36.
  EXPECT_NEAR(OfflineAmount(OfflineBuildingEarning(house, 600.0f, WorldType::First, 120.0f), 600.0f), 36.0, 1e-6);
  // The booster term only counts in the first world.
  EXPECT_NEAR(OfflineBuildingEarning(house, 600.0f, WorldType::Second, 120.0f), 300.0, 1e-9);
  // The booster term is bounded by the time away.
  EXPECT_NEAR(OfflineBuildingEarning(house, 60.0f, WorldType::First, 7200.0f), 30.0 + 30.0, 1e-9);
  // The share is the single-precision 0.1.
  EXPECT_EQ(OfflineAmount(1.0, 600.0f), static_cast<double>(0.1f));
}

TEST(ProductionRules, ShortAbsencesAndBrokenPeriodsPayNothing) {
  const OfflineBuilding house{5.0, 10.0f, false, false, 0.0};
  // The limit is exclusive: exactly 120 s away pays nothing, and 121 s is already enough.
  EXPECT_EQ(OfflineAmount(OfflineBuildingEarning(house, 120.0f, WorldType::First, 0.0f), 120.0f), 0.0);
  EXPECT_GT(OfflineAmount(OfflineBuildingEarning(house, 121.0f, WorldType::First, 0.0f), 121.0f), 0.0);
  // Dividing by these periods would give an infinite, negative or NaN earning, which would then
  // spread into the gold total.
  for (float period : {0.0f, -5.0f, std::nanf("")}) {
    const OfflineBuilding broken{5.0, period, false, false, 0.0};
    EXPECT_EQ(OfflineBuildingEarning(broken, 600.0f, WorldType::First, 100.0f), 0.0);
  }
  // A negative time away pays nothing, even with booster time left.
  EXPECT_EQ(OfflineBuildingEarning(house, -600.0f, WorldType::First, 100.0f), 0.0);
}

TEST(ProductionRules, PartyingHousePaysOfflineWithoutItsPartyDoubling) {
  // The live payout of a partying house is already doubled: 2 x 5.
  const OfflineBuilding party{10.0, 10.0f, true, false, 0.0};
  // The doubling is taken out first: 10 / 2 = 5, times 60 periods, is 300 and not 600.
  EXPECT_NEAR(OfflineBuildingEarning(party, 600.0f, WorldType::First, 0.0f), 300.0, 1e-9);
}

TEST(ProductionRules, FrozenHouseReplacesItsPeriodsWithTheFrozenTerm) {
  // For a frozen house the raw payout is twice the one passed in.
  EXPECT_DOUBLE_EQ(OfflineRaw(5.0, false, true), 10.0);
  const OfflineBuilding frozen{5.0, 10.0f, false, true, 42.0};
  // The 60 periods that fit into the absence add nothing here; the last field, 42, is the whole
  // earning.
  EXPECT_NEAR(OfflineBuildingEarning(frozen, 600.0f, WorldType::First, 0.0f), 42.0, 1e-9);
}

TEST(ProductionRules, FrozenTermIsBoundedByTheMaximumTimeAway) {
  // Frozen until 100 s after quitting, back 600 s after quitting: 10 periods at raw, 50 at half.
  EXPECT_DOUBLE_EQ(FrozenOfflineEarning(After(100), Quit, After(600), 10.0f, 10.0, 7200.0f), 100.0 + 250.0);
  // A freeze that ended before quitting pays the whole absence at raw.
  EXPECT_DOUBLE_EQ(FrozenOfflineEarning(After(-50), Quit, After(600), 10.0f, 10.0, 7200.0f), 600.0);
  // A freeze ending at the very instant of quitting earns 0, while one that ended 50 s earlier
  // earns 600 in the case above.
  EXPECT_DOUBLE_EQ(FrozenOfflineEarning(Quit, Quit, After(600), 10.0f, 10.0, 7200.0f), 0.0);
  // A clock moved forwards a year still pays at most maxOfflineTime per span.
  EXPECT_DOUBLE_EQ(FrozenOfflineEarning(After(-50), Quit, After(365.0 * 86400), 10.0f, 10.0, 600.0f), 600.0);
  // A clock moved backwards pays nothing.
  EXPECT_DOUBLE_EQ(FrozenOfflineEarning(After(-50), Quit, After(-3600), 10.0f, 10.0, 600.0f), 0.0);
}

TEST(ProductionRules, WholeGoldTruncatesTowardZeroWithinTheSavedRange) {
  EXPECT_EQ(WholeGold(0.9), 0);
  EXPECT_EQ(WholeGold(36.99), 36);
  // Truncation, not rounding down, which would give -3.
  EXPECT_EQ(WholeGold(-2.5), -2);
  // Converting NaN, infinity or 1e300 straight to a 64-bit integer is undefined in C++, so NaN has
  // to become 0 and the large values the maximum before the cast.
  EXPECT_EQ(WholeGold(std::nan("")), 0);
  EXPECT_EQ(WholeGold(std::numeric_limits<double>::infinity()), static_cast<std::int64_t>(MaxGoldAmount));
  EXPECT_EQ(WholeGold(1e300), static_cast<std::int64_t>(MaxGoldAmount));
}

TEST(ProductionRules, OfflineCratesAreBoundedByTheRoomLeft) {
  // 600 s at one crate per 15 s makes 40, which fits into a room of 100; with room for 5 the count
  // stops there. No room and negative room both give 0.
  EXPECT_EQ(OfflineCrateCount(600.0f, 15.0f, 100), 40);
  EXPECT_EQ(OfflineCrateCount(600.0f, 15.0f, 5), 5);
  EXPECT_EQ(OfflineCrateCount(600.0f, 0.0f, 5), 5);  // a broken interval never loops forever
  EXPECT_EQ(OfflineCrateCount(0.0f, 15.0f, 5), 0);
  EXPECT_EQ(OfflineCrateCount(600.0f, 15.0f, 0), 0);
  EXPECT_EQ(OfflineCrateCount(600.0f, 15.0f, -3), 0);
}
