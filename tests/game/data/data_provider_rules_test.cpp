// Progression and economy rules answered by the data provider, on the hand-made game of
// data_provider_fixture.h.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "data_provider_fixture.h"
#include "game/rules/weighted_pick.h"

namespace {

using data_provider_testing::DataProviderTest;

// Starts a provider before each test body and asks it about levels, cells, money, the shop, boxes
// and adverts. SetExp and Discover put a state straight into the player record, while calls
// through Data() run the provider's own rules, whose results show up in the recording context, the
// record or the stored text. The save gate starts closed, so a test that looks at stored text or
// expects writes opens it first. A test that needs other documents rewrites them and calls
// StartProvider again, since the running provider has already loaded the old ones.
class DataProviderRules : public DataProviderTest {
 protected:
  // The base constructor has already written the documents and built the engine and persistency
  // stack, which StartProvider needs.
  DataProviderRules() { StartProvider(); }

  // Looks up the current provider on each call. StartProvider destroys the old one, so a reference
  // kept across it would dangle.
  DataProvider& Data() { return *provider; }
  // Replaces the total instead of adding to it, and goes past GainExperience, so no level event,
  // publication or write comes from the provider.
  void SetExp(std::int32_t exp, WorldType world = WorldType::First) { Record().SetExperience(exp, world); }
  // Adds the ids without checking their unlock conditions and without asking for a write.
  void Discover(std::initializer_list<const char*> ids) {
    for (const char* id : ids) Record().AddUnlockedBuildingId(id);
  }
};

class DataProviderLevels : public DataProviderRules {};
class DataProviderExperience : public DataProviderRules {};
class DataProviderCells : public DataProviderRules {};
class DataProviderCurrencies : public DataProviderRules {};
class DataProviderShop : public DataProviderRules {};
class DataProviderLookup : public DataProviderRules {};
class DataProviderMysteryBoxes : public DataProviderRules {};
class DataProviderFlags : public DataProviderRules {};
class DataProviderAdverts : public DataProviderRules {};

// ---- levels -------------------------------------------------------------------------------------

TEST_F(DataProviderLevels, ALevelIsReachedAtExactlyItsExperience) {
  struct Case {
    std::int32_t exp;
    int level;
  };
  // Each threshold is tried from both sides: 79 is still level 0 and 80 is level 1. Experience
  // beyond the last entry stays at level 7, and a negative total still counts as level 0.
  const Case cases[] = {{0, 0}, {79, 0}, {80, 1}, {199, 1}, {200, 2}, {699, 6}, {700, 7}, {1'000'000, 7}, {-5, 0}};
  for (const Case& c : cases) {
    SetExp(c.exp);
    EXPECT_EQ(Data().GetPlayerLevel(WorldType::First), c.level) << c.exp;
    // The real level is the one counted from 1, so it is one above the table's level.
    EXPECT_EQ(Data().GetRealPlayerLevel(WorldType::First), c.level + 1) << c.exp;
    EXPECT_EQ(Data().HasReachedMaxLevel(WorldType::First), c.level == 7) << c.exp;
  }
}

TEST_F(DataProviderLevels, EachWorldUsesTheTableItsRecordNames) {
  // 20 reaches level 1 in the second world's table, while in the first world's it would still be
  // level 0.
  SetExp(20, WorldType::Second);
  EXPECT_EQ(Data().GetPlayerLevel(WorldType::Second), 1);
  EXPECT_EQ(Data().GetPlayerLevel(WorldType::First), 0);
  EXPECT_EQ(Data().GetExperienceRequired(2, WorldType::Second), 50);
}

TEST_F(DataProviderLevels, TheExperienceRequiredIsThatOfTheLevelOrMinusOne) {
  EXPECT_EQ(Data().GetExperienceRequired(0, WorldType::First), 0);
  EXPECT_EQ(Data().GetExperienceRequired(1, WorldType::First), 80);
  // The table ends at level 7, so 8 is the first level beyond it; a negative level gets the same
  // -1.
  EXPECT_EQ(Data().GetExperienceRequired(8, WorldType::First), -1);
  EXPECT_EQ(Data().GetExperienceRequired(-1, WorldType::First), -1);
}

// ---- experience ---------------------------------------------------------------------------------

TEST_F(DataProviderExperience, GainingExperiencePublishesAndWritesAtOnceOnceTheGateIsOpen) {
  // Before the gate the city is not kept and the first phase is played again after a restart:
  // its experience stays in the dirty record, or a replayed crate would pay it twice.
  Data().GainExperience(30, WorldType::First);
  EXPECT_EQ(Record().GetExperience(WorldType::First), 30);
  // The record's older single total follows the first world's experience.
  EXPECT_EQ(Record().Experience(), 30);
  ASSERT_FALSE(context->experience.empty());
  EXPECT_EQ(context->experience.back(), std::make_pair(30, WorldType::First));
  EXPECT_EQ(playerWrites, 0);
  EXPECT_TRUE(StoredPlayerText().empty());
  EXPECT_TRUE(Record().IsDirty());

  OpenSaveGate();
  // The write includes the 30 gained before the gate opened, so the stored total is 35.
  Data().GainExperience(5, WorldType::First);
  EXPECT_EQ(playerWrites, 1);
  EXPECT_EQ(StoredPlayerJson()["Experience"], 35);
}

TEST_F(DataProviderExperience, ThePlayerIsAskedAboutNotificationsOnceAboveSeventyFiveAtLevelOne) {
  OpenSaveGate();
  // 76 is above seventy-five but still level 0, so one condition alone is not enough.
  Data().GainExperience(76, WorldType::First);  // level 1 needs 80
  EXPECT_FALSE(Record().IsAskForLocalNotification());

  int writesBefore = playerWrites;
  // The total becomes 80, which is level 1 and above seventy-five, so both conditions hold for the
  // first time.
  Data().GainExperience(4, WorldType::First);
  EXPECT_TRUE(Record().IsAskForLocalNotification());
  EXPECT_EQ(playerWrites, writesBefore + 2);  // the experience write, then the question's

  writesBefore = playerWrites;
  // The question has been recorded as asked, so only the experience write remains.
  Data().GainExperience(1, WorldType::First);
  EXPECT_EQ(playerWrites, writesBefore + 1);
}

TEST_F(DataProviderExperience, ALevelChangeRaisesTheEventWithRealLevels) {
  std::vector<std::tuple<int, int, WorldType>> changes;
  Data().PlayerLevelChangeHandler.Add(
      [&](int from, int to, WorldType world) { changes.emplace_back(from, to, world); });
  Data().GainExperience(79, WorldType::First);
  EXPECT_TRUE(changes.empty());
  Data().GainExperience(201, WorldType::First);  // 280: level 0 -> 2 in one gain
  // A gain that jumps over level 1 raises one event from start to end, not one for each level
  // passed. Levels 0 and 2 are reported as real levels 1 and 3.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_tuple(1, 3, WorldType::First));
}

TEST_F(DataProviderExperience, OnlyTheSecondWorldsFirstLevelUpShowsTheCrateTimerOffer) {
  Data().GainExperience(80, WorldType::First);
  EXPECT_TRUE(context->crateTimerRewardedActive.empty());
  // 20 takes the second world from real level 1 to 2, the one change that shows the offer. The
  // first world's rise at 80 has just published nothing.
  Data().GainExperience(20, WorldType::Second);
  EXPECT_EQ(context->crateTimerRewardedActive, std::vector<bool>{true});
  Data().GainExperience(30, WorldType::Second);  // real level 2 -> 3
  EXPECT_EQ(context->crateTimerRewardedActive.size(), 1u);
}

TEST_F(DataProviderExperience, ExperienceStopsAtTheLargestCountInsteadOfOverflowing) {
  // The gain is a 64-bit amount but the record keeps 32 bits, so the sum has to be limited before
  // it is stored. A wrapped total could turn negative and throw the player back to level 0.
  Data().GainExperience(std::numeric_limits<std::int64_t>::max(), WorldType::First);
  EXPECT_EQ(Record().GetExperience(WorldType::First), std::numeric_limits<std::int32_t>::max());
  Data().GainExperience(1, WorldType::First);
  EXPECT_EQ(Record().GetExperience(WorldType::First), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Data().GetPlayerLevel(WorldType::First), 7);
}

// ---- cells and camera ---------------------------------------------------------------------------

TEST_F(DataProviderCells, ACellIsOpenFromTheLevelThatListsIt) {
  struct Case {
    std::int64_t exp;
    DovraIntVector2 cell;
    const char* path;
    bool open;
  };
  // A cell stays open at every level above the one that lists it. (3,3) is listed by no level and
  // never opens, however much experience there is. A path that is not a progression table answers
  // false instead of failing, whether it names another loaded document or nothing the provider
  // knows.
  const Case cases[] = {
      {0, {0, 0}, "Data/player_progression_data", true},
      {0, {1, 0}, "Data/player_progression_data", true},
      {0, {2, 0}, "Data/player_progression_data", false},
      {79, {2, 0}, "Data/player_progression_data", false},
      {80, {2, 0}, "Data/player_progression_data", true},
      {80, {3, 0}, "Data/player_progression_data", false},
      {10'000, {3, 3}, "Data/player_progression_data", false},
      {0, {0, 1}, "Data/second_player_progression_data", true},
      {0, {0, 0}, "Data/second_player_progression_data", false},
      {0, {0, 0}, "Data/gameConfig", false},
      {0, {0, 0}, "../Data/player_progression_data", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Data().IsCellUnlocked(c.exp, c.cell, c.path), c.open) << c.exp << " " << c.cell.ToString() << c.path;
    // The form with separate coordinates must give the same answer as the one taking a vector.
    EXPECT_EQ(Data().IsCellUnlocked(c.exp, c.cell.x, c.cell.y, c.path), c.open);
  }
}

TEST_F(DataProviderCells, OnlyTheCellsTheNextLevelUpOpensAreTheNextArea) {
  struct Case {
    std::int64_t exp;
    DovraIntVector2 cell;
    const char* path;
    bool next;
  };
  // Both sides of a threshold matter: (2,0) is next at 79 and no longer at 80, where it is open
  // and (3,0) takes its place. A cell two levels away is not next yet.
  const Case cases[] = {
      {0, {2, 0}, "Data/player_progression_data", true},    // opens at 80
      {0, {3, 0}, "Data/player_progression_data", false},   // opens at 200, after the next area
      {0, {0, 0}, "Data/player_progression_data", false},   // already open
      {79, {2, 0}, "Data/player_progression_data", true},
      {80, {2, 0}, "Data/player_progression_data", false},  // open now
      {80, {3, 0}, "Data/player_progression_data", true},
      {200, {3, 3}, "Data/player_progression_data", false},  // the levels above 200 open nothing
      {0, {1, 1}, "Data/second_player_progression_data", true},
      {0, {0, 0}, "Data/second_player_progression_data", false},  // never opened by any level
      {0, {2, 0}, "Data/gameConfig", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Data().IsCellInNextArea(c.exp, c.cell, c.path), c.next) << c.exp << " " << c.cell.ToString() << c.path;
  }
}

TEST_F(DataProviderCells, TheCameraFollowsTheLastLevelReached) {
  EXPECT_EQ(Data().GetCameraSize(WorldType::First), 5.0f);
  EXPECT_EQ(Data().GetCameraXPosition(WorldType::First), 1.0f);
  // 250 lies between 200 and 300, so the level 2 entry supplies the size and both positions.
  SetExp(250);
  EXPECT_EQ(Data().GetCameraSize(WorldType::First), 7.0f);
  EXPECT_EQ(Data().GetCameraXPosition(WorldType::First), 21.0f);
  EXPECT_EQ(Data().GetCameraYPosition(WorldType::First), 22.0f);
  // The second world's experience is still 0, so its camera stays on its own first entry.
  EXPECT_EQ(Data().GetCameraSize(WorldType::Second), 50.0f);
}

TEST_F(DataProviderCells, TheCameraStartsFromTheFirstEntryWhenNoneIsReached) {
  // -10 is below even the first entry's 0, so no level is reached and the first entry's size of 5
  // is used.
  SetExp(-10);
  EXPECT_EQ(Data().GetCameraSize(WorldType::First), 5.0f);
}

// ---- gold and diamonds --------------------------------------------------------------------------

TEST_F(DataProviderCurrencies, AddingGoldPublishesTheBalanceOfThatWorldOnly) {
  Data().AddSoftCurrency(12.5, WorldType::Second);
  EXPECT_EQ(Data().GetPlayerSoftCurrency(WorldType::Second), 12.5);
  EXPECT_EQ(Data().GetPlayerSoftCurrency(WorldType::First), 0.0);
  EXPECT_EQ(context->softCurrency.back(), std::make_pair(12.5, WorldType::Second));
}

TEST_F(DataProviderCurrencies, SpendingGoldNeedsTheWholeAmount) {
  OpenSaveGate();
  // Setting the balance only schedules a delayed write. Update is never called in this test, so
  // the counts below change only through SpendGold.
  Data().SetPlayerSoftCurrency(9.99, WorldType::First);
  const int writesBefore = playerWrites;
  EXPECT_FALSE(Data().SpendGold(10.0, WorldType::First));
  // A refused purchase takes nothing, not even the part that could be paid.
  EXPECT_EQ(Data().GetPlayerSoftCurrency(WorldType::First), 9.99);
  EXPECT_EQ(playerWrites, writesBefore);

  // An amount equal to the balance is enough. The spending is written at once, without the delay
  // used for additions.
  EXPECT_TRUE(Data().SpendGold(9.99, WorldType::First));
  EXPECT_EQ(Data().GetPlayerSoftCurrency(WorldType::First), 0.0);
  // The record's older single balance follows the first world's gold.
  EXPECT_EQ(Record().PlayerSoftCurrency(), 0.0);
  EXPECT_EQ(playerWrites, writesBefore + 1);
  EXPECT_EQ(context->softCurrency.back(), std::make_pair(0.0, WorldType::First));
}

TEST_F(DataProviderCurrencies, AnAmountThatIsNotANumberIsNeitherSpentNorAdded) {
  Data().SetPlayerSoftCurrency(5.0, WorldType::First);
  Data().SetPlayerHardCurrency(5.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A NaN compares false with every number, so a plain "balance below amount" test would let it
  // through and turn the balance into NaN.
  EXPECT_FALSE(Data().SpendGold(nan, WorldType::First));
  EXPECT_FALSE(Data().SpendHardCurrency(nan));
  // An infinite addition is ignored outright and is not cut down to the largest amount, as an
  // overflowing sum of finite amounts is.
  Data().AddSoftCurrency(inf, WorldType::First);
  Data().AddHardCurrency(inf);
  EXPECT_EQ(Data().GetPlayerSoftCurrency(WorldType::First), 5.0);
  EXPECT_EQ(Data().GetPlayerHardCurrency(), 5.0);
}

TEST_F(DataProviderCurrencies, GoldStopsAtTheLargestAmountInsteadOfBecomingInfinite) {
  Data().SetPlayerSoftCurrency(std::numeric_limits<double>::max(), WorldType::First);
  // The sum of two largest doubles is infinity, which JSON has no number for, so the balance is
  // held at the largest finite value.
  Data().AddSoftCurrency(std::numeric_limits<double>::max(), WorldType::First);
  EXPECT_EQ(Data().GetPlayerSoftCurrency(WorldType::First), std::numeric_limits<double>::max());
  OpenSaveGate();
  // One second is past the half-second delay, so the next Update writes the gold that was set
  // while the gate was closed.
  AdvanceGameTime(1.0);
  Data().Update();
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][0]["Currency"], std::numeric_limits<double>::max());
}

TEST_F(DataProviderCurrencies, DiamondsAreSpentOnlyWhenThereAreEnough) {
  OpenSaveGate();
  Data().AddHardCurrency(20.0);
  EXPECT_EQ(context->hardCurrency.back(), 20.0);
  // Having exactly the amount is enough, while half a diamond more is not.
  EXPECT_TRUE(Data().HasHardCurrency(20.0));
  EXPECT_FALSE(Data().HasHardCurrency(20.5));
  EXPECT_FALSE(Data().SpendHardCurrency(21.0));
  EXPECT_EQ(Data().GetPlayerHardCurrency(), 20.0);
  EXPECT_TRUE(Data().SpendHardCurrency(15.0));
  EXPECT_EQ(Data().GetPlayerHardCurrency(), 5.0);
  EXPECT_EQ(context->hardCurrency.back(), 5.0);
  // No time passes and Update is not called, so the stored 5 shows that diamonds are written at
  // once, unlike added gold.
  EXPECT_EQ(StoredPlayerJson()["PlayerHardCurrency"], 5.0);
  Data().SetPlayerHardCurrency(2.0);
  EXPECT_EQ(StoredPlayerJson()["PlayerHardCurrency"], 2.0);
}

// ---- shop, discovery and purchases --------------------------------------------------------------

TEST_F(DataProviderShop, PricesCompoundInSinglePrecisionPerEarlierPurchase) {
  struct Case {
    const char* id;
    int purchases;
    float price;
  };
  // In the residential_0 rows each earlier purchase adds 10 % to the price already reached: 100,
  // then 110, then 121. The monument's price of 0 stays 0 after three purchases, and an unknown id
  // costs 0 as well.
  const Case cases[] = {
      {"residential_0", 0, 100.0f}, {"residential_0", 1, 110.0f},  {"residential_0", 2, 121.0f},
      {"residential_1", 0, 900.0f}, {"residential_1", 1, 1730.0f}, {"residential_1", 2, 1815.0f},
      {"monument_0", 3, 0.0f},      {"no_such_building", 4, 0.0f},
  };
  for (const Case& c : cases) {
    // All rows share one record, so the counts left by the previous row are cleared first.
    Record().ClearBuildingPurchaseCounts();
    if (c.purchases > 0) Record().AddBuildingPurchaseCount(c.id, c.purchases);
    EXPECT_EQ(Data().GetPurchaseCostOfBuildingId(c.id), c.price) << c.id << " " << c.purchases;
  }
  EXPECT_EQ(Data().GetBuildingBasePurchaseCostFromType("residential_1"), 900.0f);
  EXPECT_EQ(Data().GetPercentageIncreasePerPurchase("park_0"), 10.0f);
  EXPECT_EQ(Data().GetBuildingBasePurchaseCostFromType("nothing"), 0.0f);
}

TEST_F(DataProviderShop, ABuildingBoughtCountlessTimesCostsTheLargestFinitePrice) {
  // The 64-bit amount is cut to the largest 32-bit count. Ten percent compounded that often
  // overflows a float, so the price is held at the largest finite one and can still be compared
  // with a balance.
  Record().AddBuildingPurchaseCount("residential_0", std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Record().GetBuildingPurchaseCount("residential_0"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Data().GetPurchaseCostOfBuildingId("residential_0"), std::numeric_limits<float>::max());
}

TEST_F(DataProviderShop, APurchaseIsCountedAndWritten) {
  OpenSaveGate();
  Data().AddBuildingIdPurchaseCount("park_0", 2);
  // Counts add up under the building's id: 2 and 1 make 3, in memory and in the stored text.
  Data().AddBuildingIdPurchaseCount("park_0", 1);
  EXPECT_EQ(Record().GetBuildingPurchaseCount("park_0"), 3);
  EXPECT_EQ(StoredPlayerJson()["buildingPurchaseCount"]["park_0"], 3);
}

TEST_F(DataProviderShop, PrestigeClearsPurchasesAndDiscoveriesWithoutWriting) {
  OpenSaveGate();
  Data().AddBuildingIdPurchaseCount("park_0", 1);
  // Taken after the purchase above, which causes a write of its own.
  const int writesBefore = playerWrites;
  Data().RemoveAllPurchasedBuildings();
  Data().RemoveAllUnlockedBuildings();
  EXPECT_EQ(playerWrites, writesBefore);
  // The cleared lists are only marked for saving, so they reach the store with a later write.
  EXPECT_TRUE(Record().IsDirty());
  EXPECT_TRUE(Record().BuildingPurchaseCount().empty());
  EXPECT_FALSE(Data().IsBuildingUnlocked("residential_0"));
  // This answers true for a building not yet discovered, so after the reset residential_0 counts
  // as new again.
  EXPECT_TRUE(Data().HasDiscoveredBuilding("residential_0"));
}

TEST_F(DataProviderShop, ADiscoveryIsNewOnceAndWritten) {
  OpenSaveGate();
  EXPECT_TRUE(Data().HasDiscoveredBuilding("park_0"));  // true means "new"
  EXPECT_FALSE(Data().IsBuildingUnlocked("park_0"));
  EXPECT_TRUE(Data().AddUnlockedBuilding("park_0", WorldType::First));
  const int writesAfterFirst = playerWrites;
  // The return value says whether the id was added. A repeat returns false and must not cause
  // another write.
  EXPECT_FALSE(Data().AddUnlockedBuilding("park_0", WorldType::First));
  EXPECT_EQ(playerWrites, writesAfterFirst);
  EXPECT_FALSE(Data().HasDiscoveredBuilding("park_0"));
  EXPECT_TRUE(Data().IsBuildingUnlocked("park_0"));
  EXPECT_EQ(StoredPlayerJson()["unlockedBuildingIds"].back(), "park_0");
}

TEST_F(DataProviderShop, ABuildingIsPurchasableOnceItsConditionIsDiscovered) {
  EXPECT_EQ(Data().GetPurchaseUnlockConditionForBuildingId("park_0"), "residential_1");
  EXPECT_FALSE(Data().GetPurchaseUnlockConditionForBuildingId("nothing").has_value());
  // Its condition, residential_0, is already discovered in the initial record.
  EXPECT_TRUE(Data().HasMetPurchaseConditionForBuildingId("residential_1"));
  EXPECT_FALSE(Data().HasMetPurchaseConditionForBuildingId("park_0"));
  Discover({"residential_1"});
  EXPECT_TRUE(Data().HasMetPurchaseConditionForBuildingId("park_0"));
  // An unknown id has no condition at all, but that does not count as a condition met.
  EXPECT_FALSE(Data().HasMetPurchaseConditionForBuildingId("nothing"));
}

TEST_F(DataProviderShop, TheShopListsSoldBuildingsOfTheFamilyInTheDisplayedWorld) {
  // Reduces the result to ids, so that the comparison also checks the order of the list.
  auto ids = [](const std::vector<const BuildingVO*>& list) {
    std::vector<std::string> out;
    for (const BuildingVO* b : list) out.push_back(b->id);
    return out;
  };
  EXPECT_EQ(ids(Data().GetAllPurchasableBuildingsOfType(BuildingType::Residential)),
            (std::vector<std::string>{"residential_0", "residential_1"}));
  // The monument has a base cost of 0, which means it is not for sale, so its family lists
  // nothing.
  EXPECT_TRUE(Data().GetAllPurchasableBuildingsOfType(BuildingType::Monument).empty());
  WorldType displayed = WorldType::Second;
  // The source tells the provider which world is displayed. Without one, the call above answered
  // for the first world.
  Data().SetActiveWorldSource([&] { return displayed; });
  EXPECT_EQ(ids(Data().GetAllPurchasableBuildingsOfType(BuildingType::Residential)),
            std::vector<std::string>{"sunset_residential_0"});
  // A world passed explicitly wins over the displayed one, which is still the second.
  EXPECT_EQ(ids(Data().GetAllPurchasableBuildingsOfType(BuildingType::Park, WorldType::First)),
            std::vector<std::string>{"park_0"});
}

TEST_F(DataProviderShop, AnyPurchaseNeedsADiscoveredPricedBuildingTheDisplayedGoldCovers) {
  // Removes residential_0, which the initial record has already discovered and which would be
  // affordable straight away.
  Record().ClearUnlockedBuildingIds();
  Discover({"monument_0"});
  Data().SetPlayerSoftCurrency(1000.0, WorldType::First);
  EXPECT_FALSE(Data().CanPurchaseAnyBuilding());  // not sold
  Discover({"residential_0"});
  EXPECT_TRUE(Data().CanPurchaseAnyBuilding());
  // One gold below the price of 100, so the only discovered building that is for sale is out of
  // reach.
  Data().SetPlayerSoftCurrency(99.0, WorldType::First);
  EXPECT_FALSE(Data().CanPurchaseAnyBuilding());
  // The first world still holds 99 gold. Switching the display to the second world makes its 1000
  // the balance that counts.
  Data().SetPlayerSoftCurrency(1000.0, WorldType::Second);
  Data().SetActiveWorldSource([] { return WorldType::Second; });
  EXPECT_TRUE(Data().CanPurchaseAnyBuilding());
}

// ---- building and crate lookup ------------------------------------------------------------------

TEST_F(DataProviderLookup, BuildingsAreFoundByIdOrByFamilyLevelAndWorld) {
  // Checked with ASSERT because the next line dereferences the same lookup.
  ASSERT_NE(Data().GetBuildingById("park_0"), nullptr);
  EXPECT_EQ(Data().GetBuildingDataById("park_0")->buildingType, BuildingType::Park);
  EXPECT_EQ(Data().GetBuildingById(""), nullptr);
  EXPECT_EQ(Data().GetBuildingById("nothing"), nullptr);
  EXPECT_EQ(Data().GetBuildingDataByTypeAndLevel(BuildingType::Residential, WorldType::First, 1)->id, "residential_1");
  EXPECT_EQ(Data().GetBuildingDataByTypeAndLevel(BuildingType::Residential, WorldType::Second, 0, true)->id,
            "sunset_residential_0");
  // The second world has only a level 0 house; the first world's level 1 house must not be
  // returned in its place.
  EXPECT_EQ(Data().GetBuildingDataByTypeAndLevel(BuildingType::Residential, WorldType::Second, 1), nullptr);
}

TEST_F(DataProviderLookup, CratesAreFoundByIdAndByTheFamilyTheyCarry) {
  EXPECT_EQ(Data().GetCrateDataById("mystery_box_shop")->crateType, CrateType::MysteryBox);
  EXPECT_EQ(Data().GetCrateDataById(""), nullptr);
  EXPECT_EQ(Data().GetCrateDataById("barrel"), nullptr);
  EXPECT_EQ(Data().GetCrateDataForBuildingType(*Data().GetBuildingById("park_0"))->id, "crate_park");
  // The fixture gives Residential to each crate it makes from CrateIds::Required, so several
  // crates match and this is the one expected to be chosen.
  EXPECT_EQ(Data().GetCrateDataForBuildingType(*Data().GetBuildingById("residential_0"))->id, "mystery_box_spawn");
  // No crate in the fixture carries a monument, which is answered with null and not with a
  // substitute.
  EXPECT_EQ(Data().GetCrateDataForBuildingType(*Data().GetBuildingById("monument_0")), nullptr);
}

TEST_F(DataProviderLookup, ASavedCrateWithoutAKnownIdIsRestoredAsTheCrateOfItsKind) {
  struct Case {
    bool isCrate;
    bool isMysteryBox;
    MysteryType kind;
    const char* crateId;
    const char* restoredAs;  // null: not restored as a crate
  };
  // A known id is kept even when the saved kind disagrees, as with the Shop box named
  // mystery_box_spawn2. An empty or unknown id falls back on the kind of box, or on the normal
  // residential crate when it is no box. An entry not marked as a crate gives null even with a
  // known id.
  const Case cases[] = {
      {true, false, MysteryType::Spawn, "crate_park", "crate_park"},
      {true, true, MysteryType::Shop, "mystery_box_spawn2", "mystery_box_spawn2"},
      {true, true, MysteryType::Spawn, "", "mystery_box_spawn"},
      {true, true, MysteryType::Shop, "old_box", "mystery_box_shop"},
      {true, false, MysteryType::Shop, "old_crate", "crate_normal_residential"},
      {false, false, MysteryType::Spawn, "crate_park", nullptr},
  };
  for (const Case& c : cases) {
    PlayerBuilding saved;
    saved.SetIsCrate(c.isCrate);
    saved.SetIsMysteryBox(c.isMysteryBox);
    saved.SetMysteryBoxType(c.kind);
    saved.SetCrateId(c.crateId);
    const CrateVO* crate = Data().GetCrateDataForRestore(saved);
    if (c.restoredAs == nullptr) {
      EXPECT_EQ(crate, nullptr) << c.crateId;
    } else {
      ASSERT_NE(crate, nullptr) << c.crateId;
      EXPECT_EQ(crate->id, c.restoredAs);
    }
  }
}

TEST_F(DataProviderLookup, SavedEntriesAreFoundByBuildingIdAndMovedByEntityId) {
  auto make = [](const char* id, std::int32_t entityId, WorldType world) {
    auto b = std::make_shared<PlayerBuilding>();
    b->SetBuildingId(id);
    b->SetEntityId(entityId);
    b->SetWorldType(world);
    return b;
  };
  Record().AddPlayerBuilding(make("park_0", 4, WorldType::First));
  // A second park in the same world, so the lookup below has two matches and must return the
  // earlier one, entity 4.
  Record().AddPlayerBuilding(make("park_0", 5, WorldType::First));
  // Entity id 4 is used in both worlds, so the move below can show that only one of the two
  // entries changes.
  Record().AddPlayerBuilding(make("sunset_residential_0", 4, WorldType::Second));
  EXPECT_EQ(Data().GetPlayerBuilding("park_0", WorldType::First)->EntityId(), 4);
  EXPECT_EQ(Data().GetPlayerBuilding("park_0", WorldType::Second), nullptr);

  // Adding the entries may have made the record dirty already; clearing the flag makes the last
  // check depend on the move alone.
  Record().SetIsDirty(false);
  Data().UpdateDataGridPositions(4, 2, 3);
  EXPECT_EQ(Record().WorldData(WorldType::First).Buildings()->at(0)->GridPosition(), DovraIntVector2(2, 3));
  EXPECT_EQ(Record().WorldData(WorldType::Second).Buildings()->at(0)->GridPosition(), DovraIntVector2(0, 0));
  EXPECT_TRUE(Record().IsDirty());
}

// ---- mystery boxes ------------------------------------------------------------------------------

TEST_F(DataProviderMysteryBoxes, ABoxAppearsFromItsUnlockLevel) {
  EXPECT_FALSE(Data().HasUnlockedMysteryBox("mystery_box_spawn", WorldType::First));
  EXPECT_TRUE(Data().HasUnlockedMysteryBox("mystery_box_shop", WorldType::First));
  EXPECT_FALSE(Data().HasUnlockedMysteryBox("no_box", WorldType::First));
  // 80 experience is level 1, where this box opens. The gift box opens at level 0 and needed none.
  SetExp(80);
  EXPECT_TRUE(Data().HasUnlockedMysteryBox("mystery_box_spawn", WorldType::First));
  EXPECT_FALSE(Data().RollForMysteryBox("no_box", WorldType::First));
}

TEST_F(DataProviderMysteryBoxes, TheRollUsesTheChanceOfTheStrongestActiveBooster) {
  // Chances of 0 and 100 make each roll certain, so the number of successes shows exactly which of
  // the three chances was used.
  WriteDocument("Data/mystery_box_data", R"({"mysteryBoxData": [
    {"crateId": "mystery_box_shop"},
    {"crateId": "never", "chance": 0, "chance2": 100, "chance3": 0},
    {"crateId": "always", "chance": 100, "chance2": 0, "chance3": 100}]})");
  // The provider started by the fixture has already cached the old box table, so a new one is
  // needed to read this one.
  StartProvider();
  auto successes = [&](const char* box) {
    int count = 0;
    for (int i = 0; i < 200; ++i) count += Data().RollForMysteryBox(box, WorldType::First) ? 1 : 0;
    return count;
  };
  EXPECT_EQ(successes("never"), 0);
  EXPECT_EQ(successes("always"), 200);
  // This booster selects the second chance, where the two boxes trade places: 100 for "never" and
  // 0 for "always".
  Record().SetPurchasedMoreMysteryBooster(true);
  EXPECT_EQ(successes("never"), 200);
  EXPECT_EQ(successes("always"), 0);
  // Both boosters are on now and the third chance is used, so the stronger one wins without the
  // weaker being switched off.
  Record().SetPurchasedMoreMysteryBooster75(true);
  EXPECT_EQ(successes("never"), 0);
  EXPECT_EQ(successes("always"), 200);
}

TEST_F(DataProviderMysteryBoxes, ARollSucceedsAboutAsOftenAsItsChance) {
  // The box opens at level 1, so the rolls are made with the 80 experience that level needs.
  SetExp(80);
  int successes = 0;
  for (int i = 0; i < 10'000; ++i) successes += Data().RollForMysteryBox("mystery_box_spawn", WorldType::First);
  // A chance of 30 in 10,000 rolls gives 3000 on average, with a standard deviation of about 46.
  // The tolerance of 250 is more than five of those, so chance alone will hardly fail the test.
  EXPECT_NEAR(successes, 3000, 250);
}

TEST_F(DataProviderMysteryBoxes, TheFirstDrawConsidersEveryContentWhoseConditionIsMet) {
  // residential_1 needs residential_0 (discovered), park_0 needs residential_1 (not yet).
  std::map<std::string, int> drawn;
  for (int i = 0; i < 100; ++i)
    ++drawn[Data().ChooseRandomBuildingFromMysteryBox("mystery_box_spawn", "", WorldType::First)];
  // park_0 has three times the weight, but its condition is not met, so it is left out before the
  // weights are added up and every draw gives residential_1.
  EXPECT_EQ(drawn, (std::map<std::string, int>{{"residential_1", 100}}));

  // This makes park_0 eligible. monument_0 stays out because it needs park_0, hence two different
  // results.
  Discover({"residential_1"});
  drawn.clear();
  for (int i = 0; i < 4000; ++i)
    ++drawn[Data().ChooseRandomBuildingFromMysteryBox("mystery_box_spawn", "", WorldType::First)];
  EXPECT_EQ(drawn.size(), 2u);
  // Three quarters of 4000 draws is 3000; the standard deviation is about 27, so 150 leaves wide
  // room.
  EXPECT_NEAR(drawn["park_0"], 3000, 150);  // weights 1 : 3
}

TEST_F(DataProviderMysteryBoxes, AReRollDrawsOnlyFromTheContentsAfterThePreviousResult) {
  // All three contents are now eligible, so only their order in the table limits the re-roll:
  // residential_1, park_0, monument_0.
  Discover({"residential_1", "park_0"});
  for (int i = 0; i < 50; ++i) {
    const std::string again =
        Data().ChooseRandomBuildingFromMysteryBox("mystery_box_spawn", "park_0", WorldType::First);
    EXPECT_EQ(again, "monument_0");
  }
  // Nothing follows the last content, so there is nothing left to draw. That gives an empty id,
  // not an error, and so does an unknown box.
  EXPECT_EQ(Data().ChooseRandomBuildingFromMysteryBox("mystery_box_spawn", "monument_0", WorldType::First), "");
  EXPECT_EQ(Data().ChooseRandomBuildingFromMysteryBox("no_box", "", WorldType::First), "");
}

TEST_F(DataProviderMysteryBoxes, TheContentsComeFromTheDisplayedWorldsTable) {
  Data().SetActiveWorldSource([] { return WorldType::Second; });
  // The world argument says First, but the displayed world picks the table. Its one entry needs
  // residential_0, which is already discovered.
  EXPECT_EQ(Data().ChooseRandomBuildingFromMysteryBox("mystery_box_spawn", "", WorldType::First),
            "sunset_residential_0");
}

TEST_F(DataProviderMysteryBoxes, ContentsThatAllWeighNothingCannotBeDrawn) {
  WriteDocument("Data/mystery_weight_data", R"({"mysteryWeightData": [
    {"crateId": "mystery_box_spawn", "resultId": "residential_1", "weight": 1},
    {"crateId": "mystery_box_spawn", "resultId": "park_0", "weight": 0}]})");
  StartProvider();
  // Makes park_0 eligible. Without it the re-roll would have no candidates and return an empty id,
  // not reach the weight calculation.
  Discover({"residential_1"});
  try {
    // Only park_0 follows residential_1, and its weight is 0, so the total is 0 and no draw is
    // possible. A first draw would still have had residential_1's weight of 1.
    Data().ChooseRandomBuildingFromMysteryBox("mystery_box_spawn", "residential_1", WorldType::First);
    FAIL() << "no error";
  } catch (const WeightCalculationError& e) {
    EXPECT_STREQ(e.what(), "Something went wrong with the weight calculations");
  }
}

TEST_F(DataProviderMysteryBoxes, TheLastEligibleContentIsTheMaximum) {
  // At the start only residential_1 has its condition met, so it is the maximum although two more
  // contents follow it in the table.
  EXPECT_TRUE(Data().IsChosenMaxBuildingFromMysteryBox("mystery_box_spawn", "residential_1"));
  Discover({"residential_1", "park_0"});
  // monument_0 is eligible now and comes after park_0, so park_0 is no longer the last.
  EXPECT_FALSE(Data().IsChosenMaxBuildingFromMysteryBox("mystery_box_spawn", "park_0"));
  EXPECT_TRUE(Data().IsChosenMaxBuildingFromMysteryBox("mystery_box_spawn", "monument_0"));
  EXPECT_FALSE(Data().IsChosenMaxBuildingFromMysteryBox("no_box", ""));
}

TEST_F(DataProviderMysteryBoxes, TheBoxEntryGivesItsReRollCost) {
  EXPECT_EQ(Data().GetMysteryBoxRespinCost("mystery_box_spawn"), 5);
  // -1 stands for an unknown box, which a real cost of 0 could not.
  EXPECT_EQ(Data().GetMysteryBoxRespinCost("no_box"), -1);
  EXPECT_EQ(Data().GetMysteryBoxDataOfType("mystery_box_shop")->respinCost, 3);
  EXPECT_EQ(Data().GetMysteryBoxDataOfType("no_box"), nullptr);
}

// ---- boosters and flags -------------------------------------------------------------------------

TEST_F(DataProviderFlags, EachBetterCratesQuestionIsAboutExactlyOneTier) {
  using Question = bool (DataProvider::*)() const;
  // Each tier is paired with a pointer to the method that asks about it, so the loop below can try
  // every question against every stored tier.
  const std::pair<BetterCrateType, Question> tiers[] = {
      {BetterCrateType::TierTwo, &DataProvider::HasPurchasedTierTwoBetterCratesIncrease},
      {BetterCrateType::TierThree, &DataProvider::HasPurchasedTierThreeBetterCratesIncrease},
      {BetterCrateType::TierFour, &DataProvider::HasPurchasedTierFourBetterCratesIncrease},
      {BetterCrateType::TierFive, &DataProvider::HasPurchasedTierFiveBetterCratesIncrease},
      {BetterCrateType::TierSix, &DataProvider::HasPurchasedTierSixBetterCratesIncrease},
      {BetterCrateType::TierSeven, &DataProvider::HasPurchasedTierSevenBetterCratesIncrease},
  };
  // Stored 0 is Normal and must answer no to all six questions; 1 to 6 are TierTwo to TierSeven
  // and must each answer yes to one. A higher tier does not include the lower ones.
  for (int stored = 0; stored <= 6; ++stored) {
    Record().SetBetterCrateType(static_cast<BetterCrateType>(stored));
    for (const auto& [tier, question] : tiers) {
      EXPECT_EQ((Data().*question)(), static_cast<int>(tier) == stored) << stored << " " << static_cast<int>(tier);
    }
  }
}

TEST_F(DataProviderFlags, TheStrongerBoostersSwitchOnTheWeakerOnes) {
  EXPECT_FALSE(Data().HasPurchasedDropIncrease());
  Record().SetPurchasedDropIncrease4XBooster(true);
  EXPECT_TRUE(Data().HasPurchasedDropIncrease4X());
  // Only the 4X flag was set. The weaker question must answer yes as well, so callers need not ask
  // about both.
  EXPECT_TRUE(Data().HasPurchasedDropIncrease());
  Record().SetPurchasedMoreMysteryBooster75(true);
  EXPECT_TRUE(Data().HasPurchasedMoreMystery75());
  EXPECT_TRUE(Data().HasPurchasedMoreMystery());
}

TEST_F(DataProviderFlags, TheGiftBoxTimeIsKeptInUniversalTicksWithoutAWrite) {
  OpenSaveGate();
  // Writes the first-run upgrade and clears the dirty flag, so the final check can only be met by
  // setting the time.
  Data().PersistPlayerData();
  const int writesBefore = playerWrites;
  const std::int64_t due = engine->clock.UtcNowTicks() + 2 * platform::kTicksPerHour;
  Data().SetPlayerMysteryBoxTime(due, WorldType::Second);
  EXPECT_EQ(Data().GetPlayerMysteryBoxTime(WorldType::Second), due);
  // The time is kept separately for each world, and 0 is the value where none has been set.
  EXPECT_EQ(Data().GetPlayerMysteryBoxTime(WorldType::First), 0);
  EXPECT_EQ(playerWrites, writesBefore);
  EXPECT_TRUE(Record().IsDirty());
}

TEST_F(DataProviderFlags, SettingsAndTheTownSwitchBonusAreWrittenAtOnce) {
  OpenSaveGate();
  Data().SetTownSwitchBonus(WorldType::Second, true);
  // Read from the stored text without advancing the clock or calling Update, which shows that the
  // write was not delayed.
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][1]["HasTownSwitchBonus"], true);
  Data().SetLocalNotificationsEnabled(false);
  EXPECT_FALSE(Data().GetLocalNotificationsEnabled());
  EXPECT_EQ(StoredPlayerJson()["LocalNotifications"], false);
  Data().SetIsAskForLocalNotification(true);
  EXPECT_TRUE(Data().GetIsAskForLocalNotification());
  EXPECT_EQ(StoredPlayerJson()["IsAskForLocalNotification"], true);
  Data().SetPlayerRewardedVideoFlag();
  // The call takes no argument: it can only raise the flag, not lower it.
  EXPECT_TRUE(Record().HasGiftBefore());
}

// ---- advert pacing ------------------------------------------------------------------------------

TEST_F(DataProviderAdverts, TheCoolDownDependsOnTheLevelAndTheTestGroup) {
  struct Case {
    bool isNewUser;
    const char* group;  // null: not stored
    float early;        // below first-world level 7
    float late;
  };
  // The stored group counts only for new users: "faster" gives 90 and 30 to a new user but the
  // usual 90 and 60 to any other. An absent or unknown group also gets 90 and 60. "fast" is the
  // only group that shortens the early time.
  const Case cases[] = {
      {false, nullptr, 90, 60}, {false, "faster", 90, 60}, {true, nullptr, 90, 60},  {true, "control", 90, 60},
      {true, "slow", 90, 120},  {true, "fast", 60, 60},    {true, "faster", 90, 30}, {true, "other", 90, 60},
  };
  for (const Case& c : cases) {
    service->SetBool("isNewUser", c.isNewUser, false);
    if (c.group != nullptr) {
      service->SetString("ad_cooldown", c.group, false);
    } else {
      // The store keeps values between rows. Without the removal, the third row would still find
      // "faster" from the second and give 30 instead of 60.
      service->Remove("ad_cooldown");
    }
    // 699 is the last total below level 7 and 700 the first on it, so the two checks sit on either
    // side of the change.
    SetExp(699);
    EXPECT_EQ(Data().GetCoolDownTime(), c.early) << c.isNewUser << " " << (c.group ? c.group : "-");
    SetExp(700);
    EXPECT_EQ(Data().GetCoolDownTime(), c.late) << c.isNewUser << " " << (c.group ? c.group : "-");
  }
  EXPECT_TRUE(log.Contains("??????? coolddown ab test : faster"));
}

}  // namespace
