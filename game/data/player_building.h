#pragma once
// PlayerBuilding: one building or crate standing on a grid, as saved in the player record.
//
// Every setter raises ChangedEvent with the member's name when the value actually changes (the
// float beyond Tolerance); the player record listens and marks itself dirty. A copy is a new
// record that nobody listens to yet. A non-finite CurrGenSpawnTimeRemaining is refused with a log
// line, so the record always stays writable as JSON.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/common/multicast_event.h"
#include "game/data/shared_types_json.h"

class PlayerBuilding {
 public:
  // Argument: the JSON name of the member that changed.
  MulticastEvent<std::string_view> ChangedEvent;

  const std::string& BuildingId() const { return buildingId; }  // empty for a crate
  const std::string& CrateId() const { return crateId; }        // empty for a building
  float CurrGenSpawnTimeRemaining() const { return currGenSpawnTimeRemaining; }
  std::int32_t EntityId() const { return entityId; }
  std::int64_t FreezeBegin() const { return freezeBegin; }
  std::int64_t FreezeCooldown() const { return freezeCooldown; }
  std::int64_t FreezeEnd() const { return freezeEnd; }
  DovraIntVector2 GridPosition() const { return gridPosition; }
  bool HavingFun() const { return havingFun; }
  bool IsCrate() const { return isCrate; }
  bool IsMaxLevel() const { return isMaxLevel; }
  bool IsMysteryBox() const { return isMysteryBox; }
  std::int32_t Level() const { return level; }
  MysteryType MysteryBoxType() const { return mysteryBoxType; }
  BuildingType Type() const { return type; }
  ::WorldType WorldType() const { return worldType; }

  void SetBuildingId(std::string value) { Assign(buildingId, std::move(value), "BuildingId"); }
  void SetCrateId(std::string value) { Assign(crateId, std::move(value), "CrateId"); }
  void SetCurrGenSpawnTimeRemaining(float seconds);
  void SetEntityId(std::int32_t value) { Assign(entityId, value, "EntityId"); }
  void SetFreezeBegin(std::int64_t ticks) { Assign(freezeBegin, ticks, "FreezeBegin"); }
  void SetFreezeCooldown(std::int64_t ticks) { Assign(freezeCooldown, ticks, "FreezeCooldown"); }
  void SetFreezeEnd(std::int64_t ticks) { Assign(freezeEnd, ticks, "FreezeEnd"); }
  void SetGridPosition(DovraIntVector2 value) { Assign(gridPosition, value, "GridPosition"); }
  void SetHavingFun(bool value) { Assign(havingFun, value, "HavingFun"); }
  void SetIsCrate(bool value) { Assign(isCrate, value, "IsCrate"); }
  void SetIsMaxLevel(bool value) { Assign(isMaxLevel, value, "IsMaxLevel"); }
  void SetIsMysteryBox(bool value) { Assign(isMysteryBox, value, "IsMysteryBox"); }
  void SetLevel(std::int32_t value) { Assign(level, value, "Level"); }
  void SetMysteryBoxType(MysteryType value) { Assign(mysteryBoxType, value, "MysteryBoxType"); }
  void SetType(BuildingType value) { Assign(type, value, "Type"); }
  void SetWorldType(::WorldType value) { Assign(worldType, value, "WorldType"); }

  // Time from FreezeBegin to now over the time from FreezeBegin to FreezeEnd; 0 when the freeze
  // span is empty or negative (no freeze was ever assigned). Ticks are device-local.
  float FreezeProcess(std::int64_t nowLocalTicks) const;
  bool IsFrozen(std::int64_t nowLocalTicks) const { return FreezeProcess(nowLocalTicks) >= 1.0f; }

 private:
  friend struct JsonFields<PlayerBuilding>;

  template <class V>
  void Assign(V& field, V value, std::string_view member) {
    if (field == value) return;
    field = std::move(value);
    ChangedEvent.Invoke(member);
  }

  std::string buildingId;
  std::string crateId;
  float currGenSpawnTimeRemaining = 0.0f;  // seconds
  std::int32_t entityId = -1;
  std::int64_t freezeBegin = 0;
  std::int64_t freezeCooldown = 0;
  std::int64_t freezeEnd = 0;
  DovraIntVector2 gridPosition;
  bool havingFun = false;
  bool isCrate = false;
  bool isMaxLevel = false;
  bool isMysteryBox = false;
  std::int32_t level = 0;
  MysteryType mysteryBoxType = MysteryType::Spawn;
  BuildingType type = BuildingType::None;
  ::WorldType worldType = ::WorldType::First;
};

// A world's saved buildings. Shared by pointer: an old record's legacy list and its first world's
// list may be one and the same object.
using PlayerBuildingList = std::vector<std::shared_ptr<PlayerBuilding>>;

template <>
struct JsonFields<PlayerBuilding> {
  static constexpr auto fields = std::make_tuple(
      JsonField("BuildingId", &PlayerBuilding::buildingId), JsonField("CrateId", &PlayerBuilding::crateId),
      JsonField("CurrGenSpawnTimeRemaining", &PlayerBuilding::currGenSpawnTimeRemaining),
      JsonField("EntityId", &PlayerBuilding::entityId), JsonField("FreezeBegin", &PlayerBuilding::freezeBegin),
      JsonField("FreezeCooldown", &PlayerBuilding::freezeCooldown), JsonField("FreezeEnd", &PlayerBuilding::freezeEnd),
      JsonField("GridPosition", &PlayerBuilding::gridPosition), JsonField("HavingFun", &PlayerBuilding::havingFun),
      JsonField("IsCrate", &PlayerBuilding::isCrate), JsonField("IsMaxLevel", &PlayerBuilding::isMaxLevel),
      JsonField("IsMysteryBox", &PlayerBuilding::isMysteryBox), JsonField("Level", &PlayerBuilding::level),
      JsonField("MysteryBoxType", &PlayerBuilding::mysteryBoxType), JsonField("Type", &PlayerBuilding::type),
      JsonField("WorldType", &PlayerBuilding::worldType));

  // Written for readers of the stored text; ignored when reading.
  static void WriteDerived(const PlayerBuilding& building, const JsonDerivedSink& put, const JsonWriteContext& context) {
    const float process = building.FreezeProcess(context.nowLocalTicks);
    put("FreezeProcess", JsonCodec<float>::Write(process, JsonStyle::Default, context));
    put("IsFrozen", process >= 1.0f);
  }
};
