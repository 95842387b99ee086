// The shipped content: every document of resources/Data loaded the way the game loads it at
// start, and the invariants the rest of the game relies on without checking again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "game/data/building_spawn_chance.h"
#include "game/data/building_spawn_result.h"
#include "game/data/building_spawning.h"
#include "game/data/config_validation.h"
#include "game/data/crate_ids.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/game_config.h"
#include "game/data/mystery_weight_data.h"
#include "game/data/player_data_json.h"
#include "game/rules/soft_currency_gen_factory.h"
#include "game/data/tutorial_crates.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "support/shipped_resources.h"

namespace {

// Loads the content once for the whole suite and shares it through static members. The tests only
// read it, so their order does not matter; a test that changed the shared data would affect those
// after it.
class ShippedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine =
        std::make_unique<platform::Engine>(platform::EngineConfig{testing_support::ShippedResources(), 1}, nullptr);
    // Needs the engine to exist already, which fixes the order of these two steps.
    data = std::make_unique<DataProvider>(*engine);
    // The failure is kept as text so that SetUp can report the loader's own message in each test
    // of the suite.
    try {
      data->Awake();
    } catch (const std::exception& e) {
      loadFailure = e.what();
    }
  }
  static void TearDownTestSuite() {
    // Releases in reverse order of creation, as the provider was built on the engine.
    data.reset();
    engine.reset();
  }

  // A fatal failure here makes GoogleTest skip the test body, so no test goes on to work with
  // half-loaded data.
  void SetUp() override { ASSERT_EQ(loadFailure, "") << "the shipped content does not load"; }

  // Turns a missing document into an exception that names its path. GoogleTest reports that as a
  // failure of the running test, whereas following a null pointer could end the whole run.
  template <class T>
  static const T& Document(std::string_view path) {
    const T* document = data->TryGetSingleData<T>(path);
    if (document == nullptr) throw std::runtime_error("not loaded: " + std::string(path));
    return *document;
  }
  static const BuildingData& Buildings() { return Document<BuildingData>(DataPaths::SQUISHY_DATA); }
  // A null result from the provider is how an unknown id shows itself; the reference checks below
  // rely on this.
  static bool IsBuildingId(const std::string& id) { return data->GetBuildingById(id) != nullptr; }
  static const PlayerProgressionDataRoot& Progression(WorldType world) {
    return Document<PlayerProgressionDataRoot>(DataPaths::ProgressionPathOf(world));
  }
  // Any world other than Second gets the first world's config.
  static const GameConfig& Config(WorldType world) {
    return Document<GameConfig>(world == WorldType::Second ? DataPaths::SECOND_WORLD_DATA : DataPaths::GAME_CONFIG);
  }
  // Decodes a new record on each call, so a caller owns its copy. The log capture is declared
  // first and lives until the return, so it spans both the load and the decoding.
  static std::unique_ptr<PlayerData> InitialRecord() {
    platform::LogCapture quiet;
    const auto text = engine->resources.LoadText(DataPaths::DEFAULT_PLAYER_DATA);
    if (!text) throw std::runtime_error("File not found: Data/defaultPlayerData");
    return DecodePlayerDataText(*text);
  }

  static inline std::unique_ptr<platform::Engine> engine;
  static inline std::unique_ptr<DataProvider> data;
  static inline std::string loadFailure;
};

// Start-up already stops on validation errors; warnings must not ship either.
TEST_F(ShippedContent, PassesValidationWithoutAProblem) {
  ConfigurationSet set;
  set.firstWorldConfig = &Config(WorldType::First);
  set.secondWorldConfig = &Config(WorldType::Second);
  set.buildings = &Buildings();
  set.specialBuildingResults = &Document<BuildingSpawnResultRoot>(DataPaths::SQUISHY_SPAWN_RESULT_DATA);
  set.buildingSpawning = &Document<BuildingSpawning>(DataPaths::BUILDING_SPAWNING);
  set.firstWorldProgression = &Progression(WorldType::First);
  set.secondWorldProgression = &Progression(WorldType::Second);
  set.crates = &Document<CrateData>(DataPaths::CRATE_DATA);
  set.mysteryBoxes = &Document<MysteryBoxDataRoot>(DataPaths::MYSTERY_BOX_DATA);
  set.firstWorldMysteryWeights = &Document<MysteryWeightDataRoot>(DataPaths::MYSTERY_WEIGHT_DATA);
  set.secondWorldMysteryWeights = &Document<MysteryWeightDataRoot>(DataPaths::MYSTERY_WEIGHT_DATA2);
  set.productionRates = &Document<SoftCurrencyGenFactory>(DataPaths::SOFT_CURRENCY_GEN_FACTORY);
  // ADD_FAILURE does not stop the test, so one run lists all problems found, whatever their
  // severity.
  for (const ConfigurationProblem& problem : ValidateConfiguration(set)) ADD_FAILURE() << problem.Message();
}

// Ids are the links between the documents: a building's unlock condition, the spawn chance and
// result tables and both mystery weight tables refer to buildings by id.
TEST_F(ShippedContent, BuildingIdsAreUniqueAndEveryReferenceNamesOne) {
  std::set<std::string> ids;
  for (const BuildingVO& b : Buildings().buildingData) {
    // insert() reports false in second when the id is already in the set, which is how a repeat is
    // noticed.
    EXPECT_TRUE(ids.insert(b.id).second) << "repeated building id " << b.id;
    // A building may have no condition here. The stricter demand, that mystery box contents do
    // have one, is made in EveryMysteryBoxContentCanBeDrawn.
    if (!b.purchaseUnlockCondition.empty()) {
      EXPECT_TRUE(IsBuildingId(b.purchaseUnlockCondition))
          << b.id << ".purchaseUnlockCondition " << b.purchaseUnlockCondition;
    }
  }
  for (const auto& chance : Document<BuildingSpawnChanceRoot>(DataPaths::SQUISHY_SPAWN_CHANCE_DATA).buildingSpawnChance)
    EXPECT_TRUE(IsBuildingId(chance.mergeId)) << "squishy_spawn_chance_data mergeId " << chance.mergeId;
  for (const auto& result :
       Document<BuildingSpawnResultRoot>(DataPaths::SQUISHY_SPAWN_RESULT_DATA).buildingSpawnResult) {
    EXPECT_TRUE(IsBuildingId(result.mergeId)) << "squishy_spawn_result_data mergeId " << result.mergeId;
    EXPECT_TRUE(IsBuildingId(result.resultId)) << "squishy_spawn_result_data resultId " << result.resultId;
  }
  for (std::string_view path : {DataPaths::MYSTERY_WEIGHT_DATA, DataPaths::MYSTERY_WEIGHT_DATA2}) {
    for (const auto& weight : Document<MysteryWeightDataRoot>(path).mysteryWeightData)
      EXPECT_TRUE(IsBuildingId(weight.resultId)) << path << " resultId " << weight.resultId;
  }
}

// Follows the crate references in steps: from required ids to crates, from boxes to crates of type
// MysteryBox, from weight rows to boxes, and from buildings to the crate of their family.
TEST_F(ShippedContent, EveryCrateIdTheGameNamesOrReferencesExists) {
  for (std::string_view id : CrateIds::Required) EXPECT_NE(data->GetCrateDataById(id), nullptr) << id;
  for (const MysteryBoxData& box : Document<MysteryBoxDataRoot>(DataPaths::MYSTERY_BOX_DATA).mysteryBoxData) {
    const CrateVO* crate = data->GetCrateDataById(box.crateId);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(crate, nullptr) << "mystery_box_data crateId " << box.crateId;
    EXPECT_EQ(crate->crateType, CrateType::MysteryBox) << box.crateId;
  }
  EXPECT_NE(data->GetMysteryBoxDataOfType(CrateIds::GIFT_BOX_SHOP_ID), nullptr);
  for (std::string_view path : {DataPaths::MYSTERY_WEIGHT_DATA, DataPaths::MYSTERY_WEIGHT_DATA2}) {
    for (const auto& weight : Document<MysteryWeightDataRoot>(path).mysteryWeightData)
      EXPECT_NE(data->GetMysteryBoxDataOfType(weight.crateId), nullptr) << path << " crateId " << weight.crateId;
  }
  // Crates carry a family; every family in the catalogue needs its crate.
  for (const BuildingVO& b : Buildings().buildingData)
    EXPECT_NE(data->GetCrateDataForBuildingType(b), nullptr) << "no crate carries the family of " << b.id;
}

TEST_F(ShippedContent, TablesAreNonEmptyAndProgressionRunsUpInOrder) {
  EXPECT_FALSE(Buildings().buildingData.empty());
  EXPECT_FALSE(Document<BuildingSpawning>(DataPaths::BUILDING_SPAWNING).buildings.empty());
  EXPECT_FALSE(Document<CrateData>(DataPaths::CRATE_DATA).root.empty());
  EXPECT_FALSE(Document<TutorialCrates>(DataPaths::TUTORIAL_CRATES).positions.empty());
  for (std::string_view path : {DataPaths::MYSTERY_WEIGHT_DATA, DataPaths::MYSTERY_WEIGHT_DATA2})
    EXPECT_FALSE(Document<MysteryWeightDataRoot>(path).mysteryWeightData.empty()) << path;
  for (WorldType world : {WorldType::First, WorldType::Second}) {
    const auto& levels = Progression(world).playerProgressionData;
    // Fatal, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(levels.empty()) << DataPaths::ProgressionPathOf(world);
    // A player without any experience must already qualify for level 0.
    EXPECT_EQ(levels.front().exp, 0) << "level 0 of " << DataPaths::ProgressionPathOf(world) << " needs experience";
    // Requires each level number to equal its index and each threshold to exceed the one before:
    // 0, 10, 30 passes, while 0, 10, 10 fails at index 2. The first entry has no predecessor, and
    // i - 1 would wrap around for it.
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].level, static_cast<int>(i)) << DataPaths::ProgressionPathOf(world) << "[" << i << "]";
      if (i > 0) {
        EXPECT_GT(levels[i].exp, levels[i - 1].exp) << DataPaths::ProgressionPathOf(world) << "[" << i << "]";
      }
    }
  }
}

TEST_F(ShippedContent, EveryCellALevelOpensLiesOnTheGrid) {
  for (WorldType world : {WorldType::First, WorldType::Second}) {
    // Each world is measured against its own grid, as the two configs may differ in size.
    const DovraIntVector2 size = Config(world).gridSize;
    for (const auto& level : Progression(world).playerProgressionData) {
      for (const DovraIntVector2& cell : level.availableCells) {
        // The upper bounds are exclusive: on a 6 x 8 grid the last cell is 5,7, and 6,0 is already
        // outside.
        EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y)
            << DataPaths::ProgressionPathOf(world) << " level " << level.level << " " << cell.ToString();
      }
    }
  }
}

TEST_F(ShippedContent, EveryLevelOfEveryWorldHasAFiniteProductionRate) {
  const auto& rates = Document<SoftCurrencyGenFactory>(DataPaths::SOFT_CURRENCY_GEN_FACTORY);
  for (const BuildingVO& b : Buildings().buildingData) {
    // Picks the table by world, then uses the building's level directly as the index, so a table
    // of seven rates serves levels 0 to 6.
    const auto& table = b.worldType == WorldType::Second ? rates.softCurrencyGenSecondWorld : rates.softCurrencyGen;
    // Checked before the conversion to an unsigned type, where a negative level would turn into a
    // huge number. Both range checks are fatal because the table is indexed right after them.
    ASSERT_GE(b.level, 0) << b.id;
    ASSERT_LT(static_cast<std::size_t>(b.level), table.size()) << b.id;
    const double rate = table[static_cast<std::size_t>(b.level)];
    // Infinity would pass the test for being above 0, so finiteness is asked for separately.
    EXPECT_TRUE(std::isfinite(rate) && rate > 0.0) << b.id << " rate " << rate;
  }
}

TEST_F(ShippedContent, TutorialCratesStandOnCellsOpenAtLevelZero) {
  const DovraIntVector2 size = Config(WorldType::First).gridSize;
  for (const DovraIntVector2& cell : Document<TutorialCrates>(DataPaths::TUTORIAL_CRATES).positions) {
    // Being open at level 0 and lying on the grid are two separate facts: the first comes from the
    // progression table, the second from the grid size, so both are tested.
    EXPECT_TRUE(data->IsCellUnlocked(0, cell, DataPaths::PLAYER_PROGRESSION_DATA)) << cell.ToString();
    EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y) << cell.ToString();
  }
}

TEST_F(ShippedContent, EveryMergeableLevelHasANextLevel) {
  for (const BuildingVO& b : Buildings().buildingData) {
    // The last level of a family has nothing to merge into. For the rest the successor must match
    // in type and world, so a level 3 building needs level 4 of its own family in its own world.
    if (IsLastLevelOfFamily(b)) continue;
    EXPECT_NE(data->GetBuildingDataByTypeAndLevel(b.buildingType, b.worldType, b.level + 1), nullptr)
        << b.id << " can be merged but has no level " << b.level + 1;
  }
}

TEST_F(ShippedContent, EveryMysteryBoxContentCanBeDrawn) {
  // A content is drawn only once its purchase condition is discovered, and a draw among contents
  // that all weigh 0 is an error; so every content needs a real condition and a weight above 0.
  for (std::string_view path : {DataPaths::MYSTERY_WEIGHT_DATA, DataPaths::MYSTERY_WEIGHT_DATA2}) {
    for (const auto& weight : Document<MysteryWeightDataRoot>(path).mysteryWeightData) {
      // Stricter than the validator, which reports an error when all weights of a box are 0; here
      // a single 0 among positive weights already fails.
      EXPECT_GT(weight.weight, 0.0f) << path << " " << weight.crateId << " -> " << weight.resultId;
      const auto condition = data->GetPurchaseUnlockConditionForBuildingId(weight.resultId);
      // The condition is tested before it is dereferenced, so a missing one fails the check just
      // as one that names no building does.
      EXPECT_TRUE(condition && IsBuildingId(*condition))
          << path << " " << weight.resultId << " has no purchase condition, so it can never be drawn";
    }
  }
}

TEST_F(ShippedContent, TheInitialRecordStartsBothWorldsWithTheShopsFirstBuildings) {
  std::unique_ptr<PlayerData> record;
  // The record is declared outside the macro so that the checks below can use it. A missing file
  // or failed decoding throws and ends the test here.
  ASSERT_NO_THROW(record = InitialRecord());
  // Shipped with both world records, so the first world never shares the legacy building list.
  const auto text = engine->resources.LoadText(DataPaths::DEFAULT_PLAYER_DATA);
  // Reads the raw JSON beside the decoded record, to see what the file itself contains. The text
  // needs no new check for presence, since InitialRecord() throws when the same path cannot be
  // loaded.
  const auto json = nlohmann::json::parse(*text);
  ASSERT_TRUE(json.contains("NewWorldData"));
  EXPECT_EQ(json["NewWorldData"].size(), 2u);
  ASSERT_TRUE(json.contains("playerBuildings"));
  EXPECT_TRUE(json["playerBuildings"].is_array());
  EXPECT_NE(record->PlayerBuildings(), record->WorldData(WorldType::First).Buildings());
  for (WorldType world : {WorldType::First, WorldType::Second})
    EXPECT_EQ(record->WorldData(world).ProgressionPath(), DataPaths::ProgressionPathOf(world));

  // Without this the loop over the ids would pass on an empty list without checking anything.
  ASSERT_FALSE(record->UnlockedBuildingIds().empty());
  for (const std::string& id : record->UnlockedBuildingIds()) EXPECT_TRUE(IsBuildingId(id)) << id;
  // Something in the first world's shop can be bought from the start.
  const bool offersSomething =
      std::any_of(Buildings().buildingData.begin(), Buildings().buildingData.end(), [&](const BuildingVO& b) {
        // An offer must belong to the first world, cost more than 0 and have its condition among
        // the ids the new record has unlocked. One such building is enough.
        return b.worldType == WorldType::First && b.baseUpgradeCost > 0.0f &&
               record->IsBuildingIdUnlocked(b.purchaseUnlockCondition);
      });
  EXPECT_TRUE(offersSomething) << "the shop offers nothing at the start";
}

}  // namespace
