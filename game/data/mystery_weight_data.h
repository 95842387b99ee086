#pragma once
// MysteryWeightData: one possible content of a mystery box; MysteryWeightDataRoot: one world's
// table ("Data/mystery_weight_data", "Data/mystery_weight_data2"). List order is the order of
// re-rolls, so it is kept exactly as read.

#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct MysteryWeightData {
  std::string crateId;   // the box that can contain it
  std::string resultId;  // building id of the content
  float weight = 0.0f;
};

struct MysteryWeightDataRoot {
  std::vector<MysteryWeightData> mysteryWeightData;
};

template <>
struct JsonFields<MysteryWeightData> {
  static constexpr auto fields = std::make_tuple(JsonField("crateId", &MysteryWeightData::crateId),
                                                 JsonField("resultId", &MysteryWeightData::resultId),
                                                 JsonField("weight", &MysteryWeightData::weight));
};

template <>
struct JsonFields<MysteryWeightDataRoot> {
  static constexpr auto fields =
      std::make_tuple(JsonField("mysteryWeightData", &MysteryWeightDataRoot::mysteryWeightData));
};
