#pragma once
// CrateVO: one crate kind; CrateData: the crate catalogue ("Data/crate_data"). The crate for a
// building is the first entry whose buildingType equals the building's.

#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct CrateVO {
  std::string id;  // the key stored in the player record
  std::string prefabPath;
  CrateType crateType = CrateType::Normal;         // stored as the enumerator name
  BuildingType buildingType = BuildingType::None;  // stored as the enumerator name
};

struct CrateData {
  std::vector<CrateVO> root;
};

template <>
struct JsonFields<CrateVO> {
  static constexpr auto fields =
      std::make_tuple(JsonField("id", &CrateVO::id), JsonField("prefabPath", &CrateVO::prefabPath),
                      JsonField("crateType", &CrateVO::crateType, JsonStyle::EnumName),
                      JsonField("buildingType", &CrateVO::buildingType, JsonStyle::EnumName));
};

template <>
struct JsonFields<CrateData> {
  static constexpr auto fields = std::make_tuple(JsonField("root", &CrateData::root));
};
