/*
 * Exercises crate spawning in two stages: first the pure functions that give the drop interval,
 * the crate id and the cargo, then the controllers of both worlds on small fixture worlds. In the
 * second stage a test calls StartSpawners, then either requests a spawn directly or ticks frames
 * until the timer makes one, and reads the outcome from the grid, the HUD flags, the sound log or
 * the stored crate count. The timer tests turn on SetTapUICrate before they expect a crate,
 * because the counter stands still until then. Each controller keeps its own counter, while Pause
 * is one static switch for both.
 */
#include "game/gameplay/crate_spawn_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/rules/weighted_pick.h"
#include "game/gameplay/i_faster_crates_booster.h"
#include "game/ui/game_data_keys.h"
#include "crate_fixture.h"

namespace {

using crate_testing::CrateFixture;

// ---- pure rules

TEST(CrateSpawnInterval, EachBoosterHalvesAndFasterCratesHalvesOnceMore) {
  struct Case {
    bool drop, drop4x, faster;
    float expected;
  };
  // Each flag that is set halves the base of 10 on its own: two flags give 10 / 4 = 2.5 and all
  // three give 10 / 8 = 1.25.
  const Case cases[] = {{false, false, false, 10.0f}, {true, false, false, 5.0f}, {false, true, false, 5.0f},
                        {true, true, false, 2.5f},    {true, true, true, 1.25f},  {false, false, true, 5.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CrateSpawnInterval(10.0f, c.drop, c.drop4x, c.faster), c.expected)
        << c.drop << c.drop4x << c.faster;
  }
}

TEST(ChooseCrateId, FirstMatchingRowOfThePriorityTableWins) {
  struct Case {
    bool roll, more, more75;
    BetterCrateType tier;
    const char* expected;
  };
  // The roll picks the family. When it is won, more75 counts only together with more: the third
  // row has more75 alone and still gets the plain mystery box, and the tier plays no part. When it
  // is lost, both more flags are ignored and the tier picks the suffix, with none for Normal.
  const Case cases[] = {
      {true, true, true, BetterCrateType::TierThree, "mystery_box_spawn75"},
      {true, true, false, BetterCrateType::TierThree, "mystery_box_spawn2"},
      {true, false, true, BetterCrateType::Normal, "mystery_box_spawn"},
      {true, false, false, BetterCrateType::TierFive, "mystery_box_spawn"},
      {false, true, true, BetterCrateType::TierTwo, "crate_normal_residential2"},
      {false, false, false, BetterCrateType::TierSeven, "crate_normal_residential7"},
      {false, true, true, BetterCrateType::Normal, "crate_normal_residential"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseCrateId(c.roll, c.more, c.more75, c.tier), c.expected) << c.expected;
  }
}

TEST(PickCargo, DrawFallsOnTheEntryWhoseRunningWeightFirstExceedsIt) {
  const std::vector<Cargo> table{{1.0f, BuildingType::Residential, 0},
                                 {0.0f, BuildingType::Park, 4},
                                 {3.0f, BuildingType::Commercial, 2}};
  struct Case {
    double fraction;
    BuildingType type;
    int level;
  };
  // The weights 1, 0 and 3 add up to 4, so the fraction is scaled to that total. 0.2499 gives
  // 0.9996, still under the first running weight of 1; 0.25 gives exactly 1, which a running
  // weight of 1 does not exceed, so the draw moves on. Park leaves the running weight at 1 and can
  // never win.
  const Case cases[] = {{0.0, BuildingType::Residential, 0},
                        {0.2499, BuildingType::Residential, 0},
                        {0.25, BuildingType::Commercial, 2},  // the empty Park entry is skipped
                        {0.9999, BuildingType::Commercial, 2}};
  for (const Case& c : cases) {
    const Cargo picked = PickCargo(table, c.fraction, BetterCrateType::Normal);
    EXPECT_EQ(picked.type, c.type) << c.fraction;
    EXPECT_EQ(picked.level, c.level) << c.fraction;
  }
}

TEST(PickCargo, BetterCratesTierGivesTheFirstEntrysTypeAtTheTierLevelWhateverTheWeights) {
  const std::vector<Cargo> table{{0.001f, BuildingType::Service, 0}, {1000.0f, BuildingType::Commercial, 3}};
  // By weight, a fraction of 0.99 would fall on Commercial, but a tier other than Normal bypasses
  // the draw. The level is one below the tier's number, so TierTwo gives 1 and TierSeven gives 6,
  // whatever level the entry itself has.
  const Cargo two = PickCargo(table, 0.99, BetterCrateType::TierTwo);
  EXPECT_EQ(two.type, BuildingType::Service);
  EXPECT_EQ(two.level, 1);
  const Cargo seven = PickCargo(table, 0.99, BetterCrateType::TierSeven);
  EXPECT_EQ(seven.type, BuildingType::Service);
  EXPECT_EQ(seven.level, 6);
}

TEST(PickCargo, TableThatCannotBeDrawnFromRaisesTheWeightError) {
  // One table is empty, the other has a total weight of zero. Both are drawn from with TierTwo, so
  // the weight check has to hold even where the tier makes the draw needless.
  const std::vector<std::vector<Cargo>> broken{{}, {{0.0f, BuildingType::Residential, 0}}};
  for (const auto& table : broken) {
    try {
      PickCargo(table, 0.5, BetterCrateType::TierTwo);
      // FAIL returns from the test at once, so the second table is not tried after a miss on the
      // first.
      FAIL() << "no error for a table of " << table.size();
    } catch (const WeightCalculationError& e) {
      EXPECT_STREQ(e.what(), "Something went wrong with the weight calculations");
    }
  }
}

// ---- the controller on the small worlds

class CrateSpawnControllerTest : public CrateFixture {};

TEST_F(CrateSpawnControllerTest, CratesLandOnlyOnFreeUnlockedCellsUntilNoneIsLeft) {
  StartSpawners();
  PlaceBuilding("residential_0", 1, 0);
  const BuildingVO house = Building("residential_0");
  std::set<std::pair<int, int>> landed;
  // The second argument lifts the crate limit, so only the lack of a free cell ends this loop. The
  // house takes one of the unlocked cells, which leaves three. The assertion keeps a controller
  // that never refuses from looping forever.
  while (Spawner().SpawnCrate(house, true, "crate_normal_residential", false)) {
    ASSERT_LT(Crates(), 10) << "spawned beyond the free cells";
  }
  // A set makes the comparison independent of the order in which the cells were drawn.
  for (GameEntity* e : First().GetAllCrateEntities()) landed.insert({e->grid().gridPosition.x, e->grid().gridPosition.y});
  EXPECT_EQ(landed, (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 1}}));
  EXPECT_EQ(Crates(), 3);
  // (-1, -1) stands for no free cell, so a caller has to check for it before using the result as a
  // grid position.
  EXPECT_EQ(Spawner().GetFreeSpawnPoint({1, 1}), DovraIntVector2(-1, -1));
  EXPECT_FALSE(Spawner().HasFreeSpawnPoint({1, 1}));
  EXPECT_TRUE(HudFlag(std::string(GameDataKeys::UI_INGAME_NOTIFICATION_GREENLAND_FULL)));
}

TEST_F(CrateSpawnControllerTest, TimedAndRequestedSpawnsStopAtMaxCratesButTheShopMayExceedIt) {
  // With seven cells open there is room left after the fifth crate and after the sixth, so a
  // refusal below can come only from the limit.
  UnlockSevenCells();
  StartSpawners();
  const BuildingVO house = Building("residential_0");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Spawner().SpawnWeightedCrate()) << i;
  EXPECT_FALSE(Spawner().SpawnWeightedCrate());
  EXPECT_FALSE(Spawner().SpawnCrate(house, false, "crate_normal_residential", false));
  EXPECT_FALSE(Spawner().CanSpawnBuilding(house, false));
  EXPECT_EQ(Crates(), 5);
  EXPECT_EQ(provider->GetSingleData<int>("crate_count", -1), 5);

  EXPECT_TRUE(Spawner().CanSpawnBuilding(house, true));
  EXPECT_TRUE(Spawner().SpawnCrate(house, true, "crate_normal_residential", true));
  EXPECT_EQ(Crates(), 6);
  EXPECT_EQ(provider->GetSingleData<int>("crate_count", -1), 5) << "a spawn beyond the limit is not counted";
}

TEST_F(CrateSpawnControllerTest, AskingWhetherACellIsFreeDrawsNothingSoCratesLandWhereverTheFrameRate) {
  StartSpawners();
  SetTapUICrate(true);
  // The generator is copied by value and keeps its state from before the questions. The engine and
  // a copy of this state must then yield the same next number; a single draw in between would
  // shift the engine's sequence.
  const platform::Random untouched = engine->random;
  EXPECT_TRUE(Spawner().HasFreeSpawnPoint({1, 1}));
  TickFor(20, 0.25);  // the timer's frames ask every frame, short of the 10 s interval
  ASSERT_EQ(Crates(), 0);
  platform::Random expected = untouched;
  EXPECT_EQ(engine->random.NextUInt32(), expected.NextUInt32()) << "the seeded sequence did not move";
}

TEST_F(CrateSpawnControllerTest, SpawnOntoACellWhereAnEntityStandsOrOutsideTheGridCreatesNothing) {
  StartSpawners();
  PlaceBuilding("residential_0", 0, 0);
  // Comparing the entity count as well as the return value catches a refused spawn that leaves an
  // entity behind without a cell.
  const std::size_t before = worldManager->Count();
  EXPECT_FALSE(Spawner().SpawnTutorialCrateAt({0, 0}));
  EXPECT_FALSE(Spawner().SpawnTutorialCrateAt({6, 0}));
  EXPECT_FALSE(Spawner().SpawnTutorialCrateAt({-1, 2}));
  EXPECT_EQ(worldManager->Count(), before);
  EXPECT_EQ(Grid().GetEntity(0, 0)->hasBuilding(), true);

  EXPECT_TRUE(Spawner().SpawnTutorialCrateAt({1, 0}));
  EXPECT_FALSE(Spawner().SpawnTutorialCrateAt({1, 0})) << "a second crate onto the same cell";
  EXPECT_EQ(Crates(), 1);
}

TEST_F(CrateSpawnControllerTest, DroppedCrateFallsFromAboveAndBouncesOntoItsCellInOneSecond) {
  StartSpawners();
  // The last argument ends up as wasPurchased on the crate.
  ASSERT_TRUE(Spawner().SpawnCrateAt({2, 0}, Building("residential_0"), false, "crate_normal_residential", true));
  GameEntity& crate = *Grid().GetEntity(2, 0);
  ASSERT_TRUE(crate.hasCrate());
  EXPECT_TRUE(crate.crate().wasPurchased);
  EXPECT_EQ(crate.crate().buildingData.id, "residential_0");
  const platform::Vector3 cell = Grid().GetCellPosition(2, 0);
  EXPECT_TRUE(Grid().IsCellTempLocked(2, 0)) << "the cell is held while the crate falls";
  Step(0.5);
  EXPECT_GT(crate.view().view->Position().y, cell.y);
  // 0.5 s and 0.6 s together pass the one-second fall, so the crate is at rest and its cell has
  // been released.
  StepFor(0.6);
  EXPECT_FALSE(Grid().IsCellTempLocked(2, 0));
  EXPECT_FLOAT_EQ(crate.view().view->Position().y, cell.y);
  EXPECT_FLOAT_EQ(crate.view().view->Position().x, cell.x);
}

TEST_F(CrateSpawnControllerTest, SecondWorldDropsItsOwnPlainCrate) {
  StartSpawners();
  // Of the two ids tried, only the plain residential one is exchanged in the second world.
  // SpawnCrateAt applies the same mapping, which is why the crate below is requested under the
  // plain id and found under the other.
  EXPECT_EQ(Spawner(WorldType::Second).ArrangeCrateId("crate_normal_residential"), "crate_normal_residential_sunset");
  EXPECT_EQ(Spawner(WorldType::Second).ArrangeCrateId("mystery_box_spawn"), "mystery_box_spawn");
  EXPECT_EQ(Spawner(WorldType::First).ArrangeCrateId("crate_normal_residential"), "crate_normal_residential");
  ASSERT_TRUE(Spawner(WorldType::Second).SpawnCrateAt({0, 0}, Building("sunset_residential_0"), false,
                                                      "crate_normal_residential", false));
  EXPECT_EQ(Grid(WorldType::Second).GetEntity(0, 0)->crate().crateId, "crate_normal_residential_sunset");
}

TEST_F(CrateSpawnControllerTest, CrateDroppedIntoTheDisplayedWorldSoundsOnceAndOneElsewhereIsSilent) {
  StartSpawners();
  // The silent drop comes first because one log gathers the sounds: it must still be empty here
  // and hold exactly one entry after the next drop.
  ASSERT_TRUE(Spawner(WorldType::Second).SpawnCrateAt({0, 0}, Building("sunset_residential_0"), false,
                                                      "crate_normal_residential", false));
  EXPECT_TRUE(sounds.played.empty());
  ASSERT_TRUE(Spawner().SpawnCrateAt({0, 0}, Building("residential_0"), false, "crate_normal_residential", false));
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"crateAppeared"}));
  // A refused drop makes no sound.
  EXPECT_FALSE(Spawner().SpawnCrateAt({0, 0}, Building("residential_0"), false, "crate_normal_residential", false));
  EXPECT_EQ(sounds.played.size(), 1u);
}

TEST_F(CrateSpawnControllerTest, TimerDropsACrateOnceMoreThanTheIntervalHasPassed) {
  Record().SetPurchasedDropIncreaseBooster(true);
  Record().SetPurchasedDropIncrease4XBooster(true);
  StartSpawners();
  SetTapUICrate(true);
  // Interval 2.5 s; the counter is compared before the frame's time is added, strictly.
  TickFor(11, 0.25);
  // Frame 11 compares 10 x 0.25 = 2.5, which is not greater, and only then raises the counter to
  // 2.75.
  EXPECT_EQ(Crates(), 0) << "2.5 s is not more than the interval";
  // Frame 12 compares 2.75, spawns, restarts the counter from 0 and adds its own 0.25.
  Tick(0.25);
  EXPECT_EQ(Crates(), 1);
  EXPECT_FLOAT_EQ(Spawner().TimeCounter(), 0.25f) << "restarts at each timed spawn";
  // This round starts from 0.25 instead of 0, so eleven frames are enough: the last one compares
  // 0.25 + 10 x 0.25 = 2.75.
  TickFor(11, 0.25);
  EXPECT_EQ(Crates(), 2);
  EXPECT_TRUE(HudFlag("showTapHand"));
}

TEST_F(CrateSpawnControllerTest, SecondWorldRunsFasterOnlyWhileFasterCratesHaveTimeLeft) {
  StartSpawners();
  SetTapUICrate(true);
  float remaining = 100.0f;
  // The member is a reference, so lowering remaining further down changes what RemainingTime
  // returns without another booster being set.
  struct Booster : IFasterCratesBooster {
    explicit Booster(const float& seconds) : left(seconds) {}
    float RemainingTime() const override { return left; }
    const float& left;
  } booster(remaining);
  for (World* world : {&First(), &Second()}) world->CrateSpawnController->SetFasterCratesBooster(booster);
  // Interval 10 s, 5 s in the second world: after 5.5 s only the second world has a crate.
  TickFor(22, 0.25);
  // In the second world frame 21 compares exactly 5 and lets it pass; frame 22 compares 5.25 and
  // spawns.
  EXPECT_EQ(Crates(WorldType::First), 0);
  EXPECT_EQ(Crates(WorldType::Second), 1);
  remaining = 0.0f;
  TickFor(20, 0.25);  // 5 s more: the second world's counter is at 5 of 10 again
  EXPECT_EQ(Crates(WorldType::Second), 1);
}

TEST_F(CrateSpawnControllerTest, TimerHoldsBeforeTheTutorialStepAndWhilePausedInBothWorlds) {
  StartSpawners();
  // Twenty seconds are twice the plain interval, so a running timer would have spawned. The
  // counter must stay at 0 too, or the wait would count toward the first crate once the step is
  // reached.
  TickFor(20, 1.0);
  EXPECT_EQ(Crates(WorldType::First) + Crates(WorldType::Second), 0);
  EXPECT_FLOAT_EQ(Spawner().TimeCounter(), 0.0f);
  EXPECT_FALSE(HudFlag("showTapHand"));

  SetTapUICrate(true);
  // Pause is static and outlives this test's controllers, so it has to go back to false; left on,
  // it could hold the timers in later tests as well.
  CrateSpawnController::Pause = true;
  TickFor(20, 1.0);
  EXPECT_EQ(Crates(WorldType::First) + Crates(WorldType::Second), 0);
  EXPECT_FLOAT_EQ(Spawner(WorldType::Second).TimeCounter(), 0.0f);

  CrateSpawnController::Pause = false;
  // From a counter of 0, frame 11 compares 10 and frame 12 compares 11, so twelve frames are the
  // fewest that bring in a crate.
  TickFor(12, 1.0);
  EXPECT_EQ(Crates(WorldType::First), 1);
  EXPECT_EQ(Crates(WorldType::Second), 1);
}

TEST_F(CrateSpawnControllerTest, FullGridHoldsTheTimerAndShowsTheLimitThenContinuesWhereItStood) {
  StartSpawners();
  SetTapUICrate(true);
  TickFor(4, 1.0);
  const float stood = Spawner().TimeCounter();
  const BuildingVO house = Building("residential_0");
  // Four crates fill the unlocked cells while staying below the limit of five, so here it is the
  // lack of a cell that holds the timer.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Spawner().SpawnCrate(house, false, "crate_normal_residential", false));
  TickFor(30, 1.0);
  EXPECT_EQ(Crates(), 4);
  EXPECT_FLOAT_EQ(Spawner().TimeCounter(), stood);
  EXPECT_TRUE(HudFlag("maxCrates"));
  Spawner().SubtractTimeFromSpawnTime(100.0f);
  EXPECT_FLOAT_EQ(Spawner().TimeCounter(), stood) << "no advance while the limit shows";

  GameEntity* crate = First().GetAllCrateEntities().front();
  worldManager->RemoveEntity(*crate, false);
  worldManager->DestroyEntity(*crate);
  Tick(1.0);
  // With a cell free again the counter goes on from the 4 s it had kept and reaches 5.
  EXPECT_FLOAT_EQ(Spawner().TimeCounter(), stood + 1.0f);
  EXPECT_FALSE(HudFlag("maxCrates"));
  // The same call now takes effect: it moves the counter past the 10 s interval, and the
  // comparison in the next frame spawns the crate.
  Spawner().SubtractTimeFromSpawnTime(100.0f);
  Tick(1.0);
  EXPECT_EQ(Crates(), 4) << "the tap on the crate button brought the next crate in at once";
}

}  // namespace
