#pragma once
// BuildingVO: one building kind at one level; BuildingData: the catalogue of both worlds
// ("Data/Squishys/squishy_data"), looked up by id or by (type, level, world), first match in order.

#include <cmath>
#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct BuildingVO {
  BuildingType buildingType = BuildingType::None;  // stored as the enumerator name
  std::string id;                                  // unique, e.g. "residential_1"
  std::string displayName;
  std::string description;
  std::string prefabPath;
  std::string shopImage;
  std::string shopImageLocked;
  int level = 0;                                // within the family, 0 for the first
  float softCurrencyGen = 0.0f;                 // carried onto the entity; the paid amount comes from the rate table
  float softCurrencyGenPeriod = 0.0f;           // seconds between two payouts
  int expGain = 0;                              // for a merge or a crate opening into it
  int expGainOnPurchase = 0;                    // for a shop purchase or a mystery-box result
  std::string purchaseUnlockCondition;          // building id whose discovery makes this one purchasable
  float baseUpgradeCost = 0.0f;                 // 0 or less: not sold in the shop
  float upgradeCostIncreasePerPurchase = 0.0f;  // percent per earlier purchase
  float maxMergeMult = 0.0f;                    // integer part 1 marks the last level of the family
  DovraIntVector2 dimensions;                   // footprint in cells
  DovraIntVector2 gridPosition;                 // given to a new entity before placement
  WorldType worldType = WorldType::First;
  int freezeTime = 0;  // seconds from the start of a freeze cycle until fully frozen
};

// Whether `building` is the last level of its family and cannot be merged further: the integer
// part (towards zero) of maxMergeMult is exactly 1, so 1.9 is last and 2.0, 0.5 and -1.5 are not.
inline bool IsLastLevelOfFamily(const BuildingVO& building) {
  return std::isfinite(building.maxMergeMult) && std::trunc(building.maxMergeMult) == 1.0f;
}

struct BuildingData {
  std::vector<BuildingVO> buildingData;
};

template <>
struct JsonFields<BuildingVO> {
  static constexpr auto fields = std::make_tuple(
      JsonField("buildingType", &BuildingVO::buildingType, JsonStyle::EnumName), JsonField("id", &BuildingVO::id),
      JsonField("displayName", &BuildingVO::displayName), JsonField("description", &BuildingVO::description),
      JsonField("prefabPath", &BuildingVO::prefabPath), JsonField("shopImage", &BuildingVO::shopImage),
      JsonField("shopImageLocked", &BuildingVO::shopImageLocked), JsonField("level", &BuildingVO::level),
      JsonField("softCurrencyGen", &BuildingVO::softCurrencyGen),
      JsonField("softCurrencyGenPeriod", &BuildingVO::softCurrencyGenPeriod),
      JsonField("expGain", &BuildingVO::expGain), JsonField("expGainOnPurchase", &BuildingVO::expGainOnPurchase),
      JsonField("purchaseUnlockCondition", &BuildingVO::purchaseUnlockCondition),
      JsonField("baseUpgradeCost", &BuildingVO::baseUpgradeCost),
      JsonField("upgradeCostIncreasePerPurchase", &BuildingVO::upgradeCostIncreasePerPurchase),
      JsonField("maxMergeMult", &BuildingVO::maxMergeMult), JsonField("dimensions", &BuildingVO::dimensions),
      JsonField("gridPosition", &BuildingVO::gridPosition), JsonField("worldType", &BuildingVO::worldType),
      JsonField("freezeTime", &BuildingVO::freezeTime));
};

template <>
struct JsonFields<BuildingData> {
  static constexpr auto fields = std::make_tuple(JsonField("buildingData", &BuildingData::buildingData));
};
