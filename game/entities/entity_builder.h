#pragma once
// EntityBuilder: turns catalogue records into entities of the "Game" pool, rebuilds an entity as
// another building, restores saved buildings and takes the save record's snapshot of an entity.
//
// Kinds of entity and what they carry:
//   building     Building, Experience, PartyHouse (not having fun), FrozenHouse (begin and end 0),
//                Grid, SoftCurrencyGenerator, View, World, and Animator when its object has one
//   crate        Crate, Shake, Grid, View, World, Animator when present
//   mystery box  as a crate, plus MysteryBox
//
// A new entity's scene object is instantiated at the scene root, at the template's own position;
// placing it on a cell is the grid's work. A template path that does not load leaves the View with
// no object (the engine logs the path) and every view operation skips it.
//
// Times are game clock seconds; the engine's scene, templates and clock are used (Engine::Current()).

#include <memory>

#include "game/data/building_data.h"
#include "game/data/crate_data.h"
#include "game/data/player_building.h"
#include "game/entities/game_entity.h"
#include "game/entities/game_pool.h"

class DataProvider;

class EntityBuilder {
 public:
  // Both must outlive the builder.
  EntityBuilder(GamePool& pool, DataProvider& dataProvider);

  GamePool& Pool() const { return pool; }
  DataProvider& GetDataProvider() const { return dataProvider; }

  // ---- buildings

  // A new entity that is this building.
  GameEntity& CreateEntity(const BuildingVO& building);
  // Turns any entity (a fresh one, an opened crate, a merge partner) into this building: its
  // building, experience, production, party and freeze components are made anew; Grid and World
  // are added only when missing, so an entity on the grid keeps its cell, world and id. Crate and
  // MysteryBox are left to the caller. `wasPurchased` has no effect.
  GameEntity& AddBuildingProperties(const BuildingVO& building, GameEntity& entity, bool wasPurchased);
  // Replaces the entity's scene object, keeping its id: the template of its MysteryBox if it has
  // one, else of its Crate, else of its Building. Adds World (the record's world) when missing.
  void LoadBuildingPrefabForEntity(const BuildingVO& building, GameEntity& entity);
  // CreateEntity, with the next payout the saved time remaining from now.
  GameEntity& CreateEntityFromPlayerBuilding(const BuildingVO& building, const PlayerBuilding& playerBuilding);
  // Adds Animator when the view's object or a child has an animation controller.
  void AddAnimator(GameEntity& entity);

  // ---- crates

  // A new crate (or mystery box, by the record's crateType) that opens into `buildingData`; it first
  // shakes crateShakeWaitTime seconds ("Data/gameConfig") from now.
  GameEntity& CreateEntity(const CrateVO& crate, const BuildingVO& buildingData, bool wasPurchased);
  // As the building version, but always the crate record's own template.
  void LoadBuildingPrefabForEntity(const CrateVO& crate, GameEntity& entity, WorldType worldType);
  // The crate for a saved crate entry, opening into the catalogue building of the entry's type,
  // world and level; null, with a log line, when the catalogue has no such building.
  GameEntity* CrateEntityFromPlayerData(const CrateVO& crate, const PlayerBuilding& playerBuilding);

  // ---- restore and save

  // The entity for a saved entry: a crate through its crate record (or the fallback crate of older
  // records), a building through the catalogue building of its type, level and world. Null, with
  // a log line, when the catalogue no longer has what the entry names. The saved position and id
  // are applied by the caller.
  GameEntity* CreateBuildingFromPlayerData(const PlayerBuilding& playerBuilding);

  // The save record's entry for an entity (building or crate), with the party and freeze state
  // copied in: see SyncronizeBuilding.
  std::shared_ptr<PlayerBuilding> CreatePlayerBuilding(const GameEntity& entity) const;
  // Copies the entity's party flag and freeze times into `building`.
  static void SyncronizeBuilding(const GameEntity& entity, PlayerBuilding& building);

 private:
  double Now() const;
  // Instantiates `path` and gives the entity its View (keeping `entityId`) and Animator.
  void AttachNewView(GameEntity& entity, const std::string& path, int entityId);
  // Removes View (destroying its object) and Animator; the old id, -1 without a view.
  int DropView(GameEntity& entity);

  GamePool& pool;
  DataProvider& dataProvider;
};
