/*
 * Implements the add and replace operations that put component data on an entity. Each takes a
 * component for its slot through Add or Replace, writes the arguments into the reference it gets
 * back, and returns the entity for chaining. Components with several fields share one Fill
 * overload between both operations, so the two cannot drift apart in what they set; single-field
 * ones assign directly. Values are stored as given, with no range checks.
 */
#include "game/entities/game_entity.h"

#include <utility>

GameEntity& GameEntity::AddAnimator(platform::ComponentRef<platform::Animator> newAnimator) {
  Add<AnimatorComponent>(Ids::Animator).animator = newAnimator;
  return *this;
}
GameEntity& GameEntity::ReplaceAnimator(platform::ComponentRef<platform::Animator> newAnimator) {
  Replace<AnimatorComponent>(Ids::Animator).animator = newAnimator;
  return *this;
}

namespace {
// The type of the first argument selects the overload, so a component with several fields needs
// its own Fill. A field left out of it keeps its recycled value after both Add and Replace.
void Fill(BuildingComponent& c, BuildingType type, std::string id, int level, std::string prefabPath) {
  c.buildingType = type;
  c.id = std::move(id);
  c.level = level;
  c.prefabPath = std::move(prefabPath);
}
void Fill(CrateComponent& c, std::string crateId, std::string prefabPath, BuildingVO buildingData,
          bool wasPurchased) {
  c.crateId = std::move(crateId);
  c.cratePrefabPath = std::move(prefabPath);
  c.buildingData = std::move(buildingData);
  c.wasPurchased = wasPurchased;
}
// CoolDownTime is left alone here. With both times 0 a leftover value does not show: Process
// returns 0 and the current ticks are not below a BeginTime of 0, so State gives None. Once
// BeginTime is set, the leftover value counts again.
void Fill(FrozenHouseComponent& c, std::int64_t beginTime, std::int64_t endTime) {
  c.BeginTime = beginTime;
  c.EndTime = endTime;
}
void Fill(GridComponent& c, DovraIntVector2 dimensions, DovraIntVector2 gridPosition) {
  c.dimensions = dimensions;
  c.gridPosition = gridPosition;
}
// The path comes before the id here, the reverse of the crate overload. Both are strings, so
// swapped arguments compile without complaint.
void Fill(MysteryBoxComponent& c, std::string prefabPath, std::string crateId) {
  c.prefabPath = std::move(prefabPath);
  c.crateId = std::move(crateId);
}
// waitTime is a length and nextTime a point on the game clock; the caller does the addition. At
// clock 100 with a wait of 5, it passes 5 and 105.
void Fill(ShakeComponent& c, float waitTime, double nextTime) {
  c.shakeWaitTime = waitTime;
  c.nextShakeTime = nextTime;
}
// The next payout time stays double while the period is float: around 100,000 seconds a float can
// only step by about 0.008, which would blur a running clock value.
void Fill(SoftCurrencyGenerator& c, double gen, float period, double nextTime) {
  c.softCurrencyGen = gen;
  c.softCurrencyGenPeriod = period;
  c.nextSoftCurrGenTime = nextTime;
}
// The id is passed apart from the object so that a new scene object can be given to the entity
// under its old id.
void Fill(ViewComponent& c, platform::ObjectRef view, int entityId) {
  c.view = view;
  c.entityId = entityId;
}
}  // namespace

// Add throws when the slot is filled, and the strings may already have been moved by then. Only
// this function's own parameters are affected, not strings the caller passed as copies.
GameEntity& GameEntity::AddBuilding(BuildingType newBuildingType, std::string newId, int newLevel,
                                    std::string newPrefabPath) {
  Fill(Add<BuildingComponent>(Ids::Building), newBuildingType, std::move(newId), newLevel, std::move(newPrefabPath));
  return *this;
}
// Taking the strings by value lets a caller pass this entity's own building().id or prefabPath:
// the copies exist before Replace touches the old component. With reference parameters, they could
// change underneath once that component is recycled.
GameEntity& GameEntity::ReplaceBuilding(BuildingType newBuildingType, std::string newId, int newLevel,
                                        std::string newPrefabPath) {
  Fill(Replace<BuildingComponent>(Ids::Building), newBuildingType, std::move(newId), newLevel,
       std::move(newPrefabPath));
  return *this;
}

GameEntity& GameEntity::AddCrate(std::string newCrateId, std::string newCratePrefabPath, BuildingVO newBuildingData,
                                 bool newWasPurchased) {
  Fill(Add<CrateComponent>(Ids::Crate), std::move(newCrateId), std::move(newCratePrefabPath),
       std::move(newBuildingData), newWasPurchased);
  return *this;
}
// The building record is also taken by value, so the current crate's buildingData can be passed
// back in when only another field changes.
GameEntity& GameEntity::ReplaceCrate(std::string newCrateId, std::string newCratePrefabPath,
                                     BuildingVO newBuildingData, bool newWasPurchased) {
  Fill(Replace<CrateComponent>(Ids::Crate), std::move(newCrateId), std::move(newCratePrefabPath),
       std::move(newBuildingData), newWasPurchased);
  return *this;
}

GameEntity& GameEntity::AddExperience(int newExpGain) {
  Add<ExperienceComponent>(Ids::Experience).expGain = newExpGain;
  return *this;
}
GameEntity& GameEntity::ReplaceExperience(int newExpGain) {
  Replace<ExperienceComponent>(Ids::Experience).expGain = newExpGain;
  return *this;
}

GameEntity& GameEntity::AddFrozenHouse(std::int64_t newBeginTime, std::int64_t newEndTime) {
  Fill(Add<FrozenHouseComponent>(Ids::FrozenHouse), newBeginTime, newEndTime);
  return *this;
}
GameEntity& GameEntity::ReplaceFrozenHouse(std::int64_t newBeginTime, std::int64_t newEndTime) {
  Fill(Replace<FrozenHouseComponent>(Ids::FrozenHouse), newBeginTime, newEndTime);
  return *this;
}

// Size first, then cell. Both have the same type, so the compiler cannot catch a swap: a 2 by 3
// building at cell (4, 1) passes (2, 3) and then (4, 1).
GameEntity& GameEntity::AddGrid(DovraIntVector2 newDimensions, DovraIntVector2 newGridPosition) {
  Fill(Add<GridComponent>(Ids::Grid), newDimensions, newGridPosition);
  return *this;
}
GameEntity& GameEntity::ReplaceGrid(DovraIntVector2 newDimensions, DovraIntVector2 newGridPosition) {
  Fill(Replace<GridComponent>(Ids::Grid), newDimensions, newGridPosition);
  return *this;
}

GameEntity& GameEntity::AddMysteryBox(std::string newPrefabPath, std::string newCrateId) {
  Fill(Add<MysteryBoxComponent>(Ids::MysteryBox), std::move(newPrefabPath), std::move(newCrateId));
  return *this;
}
GameEntity& GameEntity::ReplaceMysteryBox(std::string newPrefabPath, std::string newCrateId) {
  Fill(Replace<MysteryBoxComponent>(Ids::MysteryBox), std::move(newPrefabPath), std::move(newCrateId));
  return *this;
}

GameEntity& GameEntity::AddPartyHouse(bool newHavingFun) {
  Add<PartyHouseComponent>(Ids::PartyHouse).HavingFun = newHavingFun;
  return *this;
}
GameEntity& GameEntity::ReplacePartyHouse(bool newHavingFun) {
  Replace<PartyHouseComponent>(Ids::PartyHouse).HavingFun = newHavingFun;
  return *this;
}

GameEntity& GameEntity::AddShake(float newShakeWaitTime, double newNextShakeTime) {
  Fill(Add<ShakeComponent>(Ids::Shake), newShakeWaitTime, newNextShakeTime);
  return *this;
}
GameEntity& GameEntity::ReplaceShake(float newShakeWaitTime, double newNextShakeTime) {
  Fill(Replace<ShakeComponent>(Ids::Shake), newShakeWaitTime, newNextShakeTime);
  return *this;
}

// The bare name is the component class here, because the id constant is reached through Ids.
// Inside GameComponentIds the same name means the constant.
GameEntity& GameEntity::AddSoftCurrencyGenerator(double newSoftCurrencyGen, float newSoftCurrencyGenPeriod,
                                                 double newNextSoftCurrGenTime) {
  Fill(Add<SoftCurrencyGenerator>(Ids::SoftCurrencyGenerator), newSoftCurrencyGen, newSoftCurrencyGenPeriod,
       newNextSoftCurrGenTime);
  return *this;
}
GameEntity& GameEntity::ReplaceSoftCurrencyGenerator(double newSoftCurrencyGen, float newSoftCurrencyGenPeriod,
                                                     double newNextSoftCurrGenTime) {
  Fill(Replace<SoftCurrencyGenerator>(Ids::SoftCurrencyGenerator), newSoftCurrencyGen, newSoftCurrencyGenPeriod,
       newNextSoftCurrGenTime);
  return *this;
}

GameEntity& GameEntity::AddView(platform::ObjectRef newView, int newEntityId) {
  Fill(Add<ViewComponent>(Ids::View), newView, newEntityId);
  return *this;
}
GameEntity& GameEntity::ReplaceView(platform::ObjectRef newView, int newEntityId) {
  Fill(Replace<ViewComponent>(Ids::View), newView, newEntityId);
  return *this;
}

// The leading :: names the global type; the component's field is also called WorldType.
GameEntity& GameEntity::AddWorld(::WorldType newWorldType) {
  Add<WorldComponent>(Ids::World).WorldType = newWorldType;
  return *this;
}
GameEntity& GameEntity::ReplaceWorld(::WorldType newWorldType) {
  Replace<WorldComponent>(Ids::World).WorldType = newWorldType;
  return *this;
}
