/*
 * Builds game entities for buildings and crates from catalogue records or saved entries, and turns
 * entities back into saved entries. Creation adds the data components first and the scene object
 * last, through DropView and AttachNewView, which also replace the view of an existing entity.
 * Restoring looks up the catalogue records before it creates an entity, so a failed lookup returns
 * null and leaves none behind. Entities hold due times on the game clock, while saved entries hold
 * the seconds remaining.
 */
#include "game/entities/entity_builder.h"

#include <string>

#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/game_config.h"
#include "game/entities/enum_text.h"
#include "game/entities/scene_object_destroy_extension.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/animator.h"
#include "platform/scene/scene_object.h"

namespace {

std::string Describe(const PlayerBuilding& saved) {
  return fmt::format("entity id {}, {} level {} in world {}, building \"{}\", crate \"{}\"", saved.EntityId(),
                     EnumText(saved.Type()), saved.Level(), EnumText(saved.WorldType()), saved.BuildingId(),
                     saved.CrateId());
}

}  // namespace

EntityBuilder::EntityBuilder(GamePool& pool_, DataProvider& dataProvider_) : pool(pool_), dataProvider(dataProvider_) {}

// Generator and shake times on entities are moments on this clock, so they must be compared with
// the same clock.
double EntityBuilder::Now() const { return platform::Engine::Current().clock.GameTime(); }

// ---- buildings ---------------------------------------------------------------------------------

GameEntity& EntityBuilder::CreateEntity(const BuildingVO& building) {
  return AddBuildingProperties(building, pool.CreateEntity(), false);
}

GameEntity& EntityBuilder::AddBuildingProperties(const BuildingVO& building, GameEntity& entity,
                                                 bool /*wasPurchased*/) {
  // The components tied to one building are taken off first, so an entity that already has a
  // building gets fresh values. Grid and world are not removed, which keeps a reused entity where
  // it stands.
  if (entity.hasBuilding()) entity.RemoveBuilding();
  if (entity.hasExperience()) entity.RemoveExperience();
  if (entity.hasSoftCurrencyGenerator()) entity.RemoveSoftCurrencyGenerator();
  if (entity.hasPartyHouse()) entity.RemovePartyHouse();
  if (entity.hasFrozenHouse()) entity.RemoveFrozenHouse();

  entity.AddBuilding(building.buildingType, building.id, building.level, building.prefabPath)
      .AddExperience(building.expGain)
      .AddPartyHouse(false)
      .AddFrozenHouse(0, 0);
  if (!entity.hasGrid()) entity.AddGrid(building.dimensions, building.gridPosition);
  // The first payout is due one full period from now: with a period of 30 at game time 100, it is
  // due at 130.
  entity.AddSoftCurrencyGenerator(building.softCurrencyGen, building.softCurrencyGenPeriod,
                                  Now() + building.softCurrencyGenPeriod);
  // This comes after the components are added because the template path is read from them.
  LoadBuildingPrefabForEntity(building, entity);
  return entity;
}

void EntityBuilder::LoadBuildingPrefabForEntity(const BuildingVO& building, GameEntity& entity) {
  const int entityId = DropView(entity);
  std::string path;
  // The order matters because a mystery box entity also carries a crate, and either one wins over
  // a building. Both must be removed before this call if the building itself is to be shown.
  if (entity.hasMysteryBox()) {
    path = entity.mysteryBox().prefabPath;
  } else if (entity.hasCrate()) {
    path = entity.crate().cratePrefabPath;
  } else if (entity.hasBuilding()) {
    path = entity.building().prefabPath;
  }
  if (!entity.hasWorld()) entity.AddWorld(building.worldType);
  AttachNewView(entity, path, entityId);
}

GameEntity& EntityBuilder::CreateEntityFromPlayerBuilding(const BuildingVO& building,
                                                          const PlayerBuilding& playerBuilding) {
  GameEntity& entity = CreateEntity(building);
  // CreateEntity has just set a full period; the saved remainder replaces it. With 12 seconds left
  // at game time 100, the payout is due at 112.
  entity.softCurrencyGenerator().nextSoftCurrGenTime = Now() + playerBuilding.CurrGenSpawnTimeRemaining();
  return entity;
}

void EntityBuilder::AddAnimator(GameEntity& entity) {
  if (!entity.hasView()) return;
  platform::SceneObject* object = entity.view().view.Get();
  if (object == nullptr) return;
  // The search covers children too. When there is no animator the entity simply has no animator
  // component, so users must check for it.
  if (platform::Animator* animator = object->GetComponentInChildren<platform::Animator>()) {
    entity.ReplaceAnimator(platform::ComponentRef<platform::Animator>(animator));
  }
}

// ---- crates ------------------------------------------------------------------------------------

GameEntity& EntityBuilder::CreateEntity(const CrateVO& crate, const BuildingVO& buildingData, bool wasPurchased) {
  GameEntity& entity = pool.CreateEntity();
  const GameConfig* config = dataProvider.TryGetSingleData<GameConfig>(DataPaths::GAME_CONFIG);
  // Without a configuration the wait is 0, which makes the first shake due at once.
  const float shakeWait = config != nullptr ? config->crateShakeWaitTime : 0.0f;
  // A mystery box gets this component in addition to the crate added below, so hasCrate() is true
  // for both kinds.
  if (crate.crateType == CrateType::MysteryBox) entity.AddMysteryBox(crate.prefabPath, crate.id);
  entity.AddCrate(crate.id, crate.prefabPath, buildingData, wasPurchased).AddShake(shakeWait, Now() + shakeWait);
  if (!entity.hasGrid()) entity.AddGrid(buildingData.dimensions, buildingData.gridPosition);
  // The crate's template is shown, but the world comes from the building inside, since that is
  // where it will open.
  LoadBuildingPrefabForEntity(crate, entity, buildingData.worldType);
  return entity;
}

void EntityBuilder::LoadBuildingPrefabForEntity(const CrateVO& crate, GameEntity& entity, WorldType worldType) {
  const int entityId = DropView(entity);
  if (!entity.hasWorld()) entity.AddWorld(worldType);
  AttachNewView(entity, crate.prefabPath, entityId);
}

GameEntity* EntityBuilder::CrateEntityFromPlayerData(const CrateVO& crate, const PlayerBuilding& playerBuilding) {
  // The building is needed even while the crate is closed, because the crate component stores a
  // copy of its record.
  const BuildingVO* building = dataProvider.GetBuildingDataByTypeAndLevel(
      playerBuilding.Type(), playerBuilding.WorldType(), playerBuilding.Level(), false);
  if (building == nullptr) {
    platform::LogWarning("EntityBuilder: the saved crate (" + Describe(playerBuilding) +
                         ") opens into a building the catalogue does not have; it is not restored");
    return nullptr;
  }
  return &CreateEntity(crate, *building, false);
}

// ---- restore and save --------------------------------------------------------------------------

GameEntity* EntityBuilder::CreateBuildingFromPlayerData(const PlayerBuilding& playerBuilding) {
  // The crate flag alone decides which catalogue is consulted first; a crate then needs its
  // building record as well. A null result means this one entry is not restored, and the caller
  // can go on with the rest.
  if (playerBuilding.IsCrate()) {
    const CrateVO* crate = dataProvider.GetCrateDataForRestore(playerBuilding);
    if (crate == nullptr) {
      platform::LogWarning("EntityBuilder: no crate record for the saved crate (" + Describe(playerBuilding) +
                           "); it is not restored");
      return nullptr;
    }
    return CrateEntityFromPlayerData(*crate, playerBuilding);
  }
  const BuildingVO* building = dataProvider.GetBuildingDataByTypeAndLevel(
      playerBuilding.Type(), playerBuilding.WorldType(), playerBuilding.Level(), false);
  if (building == nullptr) {
    platform::LogWarning("EntityBuilder: the catalogue has no building for the saved entry (" +
                         Describe(playerBuilding) + "); it is not restored");
    return nullptr;
  }
  return &CreateEntityFromPlayerBuilding(*building, playerBuilding);
}

std::shared_ptr<PlayerBuilding> EntityBuilder::CreatePlayerBuilding(const GameEntity& entity) const {
  auto saved = std::make_shared<PlayerBuilding>();
  // An id of -1 marks an entity without a view, since the id is stored in the view component.
  saved->SetEntityId(-1);
  // A building takes precedence over a crate. A crate saves the type and level of what it opens
  // into, which restoring uses to find that building again; its own id is saved further down.
  if (entity.hasBuilding()) {
    saved->SetType(entity.building().buildingType);
    saved->SetLevel(entity.building().level);
    saved->SetBuildingId(entity.building().id);
  } else if (entity.hasCrate()) {
    saved->SetType(entity.crate().buildingData.buildingType);
    saved->SetLevel(entity.crate().buildingData.level);
  }
  saved->SetWorldType(entity.hasWorld() ? entity.world().WorldType : WorldType::First);
  if (entity.hasView()) saved->SetEntityId(entity.view().entityId);
  if (entity.hasSoftCurrencyGenerator()) {
    // Saved as time left, because restoring adds it to the clock reading of that moment: due at
    // 130 and saved at 118 gives 12. A payout already overdue gives a negative number.
    saved->SetCurrGenSpawnTimeRemaining(static_cast<float>(entity.softCurrencyGenerator().nextSoftCurrGenTime - Now()));
  }
  if (entity.hasGrid()) saved->SetGridPosition(entity.grid().gridPosition);
  saved->SetIsCrate(entity.hasCrate());
  saved->SetIsMysteryBox(entity.hasMysteryBox());
  if (entity.hasCrate()) saved->SetCrateId(entity.crate().crateId);
  if (entity.hasBuilding()) {
    const BuildingVO* record = dataProvider.GetBuildingById(entity.building().id);
    // A building whose id is no longer in the catalogue is saved as not being at its last level.
    saved->SetIsMaxLevel(record != nullptr && IsLastLevelOfFamily(*record));
  }
  SyncronizeBuilding(entity, *saved);
  return saved;
}

void EntityBuilder::SyncronizeBuilding(const GameEntity& entity, PlayerBuilding& building) {
  // Only the party and freeze fields are written, and only when the entity has the matching
  // component, so the entry's other values stay as they are.
  if (entity.hasPartyHouse()) building.SetHavingFun(entity.partyHouse().HavingFun);
  if (entity.hasFrozenHouse()) {
    building.SetFreezeCooldown(entity.frozenHouse().CoolDownTime);
    building.SetFreezeBegin(entity.frozenHouse().BeginTime);
    building.SetFreezeEnd(entity.frozenHouse().EndTime);
  }
}

// ---- views -------------------------------------------------------------------------------------

int EntityBuilder::DropView(GameEntity& entity) {
  // The id is handed back so that the replacement view can carry it on; it is -1 when there was no
  // view.
  int entityId = -1;
  if (entity.hasView()) {
    entityId = entity.view().entityId;
    SceneObjectDestroyExtension::DestroySceneObject(entity.view().view);
    entity.RemoveView();
  }
  // The animator handle refers to the object just destroyed, so it goes too; AttachNewView looks
  // for one in the new object.
  if (entity.hasAnimator()) entity.RemoveAnimator();
  return entityId;
}

void EntityBuilder::AttachNewView(GameEntity& entity, const std::string& path, int entityId) {
  platform::Engine& engine = platform::Engine::Current();
  platform::SceneObject* object = path.empty() ? nullptr : engine.templates.Instantiate(engine.GetScene(), path);
  if (path.empty()) platform::LogWarning("EntityBuilder: entity " + entity.ToString() + " has no template path");
  // A view is added even when nothing was instantiated. Its handle is then empty, but it still
  // holds the entity id, and AddAnimator returns early on it.
  entity.AddView(object != nullptr ? object->Ref() : platform::ObjectRef{}, entityId);
  AddAnimator(entity);
}
