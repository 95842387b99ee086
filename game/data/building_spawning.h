#pragma once
// Cargo: one weighted entry of the ordinary crate draw; BuildingSpawning: the table
// ("Data/buildingSpawning").

#include <vector>

#include "game/data/shared_types_json.h"

struct Cargo {
  float weight = 0.0f;
  BuildingType type = BuildingType::None;  // stored as an integer
  int level = 0;
};

struct BuildingSpawning {
  std::vector<Cargo> buildings;
};

template <>
struct JsonFields<Cargo> {
  static constexpr auto fields = std::make_tuple(JsonField("weight", &Cargo::weight), JsonField("type", &Cargo::type),
                                                 JsonField("level", &Cargo::level));
};

template <>
struct JsonFields<BuildingSpawning> {
  static constexpr auto fields = std::make_tuple(JsonField("buildings", &BuildingSpawning::buildings));
};
