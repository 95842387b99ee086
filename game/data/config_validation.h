#pragma once
// ValidateConfiguration: checks the loaded configuration documents for content that would crash
// or hang the game later, so that start-up can stop with a message naming the document and the
// member instead ("Data/gameConfig: crateSpawnTime: must be above 0, is 0").
//
// Errors are content the game cannot run with (a crash or an endless loop follows at the first
// use); warnings are content that breaks one feature only under some condition. A document left
// null in the set is not checked, nor are the cross-checks that need it.

#include <string>
#include <vector>

#include "game/data/building_data.h"
#include "game/data/building_spawn_result.h"
#include "game/data/building_spawning.h"
#include "game/data/crate_data.h"
#include "game/data/game_config.h"
#include "game/data/mystery_box_data.h"
#include "game/data/mystery_weight_data.h"
#include "game/data/player_progression_data.h"
#include "game/data/tutorial_crates.h"
#include "game/rules/soft_currency_gen_factory.h"

struct ConfigurationProblem {
  enum class Severity { Error, Warning };

  Severity severity = Severity::Error;
  std::string document;  // resource path, e.g. "Data/gameConfig"
  std::string member;    // member path within it, e.g. "buildingData[3].softCurrencyGenPeriod"
  std::string detail;    // what is wrong, e.g. "must be above 0, is 0"

  // "<document>: <member>: <detail>"
  std::string Message() const;
};

// The documents to check, as the data provider decoded them.
struct ConfigurationSet {
  const GameConfig* firstWorldConfig = nullptr;                       // "Data/gameConfig"
  const GameConfig* secondWorldConfig = nullptr;                      // "Data/second_world_data"
  const BuildingData* buildings = nullptr;                            // "Data/Squishys/squishy_data"
  const BuildingSpawnResultRoot* specialBuildingResults = nullptr;    // "Data/Squishys/squishy_spawn_result_data"
  const BuildingSpawning* buildingSpawning = nullptr;                 // "Data/buildingSpawning"
  const PlayerProgressionDataRoot* firstWorldProgression = nullptr;   // "Data/player_progression_data"
  const PlayerProgressionDataRoot* secondWorldProgression = nullptr;  // "Data/second_player_progression_data"
  const CrateData* crates = nullptr;                                  // "Data/crate_data"
  const MysteryBoxDataRoot* mysteryBoxes = nullptr;                   // "Data/mystery_box_data"
  const MysteryWeightDataRoot* firstWorldMysteryWeights = nullptr;    // "Data/mystery_weight_data"
  const MysteryWeightDataRoot* secondWorldMysteryWeights = nullptr;   // "Data/mystery_weight_data2"
  const SoftCurrencyGenFactory* productionRates = nullptr;            // "SoftCurrencyGenFactory"
  const TutorialCrates* tutorialCrates = nullptr;                     // "Data/tutorial_crates"
};

// Every problem found, errors and warnings, in document order.
std::vector<ConfigurationProblem> ValidateConfiguration(const ConfigurationSet& set);

bool HasConfigurationErrors(const std::vector<ConfigurationProblem>& problems);
// One message per line, errors only, for the error that stops start-up.
std::string DescribeConfigurationErrors(const std::vector<ConfigurationProblem>& problems);
