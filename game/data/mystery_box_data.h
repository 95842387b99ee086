#pragma once
// MysteryBoxData: one mystery-box kind; MysteryBoxDataRoot: the table ("Data/mystery_box_data").
// The gift box's entry is also published field by field under "mysteryBox" (ForEachField).

#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct MysteryBoxData {
  std::string crateId;  // a crate id of crate type MysteryBox
  int unlockLevel = 0;  // lowest 0-based player level at which the box may appear
  int chance = 0;       // percent, normally
  int chance2 = 0;      // percent with the more-mystery booster
  int chance3 = 0;      // percent with the stronger more-mystery booster
  std::string prefabPath;
  int respinCost = 0;
  int purchaseCost = 0;  // shown by panels only
};

struct MysteryBoxDataRoot {
  std::vector<MysteryBoxData> mysteryBoxData;
};

template <>
struct JsonFields<MysteryBoxData> {
  static constexpr auto fields = std::make_tuple(
      JsonField("crateId", &MysteryBoxData::crateId), JsonField("unlockLevel", &MysteryBoxData::unlockLevel),
      JsonField("chance", &MysteryBoxData::chance), JsonField("chance2", &MysteryBoxData::chance2),
      JsonField("chance3", &MysteryBoxData::chance3), JsonField("prefabPath", &MysteryBoxData::prefabPath),
      JsonField("respinCost", &MysteryBoxData::respinCost), JsonField("purchaseCost", &MysteryBoxData::purchaseCost));
};

template <>
struct JsonFields<MysteryBoxDataRoot> {
  static constexpr auto fields = std::make_tuple(JsonField("mysteryBoxData", &MysteryBoxDataRoot::mysteryBoxData));
};
