#pragma once
// CrateSpawnController: drops crates onto one world's grid. While the world is playable its
// execute step counts game time and, each time the spawn interval has passed, drops a weighted
// crate onto a random free unlocked cell; the crate falls from above and bounces onto the cell.
// The same controller serves immediate spawns to the shop, the special buildings, the offline
// crates and the tutorial, and feeds the HUD's crate timer.
//
// Limits. A timed or requested spawn is refused while the world already holds maxCrates waiting
// crates (unless the caller ignores the limit: shop, tutorial). Every spawn is refused outside the
// grid and on a cell where an entity already stands, so crates never overlap buildings.
//
// The timer. timeCounter is game seconds towards the next crate, not saved. It advances only
// while the tutorial flag "TapUICrate" is set, Pause is clear, the limit is not reached and a cell
// is free; it restarts at 0 after each timed spawn, never after a requested one.
//
// Seams for later pieces: FasterCratesRemainingTime (the shared faster-crates booster; absent:
// never running) and PlaySound (sound events by id; absent: silent).

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/services/i_sound_player.h"
#include "framework/services/silent_sound_player.h"
#include "game/data/better_crate_type.h"
#include "game/data/building_data.h"
#include "game/data/building_spawning.h"
#include "game/data/game_config.h"
#include "game/gameplay/i_faster_crates_booster.h"
#include "game/gameplay/no_faster_crates_booster.h"
#include "game/grid/dovra_int_vector2.h"
#include "game/grid/world_type.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

class DataProvider;
class GameDataContext;
class IPersistencyService;
class World;
class BaseGridController;
namespace platform {
class Random;
}

// ---- pure rules of the crate draw (no scene, no data provider)

// The spawn interval in seconds: crateSpawnTime halved for each drop booster owned and once more
// while faster crates run (the caller passes fasterCrates only for the second world).
float CrateSpawnInterval(float crateSpawnTime, bool dropIncrease, bool dropIncrease4X, bool fasterCrates);

// The crate id for a drawn building: see the table in the .cpp. `tier` is the better-crates tier.
std::string ChooseCrateId(bool mysteryRollSucceeded, bool moreMystery, bool moreMystery75, BetterCrateType tier);

// The spawn entry for a draw at `fraction` (in [0, 1)) of the total weight, or under a
// better-crates tier the first entry's type at the tier's level (TierTwo: 1 ... TierSeven: 6).
// WeightCalculationError when the table is empty or cannot be drawn from.
Cargo PickCargo(std::span<const Cargo> entries, double fraction, BetterCrateType tier);

class CrateSpawnController : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  static constexpr std::string_view CrateAppearedSound = "crateAppeared";
  static constexpr float FallHeight = 10.0f;      // units above the cell a crate starts its fall
  static constexpr float FallDuration = 1.0f;     // seconds
  static constexpr int FallingDrawingOrder = 80;  // row order while falling, above every row

  // Set by the tutorial: no world spawns on its timer while it is true.
  static inline bool Pause = false;

  // The world (and its grid, world manager and data provider) must outlive the controller; the
  // context may be null (nothing is published).
  CrateSpawnController(World& world, GameDataContext* gameDataContext);

  // The shared faster-crates booster; none runs until one is given. It must outlive the controller.
  void SetFasterCratesBooster(const IFasterCratesBooster& booster) { fasterCrates = &booster; }
  // Plays "crateAppeared" when a crate lands in the displayed world; silent until one is given. It
  // must outlive the controller.
  void SetSoundPlayer(ISoundPlayer& player) { soundPlayer = &player; }

  // Takes the data provider and its persistency service, the world's configuration and the spawn
  // table, and shows a crate time of 0.
  void Initialize() override;
  // The spawn timer (see the header comment).
  void Execute() override;

  // Draws a building and a crate kind and drops it on a random free cell within the limit.
  bool SpawnWeightedCrate();
  // The building a crate will hold; WeightCalculationError for a table that cannot be drawn from,
  // nothing (with a log line) when the catalogue lacks the drawn building.
  std::optional<BuildingVO> GetWeightedCrate();
  bool SpawnCrate(const BuildingVO& buildingData, bool ignoreCrateCount, std::string_view crateId, bool wasPurchased);
  // False, creating nothing, outside the grid, on a cell where an entity stands, at the limit
  // (unless ignored), or for a crate id the catalogue lacks.
  bool SpawnCrateAt(DovraIntVector2 gridPosition, const BuildingVO& buildingData, bool ignoreCrateCount,
                    std::string_view crateId, bool wasPurchased);
  bool SpawnTutorialCrateAt(DovraIntVector2 gridPos);

  // A uniformly random unlocked cell with no entity on it; (-1, -1) when there is none. The
  // dimension is not used: every crate is 1 x 1.
  DovraIntVector2 GetFreeSpawnPoint(DovraIntVector2 buildingDimension);
  // Whether an unlocked cell with no entity fits `dimensions`; draws nothing from the random source.
  bool HasFreeSpawnPoint(DovraIntVector2 dimensions);
  bool CanSpawnBuilding(const BuildingVO& building, bool ignoreCrateCount);
  // The second world drops its own plain crate.
  std::string ArrangeCrateId(std::string_view crateId) const;
  // Brings the next crate closer by `time` seconds, unless the HUD shows the crate limit.
  void SubtractTimeFromSpawnTime(float time);

  float TimeCounter() const { return timeCounter; }
  // Seconds between crates now: the configured time, shortened by the purchased boosters and, in
  // the second world, by a running faster-crates boost.
  float SpawnInterval() const;

 private:
  BaseGridController& Grid() const;
  BetterCrateType Tier() const;
  bool FasterCratesActive() const;
  platform::Random& RandomSource() const;

  World& _world;
  GameDataContext* gameDataContext;
  DataProvider* dataProvider = nullptr;
  IPersistencyService* database = nullptr;
  GameConfig gameConfig;
  BuildingSpawning buildingSpawning;
  float timeCounter = 0.0f;
  SilentSoundPlayer silentSoundPlayer;
  ISoundPlayer* soundPlayer = &silentSoundPlayer;  // never null
  NoFasterCratesBooster noFasterCrates;
  const IFasterCratesBooster* fasterCrates = &noFasterCrates;  // never null
};
