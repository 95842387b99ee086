#pragma once
// PlayerProgressionData: one player level; PlayerProgressionDataRoot: one world's table, in
// ascending order of exp ("Data/player_progression_data", "Data/second_player_progression_data").

#include <vector>

#include "game/data/shared_types_json.h"

struct PlayerProgressionData {
  int level = 0;  // 0-based; shown to the player as level + 1
  int exp = 0;    // total experience at which the level is reached (cumulative)
  float cameraSize = 0.0f;
  float cameraXPosition = 0.0f;
  float cameraYPosition = 0.0f;
  std::vector<DovraIntVector2> availableCells;  // cells opened on reaching this level
};

struct PlayerProgressionDataRoot {
  std::vector<PlayerProgressionData> playerProgressionData;
};

template <>
struct JsonFields<PlayerProgressionData> {
  static constexpr auto fields =
      std::make_tuple(JsonField("level", &PlayerProgressionData::level), JsonField("exp", &PlayerProgressionData::exp),
                      JsonField("cameraSize", &PlayerProgressionData::cameraSize),
                      JsonField("cameraXPosition", &PlayerProgressionData::cameraXPosition),
                      JsonField("cameraYPosition", &PlayerProgressionData::cameraYPosition),
                      JsonField("availableCells", &PlayerProgressionData::availableCells));
};

template <>
struct JsonFields<PlayerProgressionDataRoot> {
  static constexpr auto fields =
      std::make_tuple(JsonField("playerProgressionData", &PlayerProgressionDataRoot::playerProgressionData));
};
