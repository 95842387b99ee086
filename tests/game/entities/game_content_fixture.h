/*
 * Supplies tests with a complete, editable set of game data and the live objects that read it.
 * Documents and Templates build fresh maps from resource path to text. The GameContentFixture
 * constructor lets a test's edit change the documents, writes both maps to disk, and then builds
 * engine, preferences adapter, persistency service, provider and entity builder in that order,
 * because later ones are constructed from earlier ones. After that a test moves time with Step or
 * StepFor and reaches records through the short accessors.
 */
#pragma once
// A small hand-made game for the entity and world tests: every configuration document and the
// templates written into a temporary resources folder, an engine over it (made current) with a
// hand-set device clock, the persistency stack over the engine's in-memory preferences store, a
// started data provider, and the entity pool with its builder and world manager.
//
// The content:
//   worlds      First: 6 x 8 cells from (2, 0, 3), spacing 1.5, zoom time 0.8 s, crates shake every
//               5 s; Second: 3 x 2 cells from (40, 0, 0), spacing 1
//   progression First: levels 0..9 at exp 0, 100, ..., 900; cells (0,0) (1,0) (2,0) (0,1) at
//               level 0, (1,1) at level 1, (2,1) at level 7, (3,1) at level 8; camera size 5 + level,
//               x 10 · level + 1, y 10 · level + 2
//               Second: levels 0..2 at exp 0, 20, 50; cells (0,0) (1,0) at level 0, (2,0) at level 1
//   buildings   residential_0 (First, level 0, "Prefabs/house" with an animation controller, 2 gold
//               every 5 s, 3 exp), residential_1 (First, level 1, last level, "Prefabs/plain" without
//               one), sunset_residential_0 (Second, last level, "Prefabs/house")
//   crates      every required crate id with "Prefabs/crate" (an animation controller; mystery boxes
//               "Prefabs/mystery"), opening into Residential buildings
//   templates   "Prefabs/Grid/tile" with a GridCellController over its four sprites

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/data/crate_ids.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/entities/entity_builder.h"
#include "game/entities/game_pool.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace game_content_testing {

// 2024-01-01 00:00 UTC.
inline constexpr std::int64_t StartUtcTicks = 638396640000000000;

// Keys carry no extension, since the constructor appends ".json" when it writes them; an edit must
// use the same bare form. Each call returns a new map, so one test's changes cannot reach another.
inline std::map<std::string, std::string> Documents() {
  std::map<std::string, std::string> docs;
  docs["Data/gameConfig"] = R"({"gridSize": {"x": 6, "y": 8}, "gridStartPos": {"x": 2, "y": 3},
    "cellPrefabPath": "Prefabs/Grid/tile", "cellSpacingFactor": 1.5, "cameraZoomOutTime": 0.8,
    "crateSpawnTime": 10, "maxCrates": 5, "maxOfflineTime": 7200, "crateShakeWaitTime": 5})";
  docs["Data/second_world_data"] = R"({"gridSize": {"x": 3, "y": 2}, "gridStartPos": {"x": 40, "y": 0},
    "cellPrefabPath": "Prefabs/Grid/tile", "cellSpacingFactor": 1, "cameraZoomOutTime": 0.3,
    "crateSpawnTime": 10, "maxCrates": 5, "maxOfflineTime": 7200, "crateShakeWaitTime": 9})";
  docs["Data/Squishys/squishy_data"] = R"({"buildingData": [
    {"buildingType": "Residential", "id": "residential_0", "level": 0, "prefabPath": "Prefabs/house",
     "softCurrencyGen": 2, "softCurrencyGenPeriod": 5, "expGain": 3, "maxMergeMult": 2,
     "dimensions": {"x": 1, "y": 1}, "gridPosition": {"x": 0, "y": 0}, "worldType": 0},
    {"buildingType": "Residential", "id": "residential_1", "level": 1, "prefabPath": "Prefabs/plain",
     "softCurrencyGen": 5, "softCurrencyGenPeriod": 8, "expGain": 7, "maxMergeMult": 1,
     "dimensions": {"x": 1, "y": 1}, "worldType": 0},
    {"buildingType": "Residential", "id": "sunset_residential_0", "level": 0, "prefabPath": "Prefabs/house",
     "softCurrencyGen": 3, "softCurrencyGenPeriod": 6, "expGain": 4, "maxMergeMult": 1,
     "dimensions": {"x": 1, "y": 1}, "worldType": 1}
  ]})";
  docs["Data/Squishys/squishy_spawn_chance_data"] = R"({"buildingSpawnChance": []})";
  docs["Data/Squishys/squishy_spawn_result_data"] = R"({"buildingSpawnResult": []})";
  docs["Data/buildingSpawning"] = R"({"buildings": [{"weight": 1, "type": 1, "level": 0}]})";
  std::string first = R"({"playerProgressionData": [)";
  // Only the levels that unlock something are listed; the loop below gives the others an empty
  // cell list.
  const std::map<int, std::string> cells{{0, R"({"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 2, "y": 0}, {"x": 0, "y": 1})"},
                                         {1, R"({"x": 1, "y": 1})"},
                                         {7, R"({"x": 2, "y": 1})"},
                                         {8, R"({"x": 3, "y": 1})"}};
  // Level 7, for example, becomes exp 700, camera size 12, camera position (71, 72) and the single
  // cell (2, 1).
  for (int level = 0; level <= 9; ++level) {
    // The separator goes before every entry but the first, which leaves no trailing comma to break
    // the JSON.
    if (level > 0) first += ",";
    first += "{\"level\": " + std::to_string(level) + ", \"exp\": " + std::to_string(level * 100) +
             ", \"cameraSize\": " + std::to_string(5 + level) + ", \"cameraXPosition\": " +
             std::to_string(10 * level + 1) + ", \"cameraYPosition\": " + std::to_string(10 * level + 2) +
             ", \"availableCells\": [" + (cells.contains(level) ? cells.at(level) : "") + "]}";
  }
  docs["Data/player_progression_data"] = first + "]}";
  // Level 2 leaves out the camera position and the cells, so the content also holds a progression
  // row with fields missing.
  docs["Data/second_player_progression_data"] = R"({"playerProgressionData": [
    {"level": 0, "exp": 0, "cameraSize": 50, "cameraXPosition": 37, "cameraYPosition": 4,
     "availableCells": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]},
    {"level": 1, "exp": 20, "cameraSize": 60, "cameraXPosition": 37, "cameraYPosition": 5,
     "availableCells": [{"x": 2, "y": 0}]},
    {"level": 2, "exp": 50, "cameraSize": 70}
  ]})";
  docs["Data/tutorial"] = R"({"tutorialData": []})";
  docs["Data/audio_event_map"] = R"({"audioEvents": []})";
  docs["Data/tutorial_crates"] = R"({"positions": [{"x": 0, "y": 0}]})";
  docs["Data/mystery_box_data"] = R"({"mysteryBoxData": [
    {"crateId": "mystery_box_shop", "unlockLevel": 0, "chance": 0, "chance2": 0, "chance3": 0, "respinCost": 3},
    {"crateId": "mystery_box_spawn", "unlockLevel": 1, "chance": 30, "chance2": 60, "chance3": 75, "respinCost": 5}
  ]})";
  // Within each weight document a box id has a single result, so a weighted draw from one of them
  // has no second outcome to vary between runs.
  docs["Data/mystery_weight_data"] = R"({"mysteryWeightData": [
    {"crateId": "mystery_box_spawn", "resultId": "residential_1", "weight": 1},
    {"crateId": "mystery_box_shop", "resultId": "residential_1", "weight": 1}
  ]})";
  docs["Data/mystery_weight_data2"] = R"({"mysteryWeightData": [
    {"crateId": "mystery_box_spawn", "resultId": "sunset_residential_0", "weight": 1}
  ]})";
  std::string crates = R"({"root": [)";
  // The crates are generated from the required ids, so an id added to that list gets an entry here
  // without an edit.
  for (std::string_view id : CrateIds::Required) {
    // The id's prefix alone decides both the template and the crate type; ids with neither prefix
    // become Normal crates.
    const bool mystery = id.starts_with("mystery_box") || id.starts_with("movie_box");
    crates += R"({"id": ")" + std::string(id) + R"(", "prefabPath": ")" +
              (mystery ? "Prefabs/mystery" : "Prefabs/crate") + R"(", "crateType": ")" +
              (mystery ? "MysteryBox" : "Normal") + R"(", "buildingType": "Residential"},)";
  }
  // Drops the comma left after the last entry. This relies on at least one required id, as
  // otherwise the opening bracket would be removed.
  crates.pop_back();
  docs["Data/crate_data"] = crates + "]}";
  // These lists repeat the softCurrencyGen values of the buildings above, 2 and 5 for First and 3
  // for Second, so a change to one belongs in the other too.
  docs["Data/SoftCurrencyGenFactory"] = R"({"softCurrencyGen": [2, 5], "softCurrencyGenSecondWorld": [3]})";
  // Only residential_0 starts unlocked, which leaves residential_1 as a building that a test can
  // still discover.
  docs["Data/defaultPlayerData"] = R"({"playerBuildings": [], "unlockedBuildingIds": ["residential_0"]})";
  return docs;
}

// Unlike the documents, these keys are full file names, because the map mixes JSON templates with
// SVG pictures and is written as it stands.
inline std::map<std::string, std::string> Templates() {
  std::map<std::string, std::string> t;
  t["Prefabs/house.json"] = R"({"name": "house", "components": [ {"type": "Animator"} ],
    "children": [ {"name": "Sprite", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/house"} ]},
                  {"name": "ice", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/ice"} ]} ]})";
  // Has neither the animator nor the "ice" child of the house, so tests can meet a building view
  // that lacks both.
  t["Prefabs/plain.json"] = R"({"name": "plain",
    "children": [ {"name": "Sprite", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/house"} ]} ]})";
  t["Prefabs/crate.json"] = R"({"name": "crate", "components": [ {"type": "Animator"},
    {"type": "SpriteRenderer", "sprite": "Sprites/house"} ]})";
  t["Prefabs/mystery.json"] = R"({"name": "mystery", "components": [ {"type": "Animator"},
    {"type": "SpriteRenderer", "sprite": "Sprites/house"} ]})";
  // The controller's values are the names of the children listed below it, so a child and the
  // value that names it must be renamed together.
  t["Prefabs/Grid/tile.json"] = R"({"name": "tile",
    "components": [ {"type": "GridCellController", "highlight": "Highlight", "locked": "Locked",
                     "unlocked": "Unlocked", "mergeHighlight": "Merge", "lock": "Lock"} ],
    "children": [ {"name": "Highlight", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                  {"name": "Locked", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                  {"name": "Unlocked", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                  {"name": "Merge", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                  {"name": "Lock", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]} ]})";
  // One picture serves all three sprites. Templates refer to it without the extension, as in
  // "Sprites/house".
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"></svg>)";
  t["Sprites/house.svg"] = svg;
  t["Sprites/ice.svg"] = svg;
  t["Sprites/tile.svg"] = svg;
  return t;
}

// Called before the data provider starts, with the documents to change.
using ContentEdit = std::function<void(std::map<std::string, std::string>&)>;

// Members are destroyed in reverse order of declaration: the builder goes before the pool and
// provider it was given, the scope before its engine, and the resources folder after everything
// that was built over it. Keep that order when adding a member.
class GameContentFixture : public ::testing::Test {
 protected:
  // Doubles as the path of the default record's document and the key that StoredPlayerJson reads
  // the saved record under.
  static constexpr const char* PlayerKey = "Data/defaultPlayerData";

  // The edit sees the documents but not the templates. A derived fixture that needs another
  // template overwrites it with Write in its own constructor, before anything is instantiated from
  // it.
  explicit GameContentFixture(const ContentEdit& edit = {}) {
    auto docs = Documents();
    if (edit) edit(docs);
    for (const auto& [path, text] : docs) Write(path + ".json", text);
    for (const auto& [path, text] : Templates()) Write(path, text);
    engine = std::make_unique<platform::Engine>(platform::EngineConfig{resources.Path(), 7}, nullptr);
    // Set before the service and provider exist, so what they read from the device clock starts at
    // StartUtcTicks and does not depend on the day the test runs.
    engine->clock.UseManualDeviceClock(StartUtcTicks);
    scope = std::make_unique<platform::Engine::Scope>(*engine);
    adapter = std::make_shared<PlayerPrefsAdapter>(engine->Preferences(), false, "");
    service = std::make_shared<PersistencyService>(std::vector<std::shared_ptr<IDataStoreAdapter>>{adapter});
    service->Awake();
    provider = std::make_unique<DataProvider>(*engine);
    provider->Awake();
    provider->Start();
    // The store is attached last, once the provider has been started.
    provider->RegisterProvider(service);
    builder = std::make_unique<EntityBuilder>(pool, *provider);
  }

  // Creates missing parent folders and replaces an existing file. The stream is a temporary, so
  // the text is flushed and the file closed by the time the call returns.
  void Write(const std::string& path, const std::string& text) {
    const auto file = resources.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  // One frame of the loop's timed work: the clock, delayed calls, tweens, destroyed objects.
  void Step(double seconds) {
    // The clock moves first because the tweens take their deltas from it. Destroyed objects are
    // released last, after the delayed calls and tweens of the same frame have run.
    engine->clock.Advance(seconds);
    engine->delayedCalls.Update();
    engine->tweens.Update(engine->clock.DeltaTime(), engine->clock.UnscaledDeltaTime());
    engine->GetScene().FlushDestroyed();
  }
  // Frames of `frame` seconds until `seconds` have passed.
  void StepFor(double seconds, double frame = 0.1) {
    // Adding a half rounds to the nearest count: 0.3 / 0.1 is slightly under 3 in floating point,
    // and plain truncation would run two frames instead of three.
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) Step(frame);
  }

  void OpenSaveGate() { service->SetBool("Stepfff", true, true); }
  // The "{}" default makes a record that was never saved read as an empty object instead of a
  // parse error.
  nlohmann::json StoredPlayerJson() const { return nlohmann::json::parse(service->GetString(PlayerKey, "{}")); }
  // A reference to the provider's record, so a test can change it in place, as with
  // AddUnlockedBuildingId.
  PlayerData& Record() { return provider->GetPlayerData(); }
  // The lookup is dereferenced without a check, here and in Crate, so the id must exist in the
  // catalogue.
  const BuildingVO& Building(std::string_view id) const { return *provider->GetBuildingById(id); }
  const CrateVO& Crate(std::string_view id) const { return *provider->GetCrateDataById(id); }
  platform::Scene& Scene() { return engine->GetScene(); }
  double Now() const { return engine->clock.GameTime(); }

  // Declared first so that capture begins before the other members are built and ends after they
  // are gone.
  platform::LogCapture quiet;  // content warnings of the small catalogue and the upgraded record
  testing_support::TempDir resources;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Engine::Scope> scope;
  std::shared_ptr<PlayerPrefsAdapter> adapter;
  std::shared_ptr<PersistencyService> service;
  std::unique_ptr<DataProvider> provider;
  GamePool pool;
  std::unique_ptr<EntityBuilder> builder;
};

}  // namespace game_content_testing
