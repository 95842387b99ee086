#pragma once
// GameEntity: an entity of the "Game" pool with typed members for each of its twelve components.
//
// For every component the entity offers the same five members, named after it:
//   building()         the component; the store's MissingComponentError when the slot is empty
//   hasBuilding()      whether the slot is filled
//   AddBuilding(...)   takes a component from the pool's recycling stack for the slot (or a new
//                      one), sets the listed fields and adds it; DuplicateComponentError when the
//                      slot is filled
//   ReplaceBuilding()  the same, but replaces (or adds) the component
//   RemoveBuilding()   empties the slot; the store recycles the old object
// Add, Replace and Remove return the entity, so calls chain. Fields an add operation does not
// list keep whatever value a recycled component had (FrozenHouse's CoolDownTime).

#include <cstdint>
#include <string>

#include "game/data/building_data.h"
#include "game/entities/animator_component.h"
#include "game/entities/building_component.h"
#include "game/entities/crate_component.h"
#include "game/entities/experience_component.h"
#include "game/entities/frozen_house_component.h"
#include "game/entities/game_component_ids.h"
#include "game/entities/grid_component.h"
#include "game/entities/mystery_box_component.h"
#include "game/entities/party_house_component.h"
#include "game/entities/shake_component.h"
#include "game/entities/soft_currency_generator.h"
#include "game/entities/view_component.h"
#include "game/entities/world_component.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/entity_handle.h"

class GameEntity : public platform::Entity {
 public:
  using Ids = GameComponentIds;

  // ---- Animator
  AnimatorComponent& animator() { return Get<AnimatorComponent>(Ids::Animator); }
  const AnimatorComponent& animator() const { return Get<AnimatorComponent>(Ids::Animator); }
  bool hasAnimator() const { return Has(Ids::Animator); }
  GameEntity& AddAnimator(platform::ComponentRef<platform::Animator> newAnimator);
  GameEntity& ReplaceAnimator(platform::ComponentRef<platform::Animator> newAnimator);
  GameEntity& RemoveAnimator() { return Drop(Ids::Animator); }

  // ---- Building
  BuildingComponent& building() { return Get<BuildingComponent>(Ids::Building); }
  const BuildingComponent& building() const { return Get<BuildingComponent>(Ids::Building); }
  bool hasBuilding() const { return Has(Ids::Building); }
  GameEntity& AddBuilding(BuildingType newBuildingType, std::string newId, int newLevel, std::string newPrefabPath);
  GameEntity& ReplaceBuilding(BuildingType newBuildingType, std::string newId, int newLevel,
                              std::string newPrefabPath);
  GameEntity& RemoveBuilding() { return Drop(Ids::Building); }

  // ---- Crate
  CrateComponent& crate() { return Get<CrateComponent>(Ids::Crate); }
  const CrateComponent& crate() const { return Get<CrateComponent>(Ids::Crate); }
  bool hasCrate() const { return Has(Ids::Crate); }
  GameEntity& AddCrate(std::string newCrateId, std::string newCratePrefabPath, BuildingVO newBuildingData,
                       bool newWasPurchased);
  GameEntity& ReplaceCrate(std::string newCrateId, std::string newCratePrefabPath, BuildingVO newBuildingData,
                           bool newWasPurchased);
  GameEntity& RemoveCrate() { return Drop(Ids::Crate); }

  // ---- Experience
  ExperienceComponent& experience() { return Get<ExperienceComponent>(Ids::Experience); }
  const ExperienceComponent& experience() const { return Get<ExperienceComponent>(Ids::Experience); }
  bool hasExperience() const { return Has(Ids::Experience); }
  GameEntity& AddExperience(int newExpGain);
  GameEntity& ReplaceExperience(int newExpGain);
  GameEntity& RemoveExperience() { return Drop(Ids::Experience); }

  // ---- FrozenHouse (CoolDownTime is not an argument, see the header comment)
  FrozenHouseComponent& frozenHouse() { return Get<FrozenHouseComponent>(Ids::FrozenHouse); }
  const FrozenHouseComponent& frozenHouse() const { return Get<FrozenHouseComponent>(Ids::FrozenHouse); }
  bool hasFrozenHouse() const { return Has(Ids::FrozenHouse); }
  GameEntity& AddFrozenHouse(std::int64_t newBeginTime, std::int64_t newEndTime);
  GameEntity& ReplaceFrozenHouse(std::int64_t newBeginTime, std::int64_t newEndTime);
  GameEntity& RemoveFrozenHouse() { return Drop(Ids::FrozenHouse); }

  // ---- Grid
  GridComponent& grid() { return Get<GridComponent>(Ids::Grid); }
  const GridComponent& grid() const { return Get<GridComponent>(Ids::Grid); }
  bool hasGrid() const { return Has(Ids::Grid); }
  GameEntity& AddGrid(DovraIntVector2 newDimensions, DovraIntVector2 newGridPosition);
  GameEntity& ReplaceGrid(DovraIntVector2 newDimensions, DovraIntVector2 newGridPosition);
  GameEntity& RemoveGrid() { return Drop(Ids::Grid); }

  // ---- MysteryBox
  MysteryBoxComponent& mysteryBox() { return Get<MysteryBoxComponent>(Ids::MysteryBox); }
  const MysteryBoxComponent& mysteryBox() const { return Get<MysteryBoxComponent>(Ids::MysteryBox); }
  bool hasMysteryBox() const { return Has(Ids::MysteryBox); }
  GameEntity& AddMysteryBox(std::string newPrefabPath, std::string newCrateId);
  GameEntity& ReplaceMysteryBox(std::string newPrefabPath, std::string newCrateId);
  GameEntity& RemoveMysteryBox() { return Drop(Ids::MysteryBox); }

  // ---- PartyHouse
  PartyHouseComponent& partyHouse() { return Get<PartyHouseComponent>(Ids::PartyHouse); }
  const PartyHouseComponent& partyHouse() const { return Get<PartyHouseComponent>(Ids::PartyHouse); }
  bool hasPartyHouse() const { return Has(Ids::PartyHouse); }
  GameEntity& AddPartyHouse(bool newHavingFun);
  GameEntity& ReplacePartyHouse(bool newHavingFun);
  GameEntity& RemovePartyHouse() { return Drop(Ids::PartyHouse); }

  // ---- Shake
  ShakeComponent& shake() { return Get<ShakeComponent>(Ids::Shake); }
  const ShakeComponent& shake() const { return Get<ShakeComponent>(Ids::Shake); }
  bool hasShake() const { return Has(Ids::Shake); }
  GameEntity& AddShake(float newShakeWaitTime, double newNextShakeTime);
  GameEntity& ReplaceShake(float newShakeWaitTime, double newNextShakeTime);
  GameEntity& RemoveShake() { return Drop(Ids::Shake); }

  // ---- SoftCurrencyGenerator
  SoftCurrencyGenerator& softCurrencyGenerator() { return Get<SoftCurrencyGenerator>(Ids::SoftCurrencyGenerator); }
  const SoftCurrencyGenerator& softCurrencyGenerator() const {
    return Get<SoftCurrencyGenerator>(Ids::SoftCurrencyGenerator);
  }
  bool hasSoftCurrencyGenerator() const { return Has(Ids::SoftCurrencyGenerator); }
  GameEntity& AddSoftCurrencyGenerator(double newSoftCurrencyGen, float newSoftCurrencyGenPeriod,
                                       double newNextSoftCurrGenTime);
  GameEntity& ReplaceSoftCurrencyGenerator(double newSoftCurrencyGen, float newSoftCurrencyGenPeriod,
                                           double newNextSoftCurrGenTime);
  GameEntity& RemoveSoftCurrencyGenerator() { return Drop(Ids::SoftCurrencyGenerator); }

  // ---- View
  ViewComponent& view() { return Get<ViewComponent>(Ids::View); }
  const ViewComponent& view() const { return Get<ViewComponent>(Ids::View); }
  bool hasView() const { return Has(Ids::View); }
  GameEntity& AddView(platform::ObjectRef newView, int newEntityId);
  GameEntity& ReplaceView(platform::ObjectRef newView, int newEntityId);
  GameEntity& RemoveView() { return Drop(Ids::View); }

  // ---- World
  WorldComponent& world() { return Get<WorldComponent>(Ids::World); }
  const WorldComponent& world() const { return Get<WorldComponent>(Ids::World); }
  bool hasWorld() const { return Has(Ids::World); }
  GameEntity& AddWorld(::WorldType newWorldType);
  GameEntity& ReplaceWorld(::WorldType newWorldType);
  GameEntity& RemoveWorld() { return Drop(Ids::World); }

 private:
  GameEntity& Drop(int slot) {
    Remove(slot);
    return *this;
  }
};

// An entity reference to hold across frames: it reads as gone once the entity is destroyed, also
// after the pool has handed the same object out again.
using GameEntityHandle = platform::BasicEntityHandle<GameEntity>;
