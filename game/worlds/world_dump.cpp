/*
 * Turns live game state into a JSON tree by walking it top down: the list of worlds, then one
 * world's grid and entities, then one entity's components. Nothing in the game is changed. Parts
 * that may be absent are tested before they are read, so a world without a grid or an entity
 * without a component still gives an object with the same keys.
 */
#include "game/worlds/world_dump.h"

#include "game/entities/enum_text.h"
#include "game/entities/game_entity.h"
#include "game/worlds/grid_cell_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"

std::string WorldDump::FrozenText(FrozenHouseState state) {
  switch (state) {
    case FrozenHouseState::CoolDown:
      return "CoolDown";
    case FrozenHouseState::Freezing:
      return "Freezing";
    case FrozenHouseState::Frozen:
      return "Frozen";
    case FrozenHouseState::None:
      break;
  }
  // Reached for None and for a value that matches no enumerator. Without a default label,
  // compilers can warn when a new state is not handled above.
  return "None";
}

nlohmann::json WorldDump::DescribeWorlds(std::span<const World* const> worlds) {
  nlohmann::json out{{"activeWorld", EnumText(World::ActiveWorld())}, {"worlds", nlohmann::json::array()}};
  for (const World* world : worlds) {
    // Null worlds are skipped, so the array can be shorter than the span.
    if (world != nullptr) out["worlds"].push_back(DescribeWorld(*world));
  }
  return out;
}

nlohmann::json WorldDump::DescribeWorld(const World& world) {
  nlohmann::json cells = nlohmann::json::array();
  // Keeps its default, next to an empty cell array, when the world has no grid controller.
  DovraIntVector2 size;
  if (const WGridController* grid = world.GridController.Get()) {
    size = grid->GridSize;
    for (const Cell& cell : grid->Cells) {
      // A cell may have no tile; its padlock is then reported as false.
      const GridCellController* tile = WGridController::TileOf(cell);
      cells.push_back({{"x", cell.coordinate.x},
                       {"y", cell.coordinate.y},
                       {"unlocked", cell.isUnlocked},
                       {"tempLocked", cell.isTempLocked},
                       {"padlock", tile != nullptr && tile->LockShown()}});
    }
  }
  nlohmann::json entities = nlohmann::json::array();
  for (const GameEntity* entity : world.WorldManager.GetAllEntities()) {
    // The manager lists the entities of every world, so without this test each world would also
    // show the others' buildings.
    if (entity->hasWorld() && entity->world().WorldType == world.Type) entities.push_back(DescribeEntity(*entity));
  }
  return {{"type", EnumText(world.Type)},
          {"isActive", world.IsActive()},
          {"grid", {{"size", {{"x", size.x}, {"y", size.y}}}, {"cells", std::move(cells)}}},
          {"entities", std::move(entities)}};
}

nlohmann::json WorldDump::DescribeEntity(const GameEntity& entity) {
  std::string kind = "building";
  // The box is tested first: an entity with both a box and a crate is a "mysteryBox", yet its
  // crateId below comes from the crate.
  if (entity.hasMysteryBox()) {
    kind = "mysteryBox";
  } else if (entity.hasCrate()) {
    kind = "crate";
  }
  std::string buildingId;
  std::string crateId;
  BuildingType type = BuildingType::None;
  int level = 0;
  // A building's own data wins over a crate's. With neither, the id stays empty, the type None and
  // the level 0.
  if (entity.hasBuilding()) {
    buildingId = entity.building().id;
    type = entity.building().buildingType;
    level = entity.building().level;
  } else if (entity.hasCrate()) {
    buildingId = entity.crate().buildingData.id;
    type = entity.crate().buildingData.buildingType;
    level = entity.crate().buildingData.level;
  }
  if (entity.hasCrate()) {
    crateId = entity.crate().crateId;
  } else if (entity.hasMysteryBox()) {
    crateId = entity.mysteryBox().crateId;
  }
  const DovraIntVector2 at = entity.hasGrid() ? entity.grid().gridPosition : DovraIntVector2{};
  // The id is -1 without a view, the same number a view holds before it gets an id.
  return {{"id", entity.hasView() ? entity.view().entityId : -1},
          {"kind", kind},
          {"buildingId", buildingId},
          {"crateId", crateId},
          {"type", EnumText(type)},
          {"level", level},
          {"x", at.x},
          {"y", at.y},
          {"nextPayoutTime", entity.hasSoftCurrencyGenerator()
                                 ? nlohmann::json(entity.softCurrencyGenerator().nextSoftCurrGenTime)
                                 : nlohmann::json(nullptr)},
          {"party", entity.hasPartyHouse() && entity.partyHouse().HavingFun},
          {"frozen", entity.hasFrozenHouse() ? FrozenText(entity.frozenHouse().State()) : std::string("None")}};
}
