#pragma once
// CrateIds: the crate ids the game refers to by name. Every one must be present in the crate
// catalogue ("Data/crate_data"); the validator checks that at start-up.

#include <array>
#include <string_view>

struct CrateIds {
  static constexpr std::string_view MYSTERY_BOX_SPAWN_ID = "mystery_box_spawn";
  static constexpr std::string_view MYSTERY_BOX_SPAWN_ID2 = "mystery_box_spawn2";
  static constexpr std::string_view MYSTERY_BOX_SPAWN_ID75 = "mystery_box_spawn75";
  static constexpr std::string_view GIFT_BOX_SHOP_ID = "mystery_box_shop";
  static constexpr std::string_view MOVIE_BOX_SPAWN_ID = "movie_box_spawn";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_ID = "crate_normal_residential";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_ID2 = "crate_normal_residential2";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_ID3 = "crate_normal_residential3";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_ID4 = "crate_normal_residential4";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_ID5 = "crate_normal_residential5";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_ID6 = "crate_normal_residential6";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_ID7 = "crate_normal_residential7";
  static constexpr std::string_view CRATE_NORMAL_RESIDENTIAL_SUNSET_ID = "crate_normal_residential_sunset";

  static constexpr std::array<std::string_view, 13> Required{
      MYSTERY_BOX_SPAWN_ID,
      MYSTERY_BOX_SPAWN_ID2,
      MYSTERY_BOX_SPAWN_ID75,
      GIFT_BOX_SHOP_ID,
      MOVIE_BOX_SPAWN_ID,
      CRATE_NORMAL_RESIDENTIAL_ID,
      CRATE_NORMAL_RESIDENTIAL_ID2,
      CRATE_NORMAL_RESIDENTIAL_ID3,
      CRATE_NORMAL_RESIDENTIAL_ID4,
      CRATE_NORMAL_RESIDENTIAL_ID5,
      CRATE_NORMAL_RESIDENTIAL_ID6,
      CRATE_NORMAL_RESIDENTIAL_ID7,
      CRATE_NORMAL_RESIDENTIAL_SUNSET_ID,
  };
};
