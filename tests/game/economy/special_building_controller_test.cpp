/*
 * Checks the extra crate that a building may trigger: whether it drops, what it holds, which crate
 * id it gets and in which world it lands. The edited tables make the chance certain or nil, so
 * TrySpawn can be tested without luck; the weighted choice is measured through PickResult with a
 * seeded generator. Each world has its own controller, built on that world's crate spawner.
 */
#include "game/economy/special_building_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/gameplay/crate_fixture.h"
#include "platform/time/random.h"

namespace {

// One trigger that always fires, one that never does, and results gated by level.
game_content_testing::ContentEdit SpecialTables() {
  // Chances of 100 and 0 decide the trigger outright. residential_1 has two results, the second of
  // them barred below level 5, which lets the level alone change the possible outcomes.
  return [](std::map<std::string, std::string>& docs) {
    docs["Data/Squishys/squishy_spawn_chance_data"] = R"({"buildingSpawnChance": [
      {"mergeId": "residential_1", "spawnChance": 100},
      {"mergeId": "residential_0", "spawnChance": 0},
      {"mergeId": "sunset_residential_0", "spawnChance": 100}]})";
    docs["Data/Squishys/squishy_spawn_result_data"] = R"({"buildingSpawnResult": [
      {"mergeId": "residential_1", "resultId": "residential_0", "weight": 1, "minLevel": 0},
      {"mergeId": "residential_1", "resultId": "residential_1", "weight": 3, "minLevel": 5},
      {"mergeId": "residential_0", "resultId": "residential_1", "weight": 1, "minLevel": 0},
      {"mergeId": "sunset_residential_0", "resultId": "sunset_residential_0", "weight": 1, "minLevel": 0}]})";
  };
}

class SpecialBuildings : public crate_testing::CrateFixture {
 protected:
  SpecialBuildings() : CrateFixture(SpecialTables()) {}
  void Start() {
    // The spawners come first because the loop dereferences each world's CrateSpawnController.
    StartSpawners();
    for (World* world : {&First(), &Second()}) {
      specials.push_back(std::make_unique<SpecialBuildingController>(*world->CrateSpawnController.Get(), *provider));
    }
  }
  SpecialBuildingController& Specials(WorldType type = WorldType::First) {
    // Works because Start adds the controllers in the order first world, second world, matching
    // the enum values.
    return *specials[static_cast<std::size_t>(type)];
  }
  std::vector<GameEntity*> CrateEntities(WorldType type = WorldType::First) {
    return worlds[static_cast<std::size_t>(type)]->GetAllCrateEntities();
  }

  std::vector<std::unique_ptr<SpecialBuildingController>> specials;
};

TEST_F(SpecialBuildings, ACertainTriggerDropsAPlainCrateWithAnEligibleResult) {
  Start();
  ASSERT_TRUE(Specials().TrySpawn("residential_1"));
  const auto crates = CrateEntities();
  ASSERT_EQ(crates.size(), 1u);
  EXPECT_EQ(crates[0]->crate().buildingData.id, "residential_0") << "the other result needs level 5";
  EXPECT_EQ(crates[0]->crate().crateId, "crate_normal_residential");
  EXPECT_FALSE(crates[0]->crate().wasPurchased);
}

TEST_F(SpecialBuildings, NoChanceAnUnknownIdOrNoFreeCellDropsNothing) {
  Start();
  EXPECT_FALSE(Specials().TrySpawn("residential_0"));
  EXPECT_FALSE(Specials().TrySpawn("no_such_building"));
  EXPECT_TRUE(CrateEntities().empty());
  // The first world's four open cells fill up; the crate limit does not stop a special drop.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Specials().TrySpawn("residential_1"));
  EXPECT_FALSE(Specials().TrySpawn("residential_1"));
  EXPECT_EQ(CrateEntities().size(), 4u);
}

TEST_F(SpecialBuildings, ResultsFollowTheirWeightsAmongThoseTheFirstWorldsLevelAllows) {
  struct Case {
    const char* what;
    std::int32_t exp;
    std::map<std::string, int> expectedPerMille;  // of 4000 draws, roughly
  } cases[] = {
      {"level 0: only the ungated result", 0, {{"residential_0", 1000}}},
      {"level 5: both, weighted 1 to 3", 500, {{"residential_0", 250}, {"residential_1", 750}}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The level follows from the experience: 0 gives level 0 and 500 gives level 5, where weights
    // 1 and 3 share the draws as 250 and 750 per mille.
    SetExp(WorldType::First, c.exp);
    // A fixed seed makes the draws repeatable, and a new generator per case keeps the cases
    // independent of each other.
    platform::Random random(11);
    std::map<std::string, int> seen;
    // A draw without a result is counted under the empty id, which then breaks the size check
    // below.
    for (int i = 0; i < 4000; ++i) ++seen[Specials().PickResult("residential_1", random).value_or("")];
    ASSERT_EQ(seen.size(), c.expectedPerMille.size());
    // 4000 draws divided by 4 give per mille. The spread at one in four is about 7, so a tolerance
    // of 30 is wide enough for chance and still tells 250 from 750.
    for (const auto& [id, perMille] : c.expectedPerMille) EXPECT_NEAR(seen[id] / 4.0, perMille, 30) << id;
  }
  EXPECT_FALSE(Specials().PickResult("no_such_building", engine->random).has_value());
}

TEST_F(SpecialBuildings, TheTierTwoBoosterUsesItsOwnCrateAndEachWorldDropsIntoItsOwnGrid) {
  Start();
  Record().SetBetterCrateType(BetterCrateType::TierTwo);
  ASSERT_TRUE(Specials().TrySpawn("residential_1"));
  EXPECT_EQ(CrateEntities()[0]->crate().crateId, "crate_normal_residential2");
  // The second world drops its normal sunset crate under this tier, and the first world's count
  // stays at the one crate from before.
  Record().SetBetterCrateType(BetterCrateType::TierThree);
  ASSERT_TRUE(Specials(WorldType::Second).TrySpawn("sunset_residential_0"));
  ASSERT_EQ(CrateEntities(WorldType::Second).size(), 1u);
  EXPECT_EQ(CrateEntities(WorldType::Second)[0]->crate().crateId, "crate_normal_residential_sunset");
  EXPECT_EQ(CrateEntities(WorldType::First).size(), 1u);
}

}  // namespace
