#pragma once
// A small hand-made game for the data provider's tests: every configuration document written into
// a temporary resources folder, an engine over it with a hand-set device clock, and the
// persistency stack over the engine's in-memory preferences store.
//
// The content (first world unless noted):
//   buildings   residential_0 (level 0, price 100, +10 %), residential_1 (level 1, last level,
//               price 900, +10 %, bought once residential_0 is discovered), park_0 (last level,
//               price 100, +10 %, needs residential_1), monument_0 (last level, not sold, needs
//               park_0), sunset_residential_0 (Second, price 50, needs residential_0)
//   progression First: levels 0..7 at exp 0, 80, 200, 300, 400, 500, 600, 700; cells (0,0) and
//               (1,0) at level 0, (2,0) at level 1, (3,0) at level 2; camera size 5, 6, 7, ...
//               Second: levels 0..2 at exp 0, 20, 50
//   mystery     "mystery_box_spawn" opens at level 1 with chances 30 / 60 / 75; contents in order
//               residential_1 (1), park_0 (3), monument_0 (1); the gift box "mystery_box_shop"
//   rates       2 and 5 gold per period at levels 0 and 1 (First), 3 at level 0 (Second)
//   initial record: residential_0 discovered, no world records (upgraded on load)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/data/crate_ids.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/i_game_data_context.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/time/date_time.h"
#include "support/temp_dir.h"

namespace data_provider_testing {

// 2024-01-01 00:00 UTC.
inline constexpr std::int64_t StartUtcTicks = 638396640000000000;

inline std::map<std::string, std::string> FixtureDocuments() {
  std::map<std::string, std::string> docs;
  docs["Data/gameConfig"] = R"({"gridSize": {"x": 4, "y": 4}, "crateSpawnTime": 10, "maxCrates": 5, "cellSpacingFactor": 1, "maxOfflineTime": 7200})";
  docs["Data/second_world_data"] = R"({"gridSize": {"x": 4, "y": 4}, "crateSpawnTime": 10, "maxCrates": 5, "cellSpacingFactor": 1, "maxOfflineTime": 7200})";
  docs["Data/Squishys/squishy_data"] = R"({"buildingData": [
    {"buildingType": "Residential", "id": "residential_0", "level": 0, "softCurrencyGenPeriod": 5,
     "baseUpgradeCost": 100, "upgradeCostIncreasePerPurchase": 10, "maxMergeMult": 2, "worldType": 0},
    {"buildingType": "Residential", "id": "residential_1", "level": 1, "softCurrencyGenPeriod": 5,
     "baseUpgradeCost": 900, "upgradeCostIncreasePerPurchase": 10, "maxMergeMult": 1,
     "purchaseUnlockCondition": "residential_0", "worldType": 0},
    {"buildingType": "Park", "id": "park_0", "level": 0, "softCurrencyGenPeriod": 5,
     "baseUpgradeCost": 100, "upgradeCostIncreasePerPurchase": 10, "maxMergeMult": 1,
     "purchaseUnlockCondition": "residential_1", "worldType": 0},
    {"buildingType": "Monument", "id": "monument_0", "level": 0, "softCurrencyGenPeriod": 5,
     "baseUpgradeCost": 0, "maxMergeMult": 1, "purchaseUnlockCondition": "park_0", "worldType": 0},
    {"buildingType": "Residential", "id": "sunset_residential_0", "level": 0, "softCurrencyGenPeriod": 5,
     "baseUpgradeCost": 50, "maxMergeMult": 1, "purchaseUnlockCondition": "residential_0", "worldType": 1}
  ]})";
  docs["Data/Squishys/squishy_spawn_chance_data"] = R"({"buildingSpawnChance": []})";
  docs["Data/Squishys/squishy_spawn_result_data"] = R"({"buildingSpawnResult": []})";
  docs["Data/buildingSpawning"] = R"({"buildings": [{"weight": 1, "type": 1, "level": 0}]})";
  docs["Data/player_progression_data"] = R"({"playerProgressionData": [
    {"level": 0, "exp": 0, "cameraSize": 5, "cameraXPosition": 1, "cameraYPosition": 2,
     "availableCells": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]},
    {"level": 1, "exp": 80, "cameraSize": 6, "cameraXPosition": 11, "cameraYPosition": 12,
     "availableCells": [{"x": 2, "y": 0}]},
    {"level": 2, "exp": 200, "cameraSize": 7, "cameraXPosition": 21, "cameraYPosition": 22,
     "availableCells": [{"x": 3, "y": 0}]},
    {"level": 3, "exp": 300, "cameraSize": 8}, {"level": 4, "exp": 400, "cameraSize": 9},
    {"level": 5, "exp": 500, "cameraSize": 10}, {"level": 6, "exp": 600, "cameraSize": 11},
    {"level": 7, "exp": 700, "cameraSize": 12}
  ]})";
  docs["Data/second_player_progression_data"] = R"({"playerProgressionData": [
    {"level": 0, "exp": 0, "cameraSize": 50, "availableCells": [{"x": 0, "y": 1}]},
    {"level": 1, "exp": 20, "cameraSize": 60, "availableCells": [{"x": 1, "y": 1}]},
    {"level": 2, "exp": 50, "cameraSize": 70}
  ]})";
  docs["Data/tutorial"] = R"({"tutorialData": []})";
  docs["Data/audio_event_map"] = R"({"audioEvents": [{"eventId": "merge", "filename": "merge_pop"}]})";
  docs["Data/tutorial_crates"] = R"({"positions": [{"x": 0, "y": 0}]})";
  docs["Data/mystery_box_data"] = R"({"mysteryBoxData": [
    {"crateId": "mystery_box_shop", "unlockLevel": 0, "chance": 0, "chance2": 0, "chance3": 0, "respinCost": 3},
    {"crateId": "mystery_box_spawn", "unlockLevel": 1, "chance": 30, "chance2": 60, "chance3": 75, "respinCost": 5}
  ]})";
  docs["Data/mystery_weight_data"] = R"({"mysteryWeightData": [
    {"crateId": "mystery_box_spawn", "resultId": "residential_1", "weight": 1},
    {"crateId": "mystery_box_shop", "resultId": "residential_1", "weight": 1},
    {"crateId": "mystery_box_spawn", "resultId": "park_0", "weight": 3},
    {"crateId": "mystery_box_spawn", "resultId": "monument_0", "weight": 1}
  ]})";
  docs["Data/mystery_weight_data2"] = R"({"mysteryWeightData": [
    {"crateId": "mystery_box_spawn", "resultId": "sunset_residential_0", "weight": 1}
  ]})";
  std::string crates = R"({"root": [)";
  for (std::string_view id : CrateIds::Required) {
    const bool mystery = id.starts_with("mystery_box") || id.starts_with("movie_box");
    crates += R"({"id": ")" + std::string(id) + R"(", "crateType": ")" + (mystery ? "MysteryBox" : "Normal") +
              R"(", "buildingType": "Residential"},)";
  }
  crates += R"({"id": "crate_park", "crateType": "Normal", "buildingType": "Park"}]})";
  docs["Data/crate_data"] = crates;
  docs["Data/SoftCurrencyGenFactory"] = R"({"softCurrencyGen": [2, 5], "softCurrencyGenSecondWorld": [3]})";
  docs["Data/defaultPlayerData"] = R"({"playerBuildings": [], "unlockedBuildingIds": ["residential_0"]})";
  return docs;
}

// Records what the provider publishes.
class RecordingDataContext : public IGameDataContext {
 public:
  void SetCurrPlayerSoftCurrency(double currency, WorldType world) override {
    softCurrency.emplace_back(currency, world);
  }
  void SetCurrPlayerExperience(std::int32_t exp, WorldType world) override { experience.emplace_back(exp, world); }
  void SetCurrPlayerHardCurrency(double amount) override { hardCurrency.push_back(amount); }
  void UpdateCrateTimerRewardedActive(bool value) override { crateTimerRewardedActive.push_back(value); }

  std::vector<std::pair<double, WorldType>> softCurrency;
  std::vector<std::pair<std::int32_t, WorldType>> experience;
  std::vector<double> hardCurrency;
  std::vector<bool> crateTimerRewardedActive;
};

class DataProviderTest : public ::testing::Test {
 protected:
  static constexpr const char* PlayerKey = "Data/defaultPlayerData";

  DataProviderTest() {
    for (const auto& [path, text] : FixtureDocuments()) WriteDocument(path, text);
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{resources.Path(), 7}, nullptr);
    engine->clock.UseManualDeviceClock(StartUtcTicks);
    StartPersistency();
  }

  void WriteDocument(const std::string& path, const std::string& text) {
    const auto file = resources.Path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  void RemoveDocument(const std::string& path) { std::filesystem::remove(resources.Path() / (path + ".json")); }

  // The persistency stack as a fresh process builds it over the same preferences store.
  void StartPersistency() {
    adapter = std::make_shared<PlayerPrefsAdapter>(engine->Preferences(), false, "");
    service = std::make_shared<PersistencyService>(std::vector<std::shared_ptr<IDataStoreAdapter>>{adapter});
    service->Awake();
    playerWrites = 0;
    AddListener(*service, PlayerKey, [this](const std::string&, const PersistencyValue&) { ++playerWrites; });
  }

  // Wakes and starts a new provider and hands it the persistency service, as start-up does.
  DataProvider& StartProvider() {
    provider = std::make_unique<DataProvider>(*engine);
    provider->SetDataContext(context);
    provider->Awake();
    provider->Start();
    provider->RegisterProvider(service);
    return *provider;
  }

  // What the next launch sees: unsaved store changes are dropped, and everything starts again.
  DataProvider& Restart() {
    provider.reset();
    engine->Preferences().SimulateRestart();
    StartPersistency();
    return StartProvider();
  }

  void OpenSaveGate() { service->SetBool("Stepfff", true, true); }
  void StorePlayerText(const std::string& text) { service->SetString(PlayerKey, text, true); }
  std::string StoredPlayerText() const { return service->GetString(PlayerKey, ""); }
  nlohmann::json StoredPlayerJson() const { return nlohmann::json::parse(StoredPlayerText()); }

  PlayerData& Record() { return provider->GetPlayerData(); }
  void AdvanceGameTime(double seconds) { engine->clock.Advance(seconds); }

  platform::LogCapture log;
  testing_support::TempDir resources;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<PlayerPrefsAdapter> adapter;
  std::shared_ptr<PersistencyService> service;
  std::shared_ptr<RecordingDataContext> context = std::make_shared<RecordingDataContext>();
  std::unique_ptr<DataProvider> provider;
  int playerWrites = 0;
};

}  // namespace data_provider_testing
