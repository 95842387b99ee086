/*
 * Checks loaded configuration tables for values the game could not work with, and collects the
 * findings in a list so that one run can report many mistakes. ValidateConfiguration is the entry
 * point; a null table in its set skips the checks that need it. The check functions append through
 * one Problems object, so findings stand in the order the checks ran, and a finding in one table
 * does not keep the next table from being checked. HasConfigurationErrors and
 * DescribeConfigurationErrors then read the list and pass over warnings.
 */
#include "game/data/config_validation.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "game/data/crate_ids.h"
#include "game/data/data_paths.h"

namespace {

using Severity = ConfigurationProblem::Severity;

// Appends findings to a list it does not own; the list must outlive this object. The two methods
// differ in severity alone, and that severity decides whether HasConfigurationErrors counts the
// finding.
class Problems {
 public:
  explicit Problems(std::vector<ConfigurationProblem>& out) : out_(out) {}

  void Error(std::string_view document, std::string member, std::string detail) {
    // The document name is copied into the record, so the finding does not depend on the caller's
    // string staying alive.
    out_.push_back({Severity::Error, std::string(document), std::move(member), std::move(detail)});
  }
  void Warning(std::string_view document, std::string member, std::string detail) {
    out_.push_back({Severity::Warning, std::string(document), std::move(member), std::move(detail)});
  }

 private:
  std::vector<ConfigurationProblem>& out_;
};

// Used for message text; a value other than Second reads as "First".
std::string_view WorldName(WorldType world) { return world == WorldType::Second ? "Second" : "First"; }

// Scans the whole catalogue for an exact match of type, level and world. The same type and level
// in the other world does not count.
bool HasBuilding(const BuildingData& catalogue, BuildingType type, int level, WorldType world) {
  return std::any_of(catalogue.buildingData.begin(), catalogue.buildingData.end(), [&](const BuildingVO& b) {
    return b.buildingType == type && b.level == level && b.worldType == world;
  });
}

bool HasBuildingId(const BuildingData& catalogue, std::string_view id) {
  return std::any_of(catalogue.buildingData.begin(), catalogue.buildingData.end(),
                     [&](const BuildingVO& b) { return b.id == id; });
}

// Checks one world's settings; the document name tells the two worlds apart in the messages. A
// member listed as missing gets one "missing" error and its value is not judged, so a default left
// in its place does not produce a second, misleading error.
void CheckGameConfig(const GameConfig& config, std::string_view document, Problems& problems) {
  auto missing = [&](std::string_view member) {
    return std::find(config.missingMembers.begin(), config.missingMembers.end(), member) != config.missingMembers.end();
  };
  for (const std::string& member : config.missingMembers) problems.Error(document, member, "missing");
  if (!missing("gridSize")) {
    // The size is tested for being too small first and too large second, so a grid of 0 cells by a
    // huge number gives one error. A side equal to MaxGridSide is accepted.
    if (config.gridSize.x < 1 || config.gridSize.y < 1) {
      problems.Error(document, "gridSize",
                     fmt::format("must be at least 1 x 1 cells, is {} x {}", config.gridSize.x, config.gridSize.y));
    } else if (config.gridSize.x > GameConfig::MaxGridSide || config.gridSize.y > GameConfig::MaxGridSide) {
      problems.Error(document, "gridSize",
                     fmt::format("must be at most {0} x {0} cells, is {1} x {2}", GameConfig::MaxGridSide,
                                 config.gridSize.x, config.gridSize.y));
    }
  }
  // Cells would all stand on one point.
  if (!missing("cellSpacingFactor") && !(config.cellSpacingFactor > 0.0f)) {
    problems.Error(document, "cellSpacingFactor", fmt::format("must be above 0, is {}", config.cellSpacingFactor));
  }
  // Time away would never pay.
  if (!missing("maxOfflineTime") && !(config.maxOfflineTime > 0.0f)) {
    problems.Error(document, "maxOfflineTime", fmt::format("must be above 0, is {}", config.maxOfflineTime));
  }
  // A zero interval drops a crate every frame and makes the offline count endless.
  if (!missing("crateSpawnTime") && !(config.crateSpawnTime > 0.0f)) {
    problems.Error(document, "crateSpawnTime", fmt::format("must be above 0, is {}", config.crateSpawnTime));
  }
  // A warning, not an error: the game can run without crates. Negative numbers are reported the
  // same way as 0.
  if (!missing("maxCrates") && config.maxCrates < 1) {
    problems.Warning(document, "maxCrates", fmt::format("is {}: no crate will ever drop", config.maxCrates));
  }
}

// Unlocked cells the grid does not have would be looked up and not found.
void CheckProgressionCells(const PlayerProgressionDataRoot& progression, const GameConfig& config,
                           std::string_view document, Problems& problems) {
  for (std::size_t i = 0; i < progression.playerProgressionData.size(); ++i) {
    const auto& cells = progression.playerProgressionData[i].availableCells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const auto& cell = cells[c];
      // Cells count from 0, so the size itself is already outside: a 5 x 4 grid accepts x from 0
      // to 4 and y from 0 to 3, and cell 5,0 is reported.
      if (cell.x < 0 || cell.y < 0 || cell.x >= config.gridSize.x || cell.y >= config.gridSize.y) {
        problems.Error(document, fmt::format("playerProgressionData[{}].availableCells[{}]", i, c),
                       fmt::format("cell {},{} lies outside the {} x {} grid", cell.x, cell.y, config.gridSize.x,
                                   config.gridSize.y));
      }
    }
  }
}

// Checks the entries one by one and against each other. An empty catalogue gives a single error
// and ends the check, as there are no entries to look at.
void CheckBuildings(const BuildingData& catalogue, Problems& problems) {
  constexpr std::string_view document = DataPaths::SQUISHY_DATA;
  if (catalogue.buildingData.empty()) {
    problems.Error(document, "buildingData", "is empty");
    return;
  }
  for (std::size_t i = 0; i < catalogue.buildingData.size(); ++i) {
    const BuildingVO& b = catalogue.buildingData[i];
    const std::string at = fmt::format("buildingData[{}]", i);
    if (b.id.empty()) problems.Error(document, at + ".id", "is empty");
    // Compares with earlier entries alone, so a pair of equal ids is reported once, at the later
    // one. With the same id at 0, 3 and 7, entries 3 and 7 are both reported as repeating entry 0,
    // because the search stops at its first match. Empty ids are skipped; they already have their
    // own error.
    for (std::size_t j = 0; j < i && !b.id.empty(); ++j) {
      if (catalogue.buildingData[j].id == b.id) {
        problems.Error(document, at + ".id", fmt::format("\"{}\" is also the id of buildingData[{}]", b.id, j));
        break;
      }
    }
    // Offline earnings divide by the period.
    if (!(b.softCurrencyGenPeriod > 0.0f)) {
      problems.Error(document, at + ".softCurrencyGenPeriod",
                     fmt::format("must be above 0, is {} (building \"{}\")", b.softCurrencyGenPeriod, b.id));
    }
    // A merge asks the catalogue for the next level and uses what it gets.
    if (!IsLastLevelOfFamily(b) && !HasBuilding(catalogue, b.buildingType, b.level + 1, b.worldType)) {
      problems.Error(document, at + ".maxMergeMult",
                     fmt::format("\"{}\" can be merged, but there is no {} level {} in world {}", b.id,
                                 EnumName(b.buildingType), b.level + 1, WorldName(b.worldType)));
    }
  }
}

// Compares the length of each world's rate table with the highest building level of that world,
// then checks the rates themselves. A table longer than needed is accepted.
void CheckProductionRates(const SoftCurrencyGenFactory& rates, const BuildingData& catalogue, Problems& problems) {
  constexpr std::string_view document = DataPaths::SOFT_CURRENCY_GEN_FACTORY;
  auto check = [&](WorldType world, const std::vector<double>& table, std::string_view member) {
    // Starts below the lowest level, so a world without buildings stays at -1 and needs no rates.
    int highest = -1;
    for (const BuildingVO& b : catalogue.buildingData) {
      if (b.worldType == world) highest = std::max(highest, b.level);
    }
    // Levels start at 0, so a highest level of 9 needs 10 entries and a table of 9 fails. The test
    // for -1 comes first because the cast would turn -1 into a huge number and make the comparison
    // true for the table.
    if (highest >= 0 && table.size() <= static_cast<std::size_t>(highest)) {
      problems.Error(document, std::string(member),
                     fmt::format("has {} levels, but buildings of world {} reach level {}", table.size(),
                                 WorldName(world), highest));
    }
  };
  check(WorldType::First, rates.softCurrencyGen, "softCurrencyGen");
  check(WorldType::Second, rates.softCurrencyGenSecondWorld, "softCurrencyGenSecondWorld");
  // Production never takes gold away.
  auto notNegative = [&](const std::vector<double>& table, std::string_view member) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (!(table[i] >= 0.0)) problems.Error(document, fmt::format("{}[{}]", member, i), fmt::format("must be at least 0, is {}", table[i]));
    }
  };
  notNegative(rates.softCurrencyGen, "softCurrencyGen");
  notNegative(rates.softCurrencyGenSecondWorld, "softCurrencyGenSecondWorld");
}

// Checks the weights on their own and, when a catalogue is given, that each entry can be built. A
// null catalogue skips the lookups but not the weight checks.
void CheckBuildingSpawning(const BuildingSpawning& spawning, const BuildingData* catalogue, Problems& problems) {
  constexpr std::string_view document = DataPaths::BUILDING_SPAWNING;
  if (spawning.buildings.empty()) {
    problems.Error(document, "buildings", "is empty: no crate content can be drawn");
    return;
  }
  double total = 0.0;
  for (std::size_t i = 0; i < spawning.buildings.size(); ++i) {
    const Cargo& cargo = spawning.buildings[i];
    if (!(cargo.weight >= 0.0f)) {
      problems.Error(document, fmt::format("buildings[{}].weight", i),
                     fmt::format("must not be negative, is {}", cargo.weight));
    } else {
      // Just valid weights are summed. A negative one could cancel a good one, and a NaN would
      // turn the whole total into NaN and cause the "all weights are 0" error as well.
      total += cargo.weight;
    }
    if (catalogue == nullptr) continue;
    // An entry carries no world, so its building must exist in both. One that is absent from both
    // worlds gives two errors.
    for (WorldType world : {WorldType::First, WorldType::Second}) {
      if (!HasBuilding(*catalogue, cargo.type, cargo.level, world)) {
        problems.Error(document, fmt::format("buildings[{}]", i),
                       fmt::format("there is no {} level {} in world {} of {}", EnumName(cargo.type), cargo.level,
                                   WorldName(world), DataPaths::SQUISHY_DATA));
      }
    }
  }
  if (!(total > 0.0)) problems.Error(document, "buildings", "all weights are 0: no crate content can be drawn");

  // The better-crates tiers replace the draw by the first entry's family at levels 1 to 6.
  if (catalogue == nullptr) return;
  // The list is known to hold an entry here, because an empty one returned above. Reordering the
  // table can change this family even when the weights stay the same.
  const BuildingType tierType = spawning.buildings.front().type;
  for (WorldType world : {WorldType::First, WorldType::Second}) {
    for (int level = 1; level <= 6; ++level) {
      if (!HasBuilding(*catalogue, tierType, level, world)) {
        problems.Warning(document, "buildings[0].type",
                         fmt::format("the better-crates tiers need {} levels 1 to 6 in world {}; level {} is missing",
                                     EnumName(tierType), WorldName(world), level));
        // One warning per world is enough: if levels 5 and 6 are both absent, level 5 is named and
        // the search goes on with the next world.
        break;
      }
    }
  }
}

// Checks one world's level table by position. Both tests run on each entry, so one entry can give
// two errors.
void CheckProgression(const PlayerProgressionDataRoot& table, std::string_view document, Problems& problems) {
  const auto& entries = table.playerProgressionData;
  if (entries.empty()) {
    problems.Error(document, "playerProgressionData", "is empty");
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PlayerProgressionData& entry = entries[i];
    // Levels are looked up by number and the bar divides by the step between two thresholds, so
    // the table must run 0, 1, 2, ... with strictly rising experience.
    if (entry.level != static_cast<int>(i)) {
      problems.Error(document, fmt::format("playerProgressionData[{}].level", i),
                     fmt::format("levels must run 0, 1, 2, ... in order; expected {}, is {}", i, entry.level));
    }
    // Equal values fail too, because their step would be 0. The comparison is with the direct
    // predecessor: for 0, 100, 50, 60 just the 50 is reported, as 60 is above 50. The first entry
    // has no predecessor and may hold any experience.
    if (i > 0 && entry.exp <= entries[i - 1].exp) {
      problems.Error(document, fmt::format("playerProgressionData[{}].exp", i),
                     fmt::format("must be above the previous level's {}, is {}", entries[i - 1].exp, entry.exp));
    }
  }
}

// Reports one error for each required id that no crate carries. Further crates in the table are
// accepted.
void CheckCrates(const CrateData& crates, Problems& problems) {
  for (std::string_view id : CrateIds::Required) {
    const bool present =
        std::any_of(crates.root.begin(), crates.root.end(), [&](const CrateVO& crate) { return crate.id == id; });
    if (!present)
      problems.Error(DataPaths::CRATE_DATA, "root", fmt::format("the required crate id \"{}\" is missing", id));
  }
}

void CheckMysteryBoxes(const MysteryBoxDataRoot& boxes, Problems& problems) {
  const bool hasGiftBox =
      std::any_of(boxes.mysteryBoxData.begin(), boxes.mysteryBoxData.end(),
                  [](const MysteryBoxData& box) { return box.crateId == CrateIds::GIFT_BOX_SHOP_ID; });
  if (!hasGiftBox) {
    problems.Error(DataPaths::MYSTERY_BOX_DATA, "mysteryBoxData",
                   fmt::format("has no entry for the gift box \"{}\"", CrateIds::GIFT_BOX_SHOP_ID));
  }
}

// Shared by the mystery-box contents and the special-building results: weighted picks grouped by
// a key, whose results must be catalogue buildings.
template <class Entry, class KeyOf>
void CheckWeightedResults(const std::vector<Entry>& entries, std::string_view document, std::string_view listName,
                          std::string_view keyName, KeyOf keyOf, const BuildingData* catalogue, Problems& problems) {
  // The map sorts its keys, so this list keeps the table's order for the final messages.
  std::vector<std::string> keys;  // in order of first appearance
  std::map<std::string, double> totals;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const std::string key = keyOf(entry);
    // The key is recorded before its weight is judged, so a group whose weights are all invalid
    // still reaches the total check below.
    if (totals.find(key) == totals.end()) {
      keys.push_back(key);
      totals[key] = 0.0;
    }
    if (!(entry.weight >= 0.0f)) {
      problems.Error(document, fmt::format("{}[{}].weight", listName, i),
                     fmt::format("must not be negative, is {}", entry.weight));
    } else {
      totals[key] += entry.weight;
    }
    // The id alone is looked up, so a building of either world satisfies the check.
    if (catalogue != nullptr && !HasBuildingId(*catalogue, entry.resultId)) {
      problems.Error(document, fmt::format("{}[{}].resultId", listName, i),
                     fmt::format("\"{}\" is not a building id of {}", entry.resultId, DataPaths::SQUISHY_DATA));
    }
  }
  for (const std::string& key : keys) {
    // Totals are kept per key, so one group cannot hide another: with weights 2 and 0 for A and 0
    // and 0 for B, A totals 2 and passes while B is reported. An empty list has no keys and gives
    // no error here.
    if (!(totals[key] > 0.0)) {
      problems.Error(document, std::string(listName), fmt::format("all weights of {} \"{}\" are 0", keyName, key));
    }
  }
}

}  // namespace

// Joins the parts with colons, as in "document: member: detail". An empty member is left out
// together with its colon, giving "document: detail".
std::string ConfigurationProblem::Message() const {
  std::string text = document;
  if (!member.empty()) text += ": " + member;
  return text + ": " + detail;
}

// Runs the checks table by table and returns the findings, an empty list when there are none. A
// null table is not itself reported as a problem. Checks that compare two tables need both, except
// those that accept a null catalogue and then do the rest of their work.
std::vector<ConfigurationProblem> ValidateConfiguration(const ConfigurationSet& set) {
  std::vector<ConfigurationProblem> found;
  Problems problems(found);

  if (set.firstWorldConfig) CheckGameConfig(*set.firstWorldConfig, DataPaths::GAME_CONFIG, problems);
  if (set.secondWorldConfig) CheckGameConfig(*set.secondWorldConfig, DataPaths::SECOND_WORLD_DATA, problems);
  if (set.buildings) CheckBuildings(*set.buildings, problems);
  if (set.specialBuildingResults) {
    CheckWeightedResults(
        set.specialBuildingResults->buildingSpawnResult, DataPaths::SQUISHY_SPAWN_RESULT_DATA, "buildingSpawnResult",
        "mergeId", [](const BuildingSpawnResult& r) { return r.mergeId; }, set.buildings, problems);
  }
  if (set.buildingSpawning) CheckBuildingSpawning(*set.buildingSpawning, set.buildings, problems);
  if (set.firstWorldProgression)
    CheckProgression(*set.firstWorldProgression, DataPaths::PLAYER_PROGRESSION_DATA, problems);
  if (set.secondWorldProgression) {
    CheckProgression(*set.secondWorldProgression, DataPaths::SECOND_PLAYER_PROGRESSION_DATA, problems);
  }
  // Each world's cells are compared with that world's own grid, since the two sizes may differ.
  if (set.firstWorldProgression && set.firstWorldConfig) {
    CheckProgressionCells(*set.firstWorldProgression, *set.firstWorldConfig, DataPaths::PLAYER_PROGRESSION_DATA, problems);
  }
  if (set.secondWorldProgression && set.secondWorldConfig) {
    CheckProgressionCells(*set.secondWorldProgression, *set.secondWorldConfig, DataPaths::SECOND_PLAYER_PROGRESSION_DATA,
                          problems);
  }
  // The tutorial places its crates in the first world.
  if (set.tutorialCrates && set.firstWorldConfig) {
    const DovraIntVector2 size = set.firstWorldConfig->gridSize;
    for (std::size_t i = 0; i < set.tutorialCrates->positions.size(); ++i) {
      const DovraIntVector2 at = set.tutorialCrates->positions[i];
      // Same bounds as for the unlocked cells: from 0 up to, but not including, the size.
      if (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y) {
        problems.Error(DataPaths::TUTORIAL_CRATES, fmt::format("positions[{}]", i),
                       fmt::format("cell {},{} lies outside the {} x {} grid", at.x, at.y, size.x, size.y));
      }
    }
  }
  if (set.crates) CheckCrates(*set.crates, problems);
  if (set.mysteryBoxes) CheckMysteryBoxes(*set.mysteryBoxes, problems);
  // A mystery box of a world without contents could never open into anything.
  for (const auto& [weights, document] : {std::pair{set.firstWorldMysteryWeights, DataPaths::MYSTERY_WEIGHT_DATA},
                                          std::pair{set.secondWorldMysteryWeights, DataPaths::MYSTERY_WEIGHT_DATA2}}) {
    // Emptiness is tested here because CheckWeightedResults accepts an empty list, which is
    // allowed for the special-building results.
    if (weights != nullptr && weights->mysteryWeightData.empty()) problems.Error(document, "mysteryWeightData", "is empty");
  }
  if (set.firstWorldMysteryWeights) {
    CheckWeightedResults(
        set.firstWorldMysteryWeights->mysteryWeightData, DataPaths::MYSTERY_WEIGHT_DATA, "mysteryWeightData", "crateId",
        [](const MysteryWeightData& w) { return w.crateId; }, set.buildings, problems);
  }
  if (set.secondWorldMysteryWeights) {
    CheckWeightedResults(
        set.secondWorldMysteryWeights->mysteryWeightData, DataPaths::MYSTERY_WEIGHT_DATA2, "mysteryWeightData",
        "crateId", [](const MysteryWeightData& w) { return w.crateId; }, set.buildings, problems);
  }
  // Without the catalogue there is no highest level to measure the rate tables against, so the
  // check for negative rates is skipped as well.
  if (set.productionRates && set.buildings) CheckProductionRates(*set.productionRates, *set.buildings, problems);
  return found;
}

// Warnings do not count: a list of warnings alone gives false, as does an empty list.
bool HasConfigurationErrors(const std::vector<ConfigurationProblem>& problems) {
  return std::any_of(problems.begin(), problems.end(),
                     [](const ConfigurationProblem& p) { return p.severity == Severity::Error; });
}

// Gives one line per error in the order found, or an empty string when there are no errors.
std::string DescribeConfigurationErrors(const std::vector<ConfigurationProblem>& problems) {
  std::string text;
  for (const ConfigurationProblem& p : problems) {
    if (p.severity != Severity::Error) continue;
    // The line break goes before each message but the first, so the text has no trailing break.
    if (!text.empty()) text += '\n';
    text += p.Message();
  }
  return text;
}
