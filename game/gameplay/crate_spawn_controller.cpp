/*
 * Turns elapsed game time or a direct request into a crate standing on one world's grid. Execute
 * runs the timer and calls SpawnWeightedCrate, which draws the contents, then the crate id, and
 * passes both on. Timed, requested and tutorial spawns all end in SpawnCrateAt, where the refusals
 * are tested before anything is created and where the crate count and the grid-full flags are
 * updated. The free functions hold the rules of the draw and touch no scene state. Initialize has
 * to run before the spawn methods, because they read the data provider, configuration and spawn
 * table it stores.
 */
#include "game/gameplay/crate_spawn_controller.h"

#include <vector>

#include <fmt/format.h>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/crate_ids.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/rules/weighted_pick.h"
#include "game/entities/entity_builder.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/base_grid_controller.h"
#include "game/worlds/w_grid_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace {

const DovraIntVector2 kOneByOne(1, 1);
// Lies outside the grid, so SpawnCrateAt refuses it through its position test and needs no
// separate check for a full grid.
const DovraIntVector2 kNoCell(-1, -1);

// The level a better-crates tier gives every drop; -1 for no tier.
int TierLevel(BetterCrateType tier) {
  // Levels start at 1 for TierTwo, so callers test for a level above 0 to learn whether a tier is
  // active.
  switch (tier) {
    case BetterCrateType::TierTwo: return 1;
    case BetterCrateType::TierThree: return 2;
    case BetterCrateType::TierFour: return 3;
    case BetterCrateType::TierFive: return 4;
    case BetterCrateType::TierSix: return 5;
    case BetterCrateType::TierSeven: return 6;
    case BetterCrateType::Normal: break;
  }
  return -1;
}

}  // namespace

// The halvings multiply: with a spawn time of 8 seconds, one booster gives 4, both drop boosters
// 2, and faster crates on top of them 1.
float CrateSpawnInterval(float crateSpawnTime, bool dropIncrease, bool dropIncrease4X, bool fasterCrates) {
  float interval = crateSpawnTime;
  if (dropIncrease) interval /= 2.0f;
  if (dropIncrease4X) interval /= 2.0f;
  if (fasterCrates) interval /= 2.0f;
  return interval;
}

// First condition that holds:
//   roll, more-mystery and more-mystery-75   "mystery_box_spawn75"
//   roll, more-mystery                       "mystery_box_spawn2"
//   no roll, better-crates tier k            "crate_normal_residential" + k
//   roll                                     "mystery_box_spawn"
//   otherwise                                "crate_normal_residential"
std::string ChooseCrateId(bool mysteryRollSucceeded, bool moreMystery, bool moreMystery75, BetterCrateType tier) {
  // The narrowest case comes first. The 75 flag alone changes nothing: without moreMystery a
  // successful roll falls through to the plain mystery box.
  if (mysteryRollSucceeded && moreMystery && moreMystery75) return std::string(CrateIds::MYSTERY_BOX_SPAWN_ID75);
  if (mysteryRollSucceeded && moreMystery) return std::string(CrateIds::MYSTERY_BOX_SPAWN_ID2);
  if (!mysteryRollSucceeded && TierLevel(tier) > 0) {
    // The suffix is the tier number, one above the level: TierTwo has level 1 and gives the
    // residential id followed by "2", TierSeven has level 6 and gives "7".
    return std::string(CrateIds::CRATE_NORMAL_RESIDENTIAL_ID) + std::to_string(TierLevel(tier) + 1);
  }
  if (mysteryRollSucceeded) return std::string(CrateIds::MYSTERY_BOX_SPAWN_ID);
  return std::string(CrateIds::CRATE_NORMAL_RESIDENTIAL_ID);
}

Cargo PickCargo(std::span<const Cargo> entries, double fraction, BetterCrateType tier) {
  if (entries.empty()) throw WeightCalculationError();
  std::vector<float> weights;
  weights.reserve(entries.size());
  for (const Cargo& entry : entries) weights.push_back(entry.weight);
  // The walk runs (and validates the table) even under a tier, so a broken table shows at once.
  const std::optional<std::size_t> index = WeightedIndexAt(weights, fraction);
  // Under a tier the drawn index is ignored. With TierThree each drop is the first entry's type at
  // level 2, whatever the fraction was, so the order of the table's entries matters.
  if (const int level = TierLevel(tier); level > 0) return Cargo{entries.front().weight, entries.front().type, level};
  // The tier case has already returned, so a walk without a result throws here only when no tier
  // is active.
  if (!index) throw WeightCalculationError();
  return entries[*index];
}

CrateSpawnController::CrateSpawnController(World& world, GameDataContext* context)
    : _world(world), gameDataContext(context) {}

void CrateSpawnController::Initialize() {
  dataProvider = &_world.WorldManager.GetDataProvider();
  // A borrowed pointer. While it is null, as before Initialize, Execute treats the tutorial step
  // as not reached and the timer stands still.
  database = dataProvider->Database().get();
  // This is a copy, so later changes to the world's configuration do not reach the spawn limit or
  // the interval.
  gameConfig = _world.WorldConfig;
  buildingSpawning = dataProvider->GetSingleData<BuildingSpawning>(DataPaths::BUILDING_SPAWNING, BuildingSpawning{});
  if (gameDataContext != nullptr) gameDataContext->SetSpawnCrateTime(0.0f, false);
}

void CrateSpawnController::Execute() {
  const bool tutorialReached =
      database != nullptr && database->GetBool(std::string(PersistedKeys::TAP_CRATE_STEP_DONE), false);
  // Returning here leaves timeCounter as it is, so after a pause the countdown goes on from where
  // it stopped.
  if (!tutorialReached || Pause) {
    if (gameDataContext != nullptr) gameDataContext->SetValue(GameDataKeys::SHOW_TAP_HAND, DataValue(false));
    return;
  }
  if (gameDataContext != nullptr) gameDataContext->SetValue(GameDataKeys::SHOW_TAP_HAND, DataValue(true));

  // A hidden world still counts and spawns, but it must not overwrite the timer and limit values
  // that the HUD shows for the displayed world.
  const bool displayed = World::ActiveWorld() == _world.Type;
  if (_world.GetCrateCount(_world.Type) < gameConfig.maxCrates && HasFreeSpawnPoint(kOneByOne)) {
    const bool faster = FasterCratesActive();
    // Worked out anew each frame, so a booster acts on the countdown already running: at 6 seconds
    // of 10, a halving to 5 makes the crate due at once.
    const float interval = SpawnInterval();
    if (timeCounter > interval) {
      // Reset before the spawn, so a refused or throwing spawn waits a whole interval instead of
      // being tried again on the next frame. Time beyond the interval is dropped, so at most one
      // crate falls per frame.
      timeCounter = 0.0f;
      SpawnWeightedCrate();
    }
    // Added after the test, so a crate falls on the frame after the counter has passed the
    // interval.
    timeCounter += platform::Engine::Current().clock.DeltaTime();
    if (displayed && gameDataContext != nullptr) {
      gameDataContext->SetHasHitMaxCrates(false);
      gameDataContext->SetSpawnCrateTimeNormalised(timeCounter, interval);
      gameDataContext->SetSpawnCrateTime(interval - timeCounter, faster);
    }
  } else if (displayed && gameDataContext != nullptr) {
    // Reached for a full grid as well as for the crate limit, so the HUD shows the limit in both
    // cases while the counter holds its value.
    gameDataContext->SetHasHitMaxCrates(true);
  }
}

bool CrateSpawnController::SpawnWeightedCrate() {
  const std::optional<BuildingVO> building = GetWeightedCrate();
  // Without a building there is nothing to put in a crate, so the mystery roll is not made either.
  if (!building) return false;
  const bool rolled = dataProvider->RollForMysteryBox(CrateIds::MYSTERY_BOX_SPAWN_ID, _world.Type);
  const std::string crateId = ChooseCrateId(rolled, dataProvider->HasPurchasedMoreMystery(),
                                            dataProvider->HasPurchasedMoreMystery75(), Tier());
  // The crate counts towards the limit and is not marked as purchased.
  return SpawnCrate(*building, false, crateId, false);
}

std::optional<BuildingVO> CrateSpawnController::GetWeightedCrate() {
  const double fraction = static_cast<double>(RandomSource().Value());
  // The tier is applied here to the contents and again in SpawnWeightedCrate to the crate id, so
  // that the crate's look matches the level inside.
  const Cargo cargo = PickCargo(buildingSpawning.buildings, fraction, Tier());
  const BuildingVO* found = dataProvider->GetBuildingDataByTypeAndLevel(cargo.type, _world.Type, cargo.level);
  if (found == nullptr) {
    platform::LogError(fmt::format("CRATES: the catalogue has no building of type {} and level {} in world {}",
                         static_cast<int>(cargo.type), cargo.level, static_cast<int>(_world.Type)));
    return std::nullopt;
  }
  // Works on a copy, so that setting the world type leaves the catalogue entry unchanged.
  BuildingVO building = *found;
  building.worldType = _world.Type;
  return building;
}

bool CrateSpawnController::SpawnCrate(const BuildingVO& buildingData, bool ignoreCrateCount, std::string_view crateId,
                                      bool wasPurchased) {
  // The cell is drawn before the limit is tested, so a request refused at the limit has still used
  // a number from the random source if a cell was free.
  return SpawnCrateAt(GetFreeSpawnPoint(kOneByOne), buildingData, ignoreCrateCount, crateId, wasPurchased);
}

bool CrateSpawnController::SpawnCrateAt(DovraIntVector2 gridPosition, const BuildingVO& buildingData,
                                        bool ignoreCrateCount, std::string_view crateId, bool wasPurchased) {
  BaseGridController& grid = Grid();
  // This test also catches the (-1, -1) that GetFreeSpawnPoint returns when no cell is free.
  if (!grid.IsValidPosition(gridPosition.x, gridPosition.y, kOneByOne)) return false;
  const int crateCount = _world.GetCrateCount(_world.Type);
  if (crateCount >= gameConfig.maxCrates && !ignoreCrateCount) return false;
  // Placing onto a held cell would register the crate without moving it there.
  if (grid.GetEntity(gridPosition) != nullptr) return false;

  // The swap to the second world's plain crate has to come before the lookup, so callers can pass
  // the common id for either world.
  const std::string arrangedId = ArrangeCrateId(crateId);
  const CrateVO* crate = dataProvider->GetCrateDataById(arrangedId);
  if (crate == nullptr) {
    platform::LogError(fmt::format("CRATES: the crate catalogue has no crate '{}'", arrangedId));
    return false;
  }
  // The refusals all lie above this line; once the entity exists the spawn goes through, and no
  // failed attempt leaves a stray entity behind.
  GameEntity& entity = _world.WorldManager.Builder().CreateEntity(*crate, buildingData, wasPurchased);
  if (entity.hasView()) {
    // The view is lifted before the slide starts, so the slide begins there: a cell at y = -2 has
    // its crate start at y = 8 and drop for FallDuration.
    platform::Vector3 above = grid.GetCellPosition(gridPosition);
    above.y += FallHeight;
    entity.view().SetViewToPosition(above);
  }
  grid.LerpEntityToPosition(entity, gridPosition.x, gridPosition.y, true, nullptr, platform::Ease::OutBounce,
                            FallDuration);
  // After the placement: the slide's end replaces it with the row order.
  if (entity.hasView()) entity.view().SetViewLayerOrder(FallingDrawingOrder);

  if (World::ActiveWorld() == _world.Type) soundPlayer->Play(CrateAppearedSound);
  // Uses the count read before the crate was made: 3 becomes 4. A crate that ignores the limit is
  // not added, so it takes no place from the timed ones.
  if (!ignoreCrateCount) dataProvider->OverrideData<int>(PersistedKeys::CRATE_COUNT, crateCount + 1);
  // Tested after the placement so that this crate's own cell counts as taken. The flag is only
  // raised here, not cleared.
  if (grid.GetNumEmptyCells() == 0 && gameDataContext != nullptr) {
    if (_world.Type == WorldType::First) {
      gameDataContext->UpdateGreenlandIsFull(true);
    } else if (_world.Type == WorldType::Second) {
      gameDataContext->UpdateSunsetIsFull(true);
    }
  }
  return true;
}

bool CrateSpawnController::SpawnTutorialCrateAt(DovraIntVector2 gridPos) {
  const std::optional<BuildingVO> building = GetWeightedCrate();
  if (!building) return false;
  // Ignores the limit and does not raise the crate count. The id is the plain one whatever
  // boosters are owned, though the contents still follow the tier.
  return SpawnCrateAt(gridPos, *building, true, CrateIds::CRATE_NORMAL_RESIDENTIAL_ID, false);
}

DovraIntVector2 CrateSpawnController::GetFreeSpawnPoint(DovraIntVector2 /*buildingDimension*/) {
  BaseGridController& grid = Grid();
  std::vector<DovraIntVector2> free;
  for (Cell* cell : grid.GetUnlockedCells()) {
    // The free cells are gathered first and one is drawn from them, so each has the same chance
    // and a single random number is enough however full the grid is.
    if (grid.GetEntity(cell->coordinate) == nullptr) free.push_back(cell->coordinate);
  }
  if (free.empty()) return kNoCell;
  return free[static_cast<std::size_t>(RandomSource().Range(0, static_cast<int>(free.size())))];
}

bool CrateSpawnController::HasFreeSpawnPoint(DovraIntVector2 dimensions) {
  // Asked every frame: it must not draw from the seeded source, or where crates land would depend
  // on the frame rate.
  BaseGridController& grid = Grid();
  for (Cell* cell : grid.GetUnlockedCells()) {
    const DovraIntVector2 at = cell->coordinate;
    if (grid.GetEntity(at) == nullptr && grid.IsValidPosition(at.x, at.y, dimensions)) return true;
  }
  return false;
}

bool CrateSpawnController::CanSpawnBuilding(const BuildingVO& /*building*/, bool ignoreCrateCount) {
  // Ignoring the limit does not remove the need for a free cell.
  if (!HasFreeSpawnPoint(kOneByOne)) return false;
  return _world.GetCrateCount(_world.Type) < gameConfig.maxCrates || ignoreCrateCount;
}

std::string CrateSpawnController::ArrangeCrateId(std::string_view crateId) const {
  // Only the plain id is swapped; tier and mystery-box ids pass through unchanged in both worlds.
  if (_world.Type == WorldType::Second && crateId == CrateIds::CRATE_NORMAL_RESIDENTIAL_ID) {
    return std::string(CrateIds::CRATE_NORMAL_RESIDENTIAL_SUNSET_ID);
  }
  return std::string(crateId);
}

void CrateSpawnController::SubtractTimeFromSpawnTime(float time) {
  if (gameDataContext != nullptr) {
    const DataValue shown = gameDataContext->GetValue(GameDataKeys::MAX_CRATES);
    // With a null context there is no HUD value to ask, and the time is added regardless.
    if (const bool* limit = shown.TryGet<bool>(); limit != nullptr && *limit) return;
  }
  // The interval is not changed, the counter is moved on. At 4 of 10 seconds, 7 more give 11, so
  // the next Execute that may spawn drops one crate, and the surplus second is lost with the
  // reset.
  timeCounter += time;
}

// Dereferenced without a check, so the world must have its grid controller before a spawn or a
// free-cell question is asked.
BaseGridController& CrateSpawnController::Grid() const { return *_world.GridController.Get(); }

BetterCrateType CrateSpawnController::Tier() const {
  // Lowest tier first, as the draw and the crate choice both read it.
  if (dataProvider->HasPurchasedTierTwoBetterCratesIncrease()) return BetterCrateType::TierTwo;
  if (dataProvider->HasPurchasedTierThreeBetterCratesIncrease()) return BetterCrateType::TierThree;
  if (dataProvider->HasPurchasedTierFourBetterCratesIncrease()) return BetterCrateType::TierFour;
  if (dataProvider->HasPurchasedTierFiveBetterCratesIncrease()) return BetterCrateType::TierFive;
  if (dataProvider->HasPurchasedTierSixBetterCratesIncrease()) return BetterCrateType::TierSix;
  if (dataProvider->HasPurchasedTierSevenBetterCratesIncrease()) return BetterCrateType::TierSeven;
  return BetterCrateType::Normal;
}

float CrateSpawnController::SpawnInterval() const {
  return CrateSpawnInterval(gameConfig.crateSpawnTime, dataProvider->HasPurchasedDropIncrease(),
                            dataProvider->HasPurchasedDropIncrease4X(), FasterCratesActive());
}

bool CrateSpawnController::FasterCratesActive() const {
  // The booster is shared, but the first world keeps its pace while it runs.
  return _world.Type == WorldType::Second && fasterCrates->RemainingTime() > 0.0f;
}

platform::Random& CrateSpawnController::RandomSource() const { return platform::Engine::Current().random; }
