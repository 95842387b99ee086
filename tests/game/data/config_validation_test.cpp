/*
 * Starts from an in-memory configuration that validates without a problem, damages it and checks
 * the severity and exact wording of what ValidateConfiguration reports. Documents owns the data
 * and Set() lends it to the validator as a group of pointers. Each entry in the parameter list
 * changes a fresh Documents through its breakIt function, so damage from one case cannot reach the
 * next. Messages() then narrows the result to one severity before the expected text is looked up.
 * A last test covers how several problems are joined into one description.
 */
#include "game/data/config_validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/data/crate_ids.h"

namespace {

using Severity = ConfigurationProblem::Severity;

// A small configuration the game can run with: one family of seven levels in each world.
struct Documents {
  GameConfig first;
  GameConfig second;
  BuildingData buildings;
  BuildingSpawnResultRoot specialResults;
  BuildingSpawning spawning;
  PlayerProgressionDataRoot firstProgression;
  PlayerProgressionDataRoot secondProgression;
  CrateData crates;
  MysteryBoxDataRoot boxes;
  MysteryWeightDataRoot firstWeights;
  MysteryWeightDataRoot secondWeights;
  SoftCurrencyGenFactory rates;
  TutorialCrates tutorialCrates{{{1, 1}, {2, 1}}};

  // The values depend on each other: ids used in the weight and result tables must exist in the
  // building list, and the production tables must reach the highest building level. Changing one
  // of them usually means changing the others and the indexes quoted in the expected messages.
  Documents() {
    // Loops over pointers so that the assignments reach the two members; a loop over values would
    // fill in temporary copies.
    for (GameConfig* config : {&first, &second}) {
      config->gridSize = {6, 8};
      config->cellSpacingFactor = 1.0f;
      config->maxOfflineTime = 7200.0f;
      config->crateSpawnTime = 10.0f;
      config->maxCrates = 5;
    }
    // The order of the two loops fixes the indexes that the broken cases use: residential_0 to
    // residential_6 land at 0 to 6, and egg_0 to egg_6 at 7 to 13.
    for (WorldType world : {WorldType::First, WorldType::Second}) {
      for (int level = 0; level <= 6; ++level) {
        BuildingVO b;
        b.buildingType = BuildingType::Residential;
        b.id = (world == WorldType::First ? "residential_" : "egg_") + std::to_string(level);
        b.level = level;
        b.worldType = world;
        b.softCurrencyGenPeriod = 10.0f;
        // A value of 1 marks the top level as not mergeable. With 2 at level 6 the validator would
        // look for a level 7, which is what the MergeableTopLevel case provokes at index 13.
        b.maxMergeMult = level == 6 ? 1.0f : 2.0f;
        buildings.buildingData.push_back(b);
      }
    }
    // The only row for this mergeId, so setting its weight to 0 is enough to make all weights of
    // the group 0.
    specialResults.buildingSpawnResult = {{"residential_3", "residential_4", 1.0f, 0}};
    // A single entry with weight 1: zeroing it gives the all-zero case, and clearing the list
    // gives the empty one.
    spawning.buildings = {{1.0f, BuildingType::Residential, 0}};
    // Levels run 0, 1, 2 and the experience thresholds 0, 10, 30 rise strictly. The first
    // threshold of 0 also lets a case repeat it at level 1 to show that equal neighbours are
    // rejected.
    firstProgression.playerProgressionData = {{0, 0, 5, 0, 0, {}}, {1, 10, 6, 0, 0, {}}, {2, 30, 7, 0, 0, {}}};
    // A separate copy, so damage to one world's table leaves the other sound and the message must
    // name the right document.
    secondProgression = firstProgression;
    // Takes the ids from the same list the validator's required-crate message is about, so a newly
    // required id is added here without an edit.
    for (std::string_view id : CrateIds::Required)
      crates.root.push_back({std::string(id), "", CrateType::Normal, BuildingType::Residential});
    boxes.mysteryBoxData = {{"mystery_box_shop", 0, 0, 0, 0, "", 5, 10},
                            {"mystery_box_spawn", 1, 10, 20, 30, "", 5, 0}};
    // Each row joins a box id from the list above to a building id of the matching world.
    firstWeights.mysteryWeightData = {{"mystery_box_shop", "residential_1", 1.0f},
                                      {"mystery_box_spawn", "residential_2", 3.0f}};
    // One row only, so the second world's shop box loses its whole weight when this entry is set
    // to 0.
    secondWeights.mysteryWeightData = {{"mystery_box_shop", "egg_1", 1.0f}};
    // Seven entries serve levels 0 to 6. A table needs one entry more than the highest level, so
    // shrinking one to 6 leaves level 6 without a rate.
    rates.softCurrencyGen.assign(7, 1.5);
    rates.softCurrencyGenSecondWorld.assign(7, 2.5);
  }

  // The result holds addresses of this object's members, so it must not outlive the Documents it
  // came from. The values are positional and have to stay in the order ConfigurationSet expects;
  // two neighbours of the same type, such as the world configs, could be swapped without a compile
  // error.
  ConfigurationSet Set() const {
    return {&first,  &second, &buildings,    &specialResults, &spawning, &firstProgression, &secondProgression,
            &crates, &boxes,  &firstWeights, &secondWeights,  &rates,          &tutorialCrates};
  }
};

// Filtering by severity makes the level part of the expectation: the right text reported as a
// warning does not satisfy a case that expects an error.
std::vector<std::string> Messages(const std::vector<ConfigurationProblem>& problems, Severity severity) {
  std::vector<std::string> messages;
  for (const auto& p : problems) {
    if (p.severity == severity) messages.push_back(p.Message());
  }
  return messages;
}

// The other tests rest on this baseline. If the untouched documents already had an error, each
// warning case would fail its check that no errors exist, and an error case could no longer show
// that its own change was the cause.
TEST(ConfigValidation, SoundConfigurationHasNoProblems) {
  const Documents documents;
  const auto problems = ValidateConfiguration(documents.Set());
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().Message());
}

// A default set names no document at all, and the validator has to accept that without a report,
// so a caller may pass just the documents it has.
TEST(ConfigValidation, DocumentsLeftOutAreNotChecked) {
  EXPECT_TRUE(ValidateConfiguration(ConfigurationSet{}).empty());
}

struct BreakCase {
  // Becomes the last part of the test name, so it must be unique in the list and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::function<void(Documents&)> breakIt;
  Severity severity;
  // The whole message, compared for equality with no partial match, so a change of wording in the
  // validator has to be repeated here.
  const char* message;
};

class BrokenConfiguration : public testing::TestWithParam<BreakCase> {};

TEST_P(BrokenConfiguration, IsReportedByDocumentAndMember) {
  Documents documents;
  GetParam().breakIt(documents);
  const auto problems = ValidateConfiguration(documents.Set());
  const auto messages = Messages(problems, GetParam().severity);
  // Looks for the expected message among possibly several, since one change may cause further
  // reports.
  EXPECT_NE(std::find(messages.begin(), messages.end(), GetParam().message), messages.end())
      << "expected: " << GetParam().message << "\nfound:\n"
      << DescribeConfigurationErrors(problems);
  // Works in both directions: an error case must count as an error, and a warning case must leave
  // the configuration free of errors, so its change may not break anything else.
  EXPECT_EQ(HasConfigurationErrors(problems), GetParam().severity == Severity::Error);
}

// Indexes and limits in the messages follow from the Documents constructor. On its 6 x 8 grid x
// runs from 0 to 5 and y from 0 to 7, so cell 6,0 fails on x and cell 2,8 fails on y.
INSTANTIATE_TEST_SUITE_P(
    ConfigValidation, BrokenConfiguration,
    testing::Values(
        BreakCase{"ZeroCrateInterval", [](Documents& d) { d.first.crateSpawnTime = 0; }, Severity::Error,
                  "Data/gameConfig: crateSpawnTime: must be above 0, is 0"},
        BreakCase{"EmptyGrid",
                  [](Documents& d) {
                    d.second.gridSize = {0, 0};
                  },
                  Severity::Error, "Data/second_world_data: gridSize: must be at least 1 x 1 cells, is 0 x 0"},
        BreakCase{"GridTooLargeToPlay", [](Documents& d) { d.first.gridSize = {1000, 1000}; }, Severity::Error,
                  "Data/gameConfig: gridSize: must be at most 64 x 64 cells, is 1000 x 1000"},
        BreakCase{"MissingMaximumTimeAway", [](Documents& d) { d.first.missingMembers = {"maxOfflineTime"}; },
                  Severity::Error, "Data/gameConfig: maxOfflineTime: missing"},
        BreakCase{"NoTimeAwayCounted", [](Documents& d) { d.second.maxOfflineTime = 0; }, Severity::Error,
                  "Data/second_world_data: maxOfflineTime: must be above 0, is 0"},
        BreakCase{"ZeroCellSpacing", [](Documents& d) { d.first.cellSpacingFactor = 0; }, Severity::Error,
                  "Data/gameConfig: cellSpacingFactor: must be above 0, is 0"},
        BreakCase{"NegativeProduction", [](Documents& d) { d.rates.softCurrencyGen[3] = -2; }, Severity::Error,
                  "SoftCurrencyGenFactory: softCurrencyGen[3]: must be at least 0, is -2"},
        BreakCase{"DuplicateBuildingId",
                  [](Documents& d) { d.buildings.buildingData[1].id = d.buildings.buildingData[0].id; },
                  Severity::Error,
                  "Data/Squishys/squishy_data: buildingData[1].id: \"residential_0\" is also the id of buildingData[0]"},
        BreakCase{"EmptyMysteryContents", [](Documents& d) { d.secondWeights.mysteryWeightData.clear(); },
                  Severity::Error, "Data/mystery_weight_data2: mysteryWeightData: is empty"},
        BreakCase{"ProgressionCellOutsideTheGrid",
                  [](Documents& d) { d.firstProgression.playerProgressionData[0].availableCells.push_back({6, 0}); },
                  Severity::Error,
                  "Data/player_progression_data: playerProgressionData[0].availableCells[0]: cell 6,0 lies outside "
                  "the 6 x 8 grid"},
        BreakCase{"TutorialCrateOutsideTheGrid", [](Documents& d) { d.tutorialCrates.positions[1] = {2, 8}; },
                  Severity::Error, "Data/tutorial_crates: positions[1]: cell 2,8 lies outside the 6 x 8 grid"},
        BreakCase{"NoCratesAllowed", [](Documents& d) { d.first.maxCrates = 0; }, Severity::Warning,
                  "Data/gameConfig: maxCrates: is 0: no crate will ever drop"},
        BreakCase{"ZeroProductionPeriod", [](Documents& d) { d.buildings.buildingData[2].softCurrencyGenPeriod = 0; },
                  Severity::Error,
                  "Data/Squishys/squishy_data: buildingData[2].softCurrencyGenPeriod: must be above 0, is 0 "
                  "(building \"residential_2\")"},
        BreakCase{"EmptyCatalogue", [](Documents& d) { d.buildings.buildingData.clear(); }, Severity::Error,
                  "Data/Squishys/squishy_data: buildingData: is empty"},
        BreakCase{"MergeableTopLevel", [](Documents& d) { d.buildings.buildingData[13].maxMergeMult = 2.0f; },
                  Severity::Error,
                  "Data/Squishys/squishy_data: buildingData[13].maxMergeMult: \"egg_6\" can be merged, but there "
                  "is no Residential level 7 in world Second"},
        BreakCase{"ProductionTableShorterThanTheLevels",
                  [](Documents& d) { d.rates.softCurrencyGenSecondWorld.resize(6); }, Severity::Error,
                  "SoftCurrencyGenFactory: softCurrencyGenSecondWorld: has 6 levels, but buildings of world Second "
                  "reach level 6"},
        BreakCase{"EmptyProgressionTable", [](Documents& d) { d.firstProgression.playerProgressionData.clear(); },
                  Severity::Error, "Data/player_progression_data: playerProgressionData: is empty"},
        BreakCase{"UnsortedProgressionTable",
                  [](Documents& d) {
                    // Swaps the thresholds 10 and 30. Entry 1 still passes, as 30 is above 0, so
                    // the report falls on entry 2, where 10 follows 30.
                    d.secondProgression.playerProgressionData[1].exp = 30;
                    d.secondProgression.playerProgressionData[2].exp = 10;
                  },
                  Severity::Error,
                  "Data/second_player_progression_data: playerProgressionData[2].exp: must be above the previous "
                  "level's 30, is 10"},
        BreakCase{"RepeatedThreshold", [](Documents& d) { d.firstProgression.playerProgressionData[1].exp = 0; },
                  Severity::Error,
                  "Data/player_progression_data: playerProgressionData[1].exp: must be above the previous level's "
                  "0, is 0"},
        BreakCase{"LevelGap", [](Documents& d) { d.firstProgression.playerProgressionData[1].level = 2; },
                  Severity::Error,
                  "Data/player_progression_data: playerProgressionData[1].level: levels must run 0, 1, 2, ... in "
                  "order; expected 1, is 2"},
        BreakCase{"AllZeroSpawnWeights", [](Documents& d) { d.spawning.buildings[0].weight = 0; }, Severity::Error,
                  "Data/buildingSpawning: buildings: all weights are 0: no crate content can be drawn"},
        BreakCase{"EmptySpawnTable", [](Documents& d) { d.spawning.buildings.clear(); }, Severity::Error,
                  "Data/buildingSpawning: buildings: is empty: no crate content can be drawn"},
        BreakCase{"NegativeSpawnWeight",
                  [](Documents& d) {
                    // Appended behind the valid entry, hence index 1. Residential level 1 exists,
                    // which leaves the weight as the thing to complain about.
                    d.spawning.buildings.push_back({-1.0f, BuildingType::Residential, 1});
                  },
                  Severity::Error, "Data/buildingSpawning: buildings[1].weight: must not be negative, is -1"},
        BreakCase{"SpawnEntryWithoutABuilding", [](Documents& d) { d.spawning.buildings[0].level = 9; },
                  Severity::Error,
                  "Data/buildingSpawning: buildings[0]: there is no Residential level 9 in world First of "
                  "Data/Squishys/squishy_data"},
        BreakCase{"TierFamilyTooShort",
                  [](Documents& d) {
                    // The park gets a positive period and a merge value of 1 in both worlds,
                    // because this case expects a warning and would fail if the new buildings
                    // raised an error of their own.
                    for (WorldType world : {WorldType::First, WorldType::Second}) {
                      BuildingVO park;
                      park.buildingType = BuildingType::Park;
                      park.id = world == WorldType::First ? "park_0" : "park_egg_0";
                      park.worldType = world;
                      park.softCurrencyGenPeriod = 5;
                      park.maxMergeMult = 1;
                      d.buildings.buildingData.push_back(park);
                    }
                    // Inserted in front, so the park is buildings[0] in the message and the
                    // residential entry moves to index 1.
                    d.spawning.buildings.insert(d.spawning.buildings.begin(), Cargo{1.0f, BuildingType::Park, 0});
                  },
                  Severity::Warning,
                  "Data/buildingSpawning: buildings[0].type: the better-crates tiers need Park levels 1 to 6 in "
                  "world First; level 1 is missing"},
        BreakCase{"MissingRequiredCrate",
                  [](Documents& d) {
                    std::erase_if(d.crates.root, [](const CrateVO& c) { return c.id == "mystery_box_spawn75"; });
                  },
                  Severity::Error, "Data/crate_data: root: the required crate id \"mystery_box_spawn75\" is missing"},
        BreakCase{"MissingGiftBox", [](Documents& d) { d.boxes.mysteryBoxData.erase(d.boxes.mysteryBoxData.begin()); },
                  Severity::Error,
                  "Data/mystery_box_data: mysteryBoxData: has no entry for the gift box \"mystery_box_shop\""},
        BreakCase{"AllZeroMysteryWeights", [](Documents& d) { d.secondWeights.mysteryWeightData[0].weight = 0; },
                  Severity::Error,
                  "Data/mystery_weight_data2: mysteryWeightData: all weights of crateId \"mystery_box_shop\" are 0"},
        BreakCase{"MysteryContentThatIsNoBuilding",
                  [](Documents& d) { d.firstWeights.mysteryWeightData[0].resultId = "castle_9"; }, Severity::Error,
                  "Data/mystery_weight_data: mysteryWeightData[0].resultId: \"castle_9\" is not a building id of "
                  "Data/Squishys/squishy_data"},
        BreakCase{"AllZeroSpecialBuildingWeights",
                  [](Documents& d) { d.specialResults.buildingSpawnResult[0].weight = 0; }, Severity::Error,
                  "Data/Squishys/squishy_spawn_result_data: buildingSpawnResult: all weights of mergeId "
                  "\"residential_3\" are 0"}),
    [](const testing::TestParamInfo<BreakCase>& param) { return param.param.name; });

// Two of the three changes are errors and maxCrates at 0 is a warning, so two lines are expected.
// They are separated by a newline with none at the end, and the config comes before the buildings.
TEST(ConfigValidation, ErrorDescriptionListsErrorsOnlyOnePerLine) {
  Documents documents;
  documents.first.crateSpawnTime = 0;
  documents.first.maxCrates = 0;
  documents.buildings.buildingData[0].softCurrencyGenPeriod = -1;
  const auto problems = ValidateConfiguration(documents.Set());
  EXPECT_EQ(DescribeConfigurationErrors(problems),
            "Data/gameConfig: crateSpawnTime: must be above 0, is 0\n"
            "Data/Squishys/squishy_data: buildingData[0].softCurrencyGenPeriod: must be above 0, is -1 "
            "(building \"residential_0\")");
}

}  // namespace
