#pragma once
// DataPaths: resource paths of the configuration documents, in the order they are loaded at
// start, and of the player record (also its persistency key).

#include <array>
#include <string_view>

#include "game/grid/world_type.h"

struct DataPaths {
  static constexpr std::string_view GAME_CONFIG = "Data/gameConfig";
  static constexpr std::string_view SECOND_WORLD_DATA = "Data/second_world_data";
  static constexpr std::string_view SQUISHY_DATA = "Data/Squishys/squishy_data";
  static constexpr std::string_view SQUISHY_SPAWN_CHANCE_DATA = "Data/Squishys/squishy_spawn_chance_data";
  static constexpr std::string_view SQUISHY_SPAWN_RESULT_DATA = "Data/Squishys/squishy_spawn_result_data";
  static constexpr std::string_view BUILDING_SPAWNING = "Data/buildingSpawning";
  static constexpr std::string_view PLAYER_PROGRESSION_DATA = "Data/player_progression_data";
  static constexpr std::string_view SECOND_PLAYER_PROGRESSION_DATA = "Data/second_player_progression_data";
  static constexpr std::string_view TUTORIAL = "Data/tutorial";
  static constexpr std::string_view AUDIO_EVENT_MAP = "Data/audio_event_map";
  static constexpr std::string_view TUTORIAL_CRATES = "Data/tutorial_crates";
  static constexpr std::string_view MYSTERY_BOX_DATA = "Data/mystery_box_data";
  static constexpr std::string_view MYSTERY_WEIGHT_DATA = "Data/mystery_weight_data";
  static constexpr std::string_view MYSTERY_WEIGHT_DATA2 = "Data/mystery_weight_data2";
  static constexpr std::string_view CRATE_DATA = "Data/crate_data";
  static constexpr std::string_view DEFAULT_PLAYER_DATA = "Data/defaultPlayerData";
  static constexpr std::string_view SOFT_CURRENCY_GEN_FACTORY = "SoftCurrencyGenFactory";

  // The fifteen configuration documents in start-up load order.
  static constexpr std::array<std::string_view, 15> Catalogue{
      GAME_CONFIG,
      SECOND_WORLD_DATA,
      SQUISHY_DATA,
      SQUISHY_SPAWN_CHANCE_DATA,
      SQUISHY_SPAWN_RESULT_DATA,
      BUILDING_SPAWNING,
      PLAYER_PROGRESSION_DATA,
      SECOND_PLAYER_PROGRESSION_DATA,
      TUTORIAL,
      AUDIO_EVENT_MAP,
      TUTORIAL_CRATES,
      MYSTERY_BOX_DATA,
      MYSTERY_WEIGHT_DATA,
      MYSTERY_WEIGHT_DATA2,
      CRATE_DATA,
  };

  // The progression table a world starts with; also the only two values a saved ProgressionPath
  // may name (it is a lookup key among loaded documents, never a path to open).
  static constexpr std::string_view ProgressionPathOf(WorldType world) {
    return world == WorldType::Second ? SECOND_PLAYER_PROGRESSION_DATA : PLAYER_PROGRESSION_DATA;
  }
  static constexpr bool IsProgressionPath(std::string_view path) {
    return path == PLAYER_PROGRESSION_DATA || path == SECOND_PLAYER_PROGRESSION_DATA;
  }
};
