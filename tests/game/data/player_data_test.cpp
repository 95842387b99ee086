/*
 * Exercises a player record and its per-world records: what each change does to the values, to the
 * dirty flag and to the events. Changes in a world record or in a building reach the record
 * through ChangedEvent listeners, so one dirty flag stands for the whole tree. First-world gold,
 * experience and buildings are also kept in older fields of the record, and the tests check that
 * both places agree. A record needs MakeWhole before its worlds can be used, and tests clear the
 * dirty flag before the change they measure. The later tests cover shared and separate building
 * lists, saturation at the numeric limits and refusal of non-finite values.
 */
#include "game/data/player_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/data_paths.h"
#include "game/data/player_data_json.h"
#include "platform/core/log.h"

namespace {

// The limits at which experience and purchase counts must stop, as the saturation tests expect.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// A record as the game holds it after loading: two worlds, nothing pending. (A fresh record is
// repaired into that shape, which logs each repair; those lines are not what these tests check.)
void MakeWholeQuietly(PlayerData& record) {
  // The capture lasts until this function returns, so log lines from the test body are not
  // swallowed by it.
  platform::LogCapture quiet;
  record.MakeWhole();
  // Cleared last, so that a later IsDirty check sees what the test did and not what the repair
  // did.
  record.SetIsDirty(false);
}

class PlayerDataTest : public testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so every TEST_F starts from its own
  // whole, undirtied record.
  PlayerDataTest() { MakeWholeQuietly(record); }

  // Makes a building that no record knows yet. A test must pass it to AddPlayerBuilding before its
  // changes can mark the record dirty.
  static std::shared_ptr<PlayerBuilding> Building(WorldType world, std::string id = "residential_1") {
    auto building = std::make_shared<PlayerBuilding>();
    building->SetWorldType(world);
    building->SetBuildingId(std::move(id));
    return building;
  }

  PlayerData record;
};

// ---- Operations ---------------------------------------------------------------------------------

TEST_F(PlayerDataTest, PrestigeTutorialIsCappedAtThree) {
  // 7 is cut to 3 rather than refused. The cap does not stop the value from going down again, as
  // the step to 2 shows.
  record.SetPrestigeTutorial(7);
  EXPECT_EQ(record.PrestigeTutorial(), 3);
  record.SetPrestigeTutorial(2);
  EXPECT_EQ(record.PrestigeTutorial(), 2);
}

// The old value must be the one before the last real change. A repeated or nearly equal value must
// not shift it, or the old bonus would become equal to the current one.
TEST_F(PlayerDataTest, PrestigeBonusKeepsTheOldValueOnlyOnARealChange) {
  PlayerNewWorldData& world = record.WorldData(WorldType::First);
  int notifications = 0;
  world.ChangedEvent.Add([&](std::string_view member) {
    EXPECT_EQ(member, "PrestigeBonus");
    ++notifications;
  });
  world.SetPrestigeBonus(1.1);
  EXPECT_DOUBLE_EQ(world.PrestigeBonus(), 1.1);
  EXPECT_DOUBLE_EQ(world.OldPrestigeBonus(), 1.0);
  world.SetPrestigeBonus(1.1);
  // If this step counted as a change, the old bonus would become 1.1 and a second notification
  // would arrive before the step to 1.21.
  world.SetPrestigeBonus(1.1 + 1e-10);  // within Tolerance: no change
  EXPECT_DOUBLE_EQ(world.OldPrestigeBonus(), 1.0);
  EXPECT_EQ(notifications, 1);
  world.SetPrestigeBonus(1.21);
  EXPECT_DOUBLE_EQ(world.OldPrestigeBonus(), 1.1);
  EXPECT_EQ(notifications, 2);
}

TEST_F(PlayerDataTest, FirstWorldGoldMovesTheLegacyMirrorAndRaisesTheEvent) {
  std::vector<std::pair<WorldType, double>> events;
  // The list records order as well as content, so a missing, doubled or swapped event fails the
  // single comparison at the end.
  record.CurrencyChangedEvent.Add([&](WorldType w, double balance) { events.emplace_back(w, balance); });
  record.IncreasePlayerCurrency(5, WorldType::First);
  EXPECT_DOUBLE_EQ(record.GetPlayerCurrency(WorldType::First), 5);
  EXPECT_DOUBLE_EQ(record.PlayerSoftCurrency(), 5);
  // Both balances start at 0, so adding -2 leaves -2: a balance may go below zero. The legacy
  // amount stays at 5 because it follows the first world alone.
  record.IncreasePlayerCurrency(-2, WorldType::Second);
  EXPECT_DOUBLE_EQ(record.GetPlayerCurrency(WorldType::Second), -2);
  EXPECT_DOUBLE_EQ(record.PlayerSoftCurrency(), 5);
  EXPECT_EQ(events, (std::vector<std::pair<WorldType, double>>{{WorldType::First, 5}, {WorldType::Second, -2}}));
}

// Setting a balance is silent, while IncreasePlayerCurrency raises the event. Code that listens to
// CurrencyChangedEvent therefore does not hear of amounts put in place by SetPlayerCurrency,
// although the legacy mirror still follows the first world.
TEST_F(PlayerDataTest, SettingGoldRaisesNoEvent) {
  int events = 0;
  record.CurrencyChangedEvent.Add([&](WorldType, double) { ++events; });
  record.SetPlayerCurrency(42, WorldType::First);
  record.SetPlayerCurrency(7, WorldType::Second);
  EXPECT_EQ(events, 0);
  EXPECT_DOUBLE_EQ(record.PlayerSoftCurrency(), 42);
  EXPECT_DOUBLE_EQ(record.GetPlayerCurrency(WorldType::Second), 7);
}

TEST_F(PlayerDataTest, ExperienceOfTheFirstWorldMovesTheLegacyMirror) {
  record.IncreaseExperience(30, WorldType::First, /*isForced=*/true);
  record.IncreaseExperience(12, WorldType::Second);
  EXPECT_EQ(record.GetExperience(WorldType::First), 30);
  EXPECT_EQ(record.Experience(), 30);
  EXPECT_EQ(record.GetExperience(WorldType::Second), 12);
  // The second world drops from 12 to 5 while the mirror keeps 30. The same call for the first
  // world then moves the mirror to 5, so setting and increasing follow the same rule.
  record.SetExperience(5, WorldType::Second);
  EXPECT_EQ(record.Experience(), 30);
  record.SetExperience(5, WorldType::First);
  EXPECT_EQ(record.Experience(), 5);
}

// Builds up the conditions one at a time: a first-world building at top level does not count, nor
// does a second-world crate at top level, nor an ordinary second-world building below it. Asking
// about the first world gives false even when the second world has a match.
TEST_F(PlayerDataTest, HasMaxLevelBuildingLooksOnlyAtSecondWorldBuildings) {
  auto firstTop = Building(WorldType::First);
  firstTop->SetIsMaxLevel(true);
  record.AddPlayerBuilding(firstTop);
  EXPECT_FALSE(record.HasMaxLevelBuilding(WorldType::First));
  EXPECT_FALSE(record.HasMaxLevelBuilding(WorldType::Second));

  auto crate = Building(WorldType::Second, "");
  crate->SetIsCrate(true);
  crate->SetIsMaxLevel(true);
  record.AddPlayerBuilding(crate);
  EXPECT_FALSE(record.HasMaxLevelBuilding(WorldType::Second));

  auto secondTop = Building(WorldType::Second, "egg_9");
  record.AddPlayerBuilding(secondTop);
  EXPECT_FALSE(record.HasMaxLevelBuilding(WorldType::Second));
  // The flag is set after the building was added, so the answer has to come from the building's
  // present state and not from a result kept at the time of adding.
  secondTop->SetIsMaxLevel(true);
  EXPECT_TRUE(record.HasMaxLevelBuilding(WorldType::Second));
  EXPECT_FALSE(record.HasMaxLevelBuilding(WorldType::First));
}

TEST_F(PlayerDataTest, StrongerBoostersSwitchThePlainOnesOn) {
  record.SetPurchasedDropIncrease4XBooster(true);
  EXPECT_TRUE(record.PurchasedDropIncreaseBooster());
  record.SetPurchasedMoreMysteryBooster75(true);
  EXPECT_TRUE(record.PurchasedMoreMysteryBooster());
  // Switching the stronger booster off does not undo the plain one. The link works in one
  // direction, from true to true.
  record.SetPurchasedDropIncrease4XBooster(false);
  EXPECT_TRUE(record.PurchasedDropIncreaseBooster());
}

TEST_F(PlayerDataTest, ExtraDoubleGoldTimesAreKeptPerWorldAndMarkDirty) {
  EXPECT_EQ(record.GetExtraDoubleGoldTime(WorldType::First), 0);
  // The value is above 2^53, where a double can no longer hold every whole number. The final 1
  // survives only if the time stays a 64-bit integer all the way.
  record.SetExtraDoubleGoldTime(WorldType::Second, 638000000000000001);
  EXPECT_TRUE(record.IsDirty());
  EXPECT_EQ(record.GetExtraDoubleGoldTime(WorldType::Second), 638000000000000001);
  EXPECT_EQ(record.GetExtraDoubleGoldTime(WorldType::First), 0);
  // The times have one more slot than there are world records in a whole record. Index 2 is
  // accepted, and index 3 must throw instead of writing past the end.
  record.SetExtraDoubleGoldTime(static_cast<WorldType>(2), 9);  // the third slot exists
  EXPECT_THROW(record.SetExtraDoubleGoldTime(static_cast<WorldType>(3), 9), std::out_of_range);
}

TEST(PlayerData, WorldWithoutARecordIsACallerError) {
  // Reading and increasing both throw std::out_of_range here, so a caller has to make the record
  // whole first and cannot count on a world being created on demand.
  PlayerData bare;  // not made whole: no world records
  EXPECT_THROW(bare.GetPlayerCurrency(WorldType::First), std::out_of_range);
  EXPECT_THROW(bare.IncreaseExperience(1, WorldType::Second), std::out_of_range);
}

TEST_F(PlayerDataTest, DiscoveryListKeepsOrderWithoutDuplicates) {
  EXPECT_TRUE(record.AddUnlockedBuildingId("residential_1"));
  EXPECT_TRUE(record.AddUnlockedBuildingId("park_0"));
  EXPECT_TRUE(record.IsDirty());
  // Without this reset the flag left by the first two additions would hide whether the duplicate
  // marks the record. The duplicate returns false, keeps its first position and leaves the record
  // undirtied.
  record.SetIsDirty(false);
  EXPECT_FALSE(record.AddUnlockedBuildingId("residential_1"));
  EXPECT_FALSE(record.IsDirty());
  EXPECT_EQ(record.UnlockedBuildingIds(), (std::vector<std::string>{"residential_1", "park_0"}));
}

// ---- Change tracking ----------------------------------------------------------------------------

struct SetterCase {
  // Printed when the case fails, since the function in the next field has no readable name.
  const char* member;
  std::function<void(PlayerData&)> change;
  bool marksDirty;
};

TEST_F(PlayerDataTest, EverySetterMarksDirtyOnlyOnARealChange) {
  // Each case runs against a new whole record, so a row expecting true must use a value that
  // differs from the default. The last rows expect false: a party end time does not mark the
  // record at all, and the others repeat the default or stay too close to it. For the third-world
  // currency, 1e-6 counts as a change from 0 and 5e-8 does not.
  const SetterCase cases[] = {
      {"audioEnabled", [](PlayerData& r) { r.SetAudioEnabled(false); }, true},
      {"IsLastWinterData", [](PlayerData& r) { r.SetIsLastWinterData(true); }, true},
      {"PlayerHardCurrency", [](PlayerData& r) { r.SetPlayerHardCurrency(12.5); }, true},
      {"MysteryBoxTime", [](PlayerData& r) { r.SetMysteryBoxTime(1); }, true},
      {"PrestigeTutorial", [](PlayerData& r) { r.SetPrestigeTutorial(1); }, true},
      {"PurchasedDropIncreaseBooster", [](PlayerData& r) { r.SetPurchasedDropIncreaseBooster(true); }, true},
      {"PurchasedDropIncrease4XBooster", [](PlayerData& r) { r.SetPurchasedDropIncrease4XBooster(true); }, true},
      {"PurchasedMoreMysteryBooster", [](PlayerData& r) { r.SetPurchasedMoreMysteryBooster(true); }, true},
      {"PurchasedMoreMysteryBooster75", [](PlayerData& r) { r.SetPurchasedMoreMysteryBooster75(true); }, true},
      {"BetterCrateType", [](PlayerData& r) { r.SetBetterCrateType(BetterCrateType::TierFour); }, true},
      {"PurchasedBetterCratesBooster", [](PlayerData& r) { r.SetPurchasedBetterCratesBooster(true); }, true},
      {"RewardedVideoTime", [](PlayerData& r) { r.SetRewardedVideoTime(5); }, true},
      {"HasGiftBefore", [](PlayerData& r) { r.SetHasGiftBefore(true); }, true},
      {"MusicEnabled", [](PlayerData& r) { r.SetMusicEnabled(false); }, true},
      {"LocalNotifications", [](PlayerData& r) { r.SetLocalNotifications(false); }, true},
      {"IsAskForLocalNotification", [](PlayerData& r) { r.SetIsAskForLocalNotification(true); }, true},
      {"RewardedState", [](PlayerData& r) { r.SetRewardedState(2); }, true},
      {"TotalThirdWorldCurrency", [](PlayerData& r) { r.SetTotalThirdWorldCurrency(1e-6); }, true},
      {"PlayerSoftCurrency", [](PlayerData& r) { r.SetPlayerCurrency(3, WorldType::First); }, true},
      {"Experience", [](PlayerData& r) { r.SetExperience(3, WorldType::First); }, true},
      {"PurchaseCount", [](PlayerData& r) { r.AddBuildingPurchaseCount("park_0", 1); }, true},
      {"PartyEndTime", [](PlayerData& r) { r.SetPartyEndTime(99); }, false},
      {"same audioEnabled", [](PlayerData& r) { r.SetAudioEnabled(true); }, false},
      {"same PlayerHardCurrency within Tolerance", [](PlayerData& r) { r.SetPlayerHardCurrency(1e-10); }, false},
      {"TotalThirdWorldCurrency below 1e-7", [](PlayerData& r) { r.SetTotalThirdWorldCurrency(5e-8); }, false},
      {"same PrestigeTutorial", [](PlayerData& r) { r.SetPrestigeTutorial(0); }, false},
  };
  for (const auto& c : cases) {
    // A record shared by the cases would stay dirty after the first change, and every later row
    // expecting true would pass without its setter doing anything.
    PlayerData fresh;
    MakeWholeQuietly(fresh);
    c.change(fresh);
    EXPECT_EQ(fresh.IsDirty(), c.marksDirty) << c.member;
  }
}

TEST_F(PlayerDataTest, WorldRecordChangesMarkTheRecordDirty) {
  // These setters belong to the world record, which has no dirty flag checked here. The player
  // record learns of the change through its listener, so a setter that forgets to raise
  // ChangedEvent fails in this loop.
  const std::function<void(PlayerNewWorldData&)> changes[] = {
      [](PlayerNewWorldData& w) { w.SetCurrency(1); },
      [](PlayerNewWorldData& w) { w.SetExp(1); },
      [](PlayerNewWorldData& w) { w.SetHasRated(true); },
      [](PlayerNewWorldData& w) { w.SetHasTownSwitchBonus(true); },
      [](PlayerNewWorldData& w) { w.SetMysteryBoxTime(1); },
      [](PlayerNewWorldData& w) { w.SetPrestigeBonus(1.05); },
      [](PlayerNewWorldData& w) { w.SetPrestigeState(1); },
      [](PlayerNewWorldData& w) { w.SetProgressionPath("Data/player_progression_data"); },
      [](PlayerNewWorldData& w) { w.SetRewardedState(1); },
      [](PlayerNewWorldData& w) { w.SetRewardedVideoTime(1); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    PlayerData fresh;
    MakeWholeQuietly(fresh);
    changes[i](fresh.WorldData(WorldType::Second));
    EXPECT_TRUE(fresh.IsDirty()) << "change " << i;
  }
}

TEST_F(PlayerDataTest, OldPrestigeBonusAndTheBuildingListRaiseNoNotification) {
  PlayerNewWorldData& world = record.WorldData(WorldType::First);
  int notifications = 0;
  world.ChangedEvent.Add([&](std::string_view) { ++notifications; });
  // Neither setter notifies, so the record stays undirtied. Code that changes these two directly
  // and needs them saved cannot rely on the listener to mark the record.
  world.SetOldPrestigeBonus(2.0);
  world.SetBuildings(std::make_shared<PlayerBuildingList>());
  EXPECT_EQ(notifications, 0);
  EXPECT_FALSE(record.IsDirty());
}

TEST_F(PlayerDataTest, BuildingChangesMarkDirtyUntilTheCityIsCleared) {
  auto building = Building(WorldType::Second);
  record.AddPlayerBuilding(building);
  EXPECT_TRUE(record.IsDirty());
  record.SetIsDirty(false);
  // Adding the building already marked the record, so the flag was cleared first. What sets it
  // again here is the building's own notification.
  building->SetGridPosition({2, 3});
  EXPECT_TRUE(record.IsDirty());

  // The test still holds the building, so it lives on after leaving the city. Clearing has to
  // detach the record's listener as well as empty the lists, or the move to {4, 4} would mark the
  // record dirty.
  record.ClearBuildings();
  record.SetIsDirty(false);
  building->SetGridPosition({4, 4});
  EXPECT_FALSE(record.IsDirty());
  EXPECT_TRUE(record.WorldData(WorldType::Second).Buildings()->empty());
}

TEST_F(PlayerDataTest, BuildingValueWithinToleranceRaisesNothing) {
  auto building = Building(WorldType::First);
  record.AddPlayerBuilding(building);
  record.SetIsDirty(false);
  // A new building already has 0 seconds here, so this is no change. The step to 1.5 is one, which
  // shows that the listener was attached throughout.
  building->SetCurrGenSpawnTimeRemaining(0.0f);
  EXPECT_FALSE(record.IsDirty());
  building->SetCurrGenSpawnTimeRemaining(1.5f);
  EXPECT_TRUE(record.IsDirty());
}

TEST_F(PlayerDataTest, ListeningTwiceStillMarksOnceAndAddsNoSecondListener) {
  auto building = Building(WorldType::First);
  record.AddPlayerBuilding(building);
  // AddPlayerBuilding has already attached a listener, so these calls are the second and third
  // attempts for the building. The count must stay at 1, which makes ListenToRecords usable again
  // after any change to the lists.
  record.ListenToRecords();
  record.ListenToRecords();
  EXPECT_EQ(building->ChangedEvent.Count(), 1u);
  EXPECT_EQ(record.WorldData(WorldType::First).ChangedEvent.Count(), 1u);
}

TEST(PlayerData, BuildingThatOutlivesItsRecordNoLongerReachesIt) {
  auto building = std::make_shared<PlayerBuilding>();
  {
    PlayerData record;
    MakeWholeQuietly(record);
    record.AddPlayerBuilding(building);
  }
  // The record's destructor must have removed its listener from the building. A callback left
  // behind would run with a reference to an object that no longer exists.
  building->SetLevel(3);  // must not touch the destroyed record
  EXPECT_EQ(building->Level(), 3);
}

TEST(PlayerData, CopiedBuildingIsNotListenedTo) {
  PlayerData record;
  MakeWholeQuietly(record);
  auto building = std::make_shared<PlayerBuilding>();
  record.AddPlayerBuilding(building);
  // Copied after the original was added, when the original's event already has a listener. The
  // copy takes the values but not the listener, so changing it leaves the record alone.
  PlayerBuilding copy = *building;
  record.SetIsDirty(false);
  copy.SetLevel(2);
  EXPECT_FALSE(record.IsDirty());
}

// ---- Filing buildings (shared legacy list) ------------------------------------------------------

TEST(PlayerData, UpgradedOldRecordFilesAFirstWorldBuildingOnce) {
  // A record from before worlds existed: the first world takes over the legacy list itself.
  platform::LogCapture quiet;
  // The text has a legacy list but no world entries, so decoding has to create the worlds.
  auto record = DecodePlayerDataText(R"({"playerBuildings": [], "NewWorldData": []})");
  const auto& world = record->WorldData(WorldType::First);
  // Compares the pointers, not the contents: both names must lead to one list. Adding a
  // first-world building must then insert it once, because a second insert through the other name
  // would give a size of 2.
  ASSERT_EQ(record->PlayerBuildings(), world.Buildings());

  auto building = std::make_shared<PlayerBuilding>();
  building->SetBuildingId("residential_1");
  record->AddPlayerBuilding(building);
  EXPECT_EQ(world.Buildings()->size(), 1u);
  EXPECT_EQ(record->PlayerBuildings()->size(), 1u);

  // The shared list is still written in both places of the saved text, with one building in each.
  const nlohmann::json saved = EncodePlayerData(*record, 0);
  EXPECT_EQ(saved["playerBuildings"].size(), 1u);
  EXPECT_EQ(saved["NewWorldData"][0]["Buildings"].size(), 1u);
}

TEST(PlayerData, SeparateListsEachReceiveTheFirstWorldBuilding) {
  platform::LogCapture quiet;
  // Here the first world brings its own building list, so decoding keeps it apart from the legacy
  // list although both are empty.
  auto record = DecodePlayerDataText(R"({"playerBuildings": [],
      "NewWorldData": [{"Buildings": [], "ProgressionPath": "Data/player_progression_data"},
                       {"Buildings": [], "ProgressionPath": "Data/second_player_progression_data"}]})");
  ASSERT_NE(record->PlayerBuildings(), record->WorldData(WorldType::First).Buildings());
  // No world is set on this building, and it is filed under the first one, which is therefore the
  // default.
  auto first = std::make_shared<PlayerBuilding>();
  auto second = std::make_shared<PlayerBuilding>();
  second->SetWorldType(WorldType::Second);
  record->AddPlayerBuilding(first);
  record->AddPlayerBuilding(second);
  // The lists hold shared pointers, so these comparisons demand the very same objects, not equal
  // copies. The first building is in the legacy list and the first world's list, the second one in
  // its own world's list alone.
  EXPECT_EQ(*record->PlayerBuildings(), (PlayerBuildingList{first}));
  EXPECT_EQ(*record->WorldData(WorldType::First).Buildings(), (PlayerBuildingList{first}));
  EXPECT_EQ(*record->WorldData(WorldType::Second).Buildings(), (PlayerBuildingList{second}));
}

// ---- Guards against overflow and non-finite values ----------------------------------------------

TEST_F(PlayerDataTest, ExperienceSaturatesInsteadOfOverflowing) {
  platform::LogCapture log;
  record.IncreaseExperience(Int32Max, WorldType::First);
  // The true sum is 4294967294, which does not fit in 32 bits. It stops at 2147483647 in the world
  // and in the mirror, and the log says so.
  record.IncreaseExperience(Int32Max, WorldType::First);
  EXPECT_EQ(record.GetExperience(WorldType::First), Int32Max);
  EXPECT_EQ(record.Experience(), Int32Max);
  EXPECT_TRUE(log.Contains("experience stopped at 2147483647"));

  // The amount is 64 bits wide and must be limited after the addition, not cut to 32 bits before
  // it: cut down, this value would become 0 and nothing would change.
  record.IncreaseExperience(std::numeric_limits<std::int64_t>::min(), WorldType::Second);
  EXPECT_EQ(record.GetExperience(WorldType::Second), Int32Min);
  // Starts from -2147483648, so the sum is 9223372034707292159. That still fits in 64 bits and is
  // then limited to 2147483647.
  record.IncreaseExperience(std::numeric_limits<std::int64_t>::max(), WorldType::Second);
  EXPECT_EQ(record.GetExperience(WorldType::Second), Int32Max);
}

TEST_F(PlayerDataTest, PurchaseCountSaturatesInsteadOfOverflowing) {
  platform::LogCapture log;
  record.AddBuildingPurchaseCount("residential_1", Int32Max - 1);
  // 2147483646 + 5 would be 2147483651, so the count stops 4 short of the sum. An id that was
  // never counted reads as 0.
  record.AddBuildingPurchaseCount("residential_1", 5);
  EXPECT_EQ(record.GetBuildingPurchaseCount("residential_1"), Int32Max);
  EXPECT_TRUE(log.Contains("purchase count of \"residential_1\" stopped at 2147483647"));
  EXPECT_EQ(record.GetBuildingPurchaseCount("park_0"), 0);
}

TEST_F(PlayerDataTest, NonFiniteGoldIsRefusedAndRaisesNoEvent) {
  platform::LogCapture log;
  int events = 0;
  record.CurrencyChangedEvent.Add([&](WorldType, double) { ++events; });
  // A finite balance set beforehand shows that a refused value leaves the old one in place instead
  // of resetting it to 0.
  record.SetPlayerCurrency(10, WorldType::First);
  const double values[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  // Each value goes through every gold and bonus setter in turn. NaN needs its own check because
  // comparisons with it are false, so a plain range or tolerance test may not catch it.
  for (double v : values) {
    record.IncreasePlayerCurrency(v, WorldType::First);
    record.SetPlayerCurrency(v, WorldType::First);
    record.SetPlayerHardCurrency(v);
    record.SetTotalThirdWorldCurrency(v);
    record.WorldData(WorldType::Second).SetCurrency(v);
    record.WorldData(WorldType::Second).SetPrestigeBonus(v);
    record.WorldData(WorldType::Second).SetOldPrestigeBonus(v);
  }
  EXPECT_EQ(events, 0);
  EXPECT_DOUBLE_EQ(record.GetPlayerCurrency(WorldType::First), 10);
  EXPECT_DOUBLE_EQ(record.PlayerSoftCurrency(), 10);
  EXPECT_DOUBLE_EQ(record.PlayerHardCurrency(), 0);
  EXPECT_DOUBLE_EQ(record.WorldData(WorldType::Second).PrestigeBonus(), 1);
  EXPECT_DOUBLE_EQ(record.WorldData(WorldType::Second).OldPrestigeBonus(), 1);
  EXPECT_TRUE(log.Contains("refused a non-finite"));
}

TEST_F(PlayerDataTest, GoldThatWouldOverflowStopsAtTheLargestAmountAndStaysWritable) {
  platform::LogCapture log;
  constexpr double Max = std::numeric_limits<double>::max();
  record.SetPlayerCurrency(Max, WorldType::First);
  // Both operands are finite but their sum is infinity, so checking the added amount alone is not
  // enough. The result is held at the largest double, and the second world shows the same at the
  // negative end.
  record.IncreasePlayerCurrency(Max, WorldType::First);
  EXPECT_EQ(record.GetPlayerCurrency(WorldType::First), Max);
  EXPECT_EQ(record.PlayerSoftCurrency(), Max);
  record.SetPlayerCurrency(-Max, WorldType::Second);
  record.IncreasePlayerCurrency(-Max, WorldType::Second);
  EXPECT_EQ(record.GetPlayerCurrency(WorldType::Second), -Max);
  EXPECT_TRUE(log.Contains("gold reached the largest amount"));

  // JSON has no way to write infinity. Stopping at a finite amount keeps the balance writable, and
  // it must come back from the text exactly.
  const std::string text = EncodePlayerDataText(record, 0);
  auto back = DecodePlayerDataText(text);
  EXPECT_EQ(back->GetPlayerCurrency(WorldType::First), Max);
}

TEST_F(PlayerDataTest, NonFiniteProductionTimeIsRefused) {
  platform::LogCapture log;
  auto building = Building(WorldType::First);
  building->SetCurrGenSpawnTimeRemaining(2.0f);
  building->SetCurrGenSpawnTimeRemaining(std::numeric_limits<float>::infinity());
  building->SetCurrGenSpawnTimeRemaining(std::nanf(""));
  EXPECT_EQ(building->CurrGenSpawnTimeRemaining(), 2.0f);
  // Each refusal writes its own log line, so infinity and NaN give two, while the accepted 2.0
  // gives none.
  EXPECT_EQ(log.Count("refused a non-finite CurrGenSpawnTimeRemaining"), 2u);
}

}  // namespace
