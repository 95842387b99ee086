#pragma once
// JSON forms of the value types and enumerations that the records share: the grid vectors as
// {"x", "y"} objects and the enumerator names every enumeration reads from (and, for members
// declared with JsonStyle::EnumName, writes as).

#include <array>
#include <string_view>
#include <utility>

#include "game/data/better_crate_type.h"
#include "framework/common/json_fields.h"
#include "game/data/mystery_type.h"
#include "game/grid/building_type.h"
#include "game/grid/dovra_int_vector2.h"
#include "game/grid/dovra_vector2.h"
#include "game/grid/world_type.h"

template <>
struct JsonFields<DovraIntVector2> {
  static constexpr auto fields =
      std::make_tuple(JsonField("x", &DovraIntVector2::x), JsonField("y", &DovraIntVector2::y));
};

template <>
struct JsonFields<DovraVector2> {
  static constexpr auto fields = std::make_tuple(JsonField("x", &DovraVector2::x), JsonField("y", &DovraVector2::y));
};

template <>
struct JsonEnumNames<BuildingType> {
  static constexpr std::string_view typeName = "BuildingType";
  static constexpr std::array<std::pair<std::string_view, BuildingType>, 7> values{{
      {"None", BuildingType::None},
      {"Residential", BuildingType::Residential},
      {"Commercial", BuildingType::Commercial},
      {"Service", BuildingType::Service},
      {"Park", BuildingType::Park},
      {"Monument", BuildingType::Monument},
      {"Office", BuildingType::Office},
  }};
};

template <>
struct JsonEnumNames<CrateType> {
  static constexpr std::string_view typeName = "CrateType";
  static constexpr std::array<std::pair<std::string_view, CrateType>, 2> values{{
      {"Normal", CrateType::Normal},
      {"MysteryBox", CrateType::MysteryBox},
  }};
};

// NumOfWorlds is a count and never a stored world.
template <>
struct JsonEnumNames<WorldType> {
  static constexpr std::string_view typeName = "WorldType";
  static constexpr std::array<std::pair<std::string_view, WorldType>, 2> values{{
      {"First", WorldType::First},
      {"Second", WorldType::Second},
  }};
};

template <>
struct JsonEnumNames<BetterCrateType> {
  static constexpr std::string_view typeName = "BetterCrateType";
  static constexpr std::array<std::pair<std::string_view, BetterCrateType>, 7> values{{
      {"Normal", BetterCrateType::Normal},
      {"TierTwo", BetterCrateType::TierTwo},
      {"TierThree", BetterCrateType::TierThree},
      {"TierFour", BetterCrateType::TierFour},
      {"TierFive", BetterCrateType::TierFive},
      {"TierSix", BetterCrateType::TierSix},
      {"TierSeven", BetterCrateType::TierSeven},
  }};
};

template <>
struct JsonEnumNames<MysteryType> {
  static constexpr std::string_view typeName = "MysteryType";
  static constexpr std::array<std::pair<std::string_view, MysteryType>, 2> values{{
      {"Spawn", MysteryType::Spawn},
      {"Shop", MysteryType::Shop},
  }};
};

// The enumerator's name, or an empty view for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [name, v] : JsonEnumNames<E>::values) {
    if (v == value) return name;
  }
  return {};
}
