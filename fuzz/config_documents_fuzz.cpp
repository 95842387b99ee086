// The configuration documents and their validator. The first byte picks the document (in the
// data provider's load order, then the production-rate table), the rest is its text. For any
// text: reading never crashes; a document that reads re-encodes to JSON that reads back to the
// same encoding; and the validator, run over the shipped set with this document in its place,
// never crashes and reports every problem under a document name it knows.
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "framework/common/json_fields.h"
#include "fuzz_check.h"
#include "round_trip.h"
#include "game/data/audio_event_map_data.h"
#include "game/data/building_spawn_chance.h"
#include "game/data/config_validation.h"
#include "game/data/tutorial_crates.h"
#include "game/data/tutorial_data.h"

namespace {

std::string Shipped(const std::string& path) {
  const char* root = std::getenv("QUENBY_RESOURCES");
  std::ifstream in(std::string(root != nullptr ? root : "resources") + "/" + path + ".json");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <class T>
std::shared_ptr<T> Read(std::string_view text, std::string_view name) {
  try {
    auto value = std::make_shared<T>();
    ReadJson(ParseJsonText(text, name), *value);
    return value;
  } catch (const JsonReadError&) {
    return nullptr;
  }
}

// The shipped set, decoded once; a fuzzed document replaces one member for one input.
struct Shipped_ {
  std::shared_ptr<GameConfig> first = Read<GameConfig>(Shipped("Data/gameConfig"), "gameConfig");
  std::shared_ptr<GameConfig> second = Read<GameConfig>(Shipped("Data/second_world_data"), "second");
  std::shared_ptr<BuildingData> buildings = Read<BuildingData>(Shipped("Data/Squishys/squishy_data"), "squishy");
  std::shared_ptr<BuildingSpawnResultRoot> results =
      Read<BuildingSpawnResultRoot>(Shipped("Data/Squishys/squishy_spawn_result_data"), "results");
  std::shared_ptr<BuildingSpawning> spawning = Read<BuildingSpawning>(Shipped("Data/buildingSpawning"), "spawning");
  std::shared_ptr<PlayerProgressionDataRoot> progression1 =
      Read<PlayerProgressionDataRoot>(Shipped("Data/player_progression_data"), "p1");
  std::shared_ptr<PlayerProgressionDataRoot> progression2 =
      Read<PlayerProgressionDataRoot>(Shipped("Data/second_player_progression_data"), "p2");
  std::shared_ptr<CrateData> crates = Read<CrateData>(Shipped("Data/crate_data"), "crates");
  std::shared_ptr<MysteryBoxDataRoot> boxes = Read<MysteryBoxDataRoot>(Shipped("Data/mystery_box_data"), "boxes");
  std::shared_ptr<MysteryWeightDataRoot> weights1 =
      Read<MysteryWeightDataRoot>(Shipped("Data/mystery_weight_data"), "w1");
  std::shared_ptr<MysteryWeightDataRoot> weights2 =
      Read<MysteryWeightDataRoot>(Shipped("Data/mystery_weight_data2"), "w2");
  std::shared_ptr<SoftCurrencyGenFactory> rates =
      Read<SoftCurrencyGenFactory>(Shipped("Data/SoftCurrencyGenFactory"), "rates");

  ConfigurationSet Set() const {
    return {first.get(),        second.get(), buildings.get(), results.get(),  spawning.get(),  progression1.get(),
            progression2.get(), crates.get(), boxes.get(),     weights1.get(), weights2.get(), rates.get()};
  }
};

void Validate(const ConfigurationSet& set) {
  for (const ConfigurationProblem& p : ValidateConfiguration(set)) {
    FUZZ_CHECK(!p.document.empty() && !p.detail.empty(), "a problem without its document or detail");
  }
}

// Reads the document as T, checks the round trip, and validates the set with it in `slot`.
template <class T>
void Check(std::string_view text, const T* ConfigurationSet::*slot) {
  std::shared_ptr<T> value = Read<T>(text, "fuzzed");
  if (!value) return;
  fuzz_support::RoundTrip(*value);
  if (slot == nullptr) return;
  static const Shipped_ shipped;
  ConfigurationSet set = shipped.Set();
  set.*slot = value.get();
  Validate(set);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::QuietLog();
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 16) {
    case 0: Check<GameConfig>(text, &ConfigurationSet::firstWorldConfig); break;
    case 1: Check<GameConfig>(text, &ConfigurationSet::secondWorldConfig); break;
    case 2: Check<BuildingData>(text, &ConfigurationSet::buildings); break;
    case 3: Check<BuildingSpawnChanceRoot>(text, nullptr); break;
    case 4: Check<BuildingSpawnResultRoot>(text, &ConfigurationSet::specialBuildingResults); break;
    case 5: Check<BuildingSpawning>(text, &ConfigurationSet::buildingSpawning); break;
    case 6: Check<PlayerProgressionDataRoot>(text, &ConfigurationSet::firstWorldProgression); break;
    case 7: Check<PlayerProgressionDataRoot>(text, &ConfigurationSet::secondWorldProgression); break;
    case 8: Check<TutorialDataRoot>(text, nullptr); break;
    case 9: Check<AudioEventMapData>(text, nullptr); break;
    case 10: Check<TutorialCrates>(text, nullptr); break;
    case 11: Check<MysteryBoxDataRoot>(text, &ConfigurationSet::mysteryBoxes); break;
    case 12: Check<MysteryWeightDataRoot>(text, &ConfigurationSet::firstWorldMysteryWeights); break;
    case 13: Check<MysteryWeightDataRoot>(text, &ConfigurationSet::secondWorldMysteryWeights); break;
    case 14: Check<CrateData>(text, &ConfigurationSet::crates); break;
    default: Check<SoftCurrencyGenFactory>(text, &ConfigurationSet::productionRates); break;
  }
  return 0;
}
