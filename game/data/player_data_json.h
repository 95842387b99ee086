#pragma once
// Reading and writing the player record as JSON (the stored text under "Data/defaultPlayerData").
//
// Decoding reads the members by the common rules (json_fields.h) and then makes the record whole
// (PlayerData::MakeWhole), so a decoded record always has two worlds, no missing lists and listens
// to all its world and building records. Encoding writes every member of the record, its worlds
// and buildings under their stored names, plus the buildings' derived FreezeProcess and IsFrozen,
// computed at `nowLocalTicks`; the stored text is written straight from the record (the same bytes
// as the tree's dump). IsDirty is written as it stands; the provider writes only dirty
// records, so stored text carries true.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/player_data.h"

// Throws JsonReadError when the JSON cannot be read as a player record. With `problems` the
// members are read leniently (JsonLenientRead: a damaged value keeps its default, an unreadable
// list entry is skipped) and each problem is appended there; only JSON that is not an object at
// all still throws.
std::unique_ptr<PlayerData> DecodePlayerData(const nlohmann::json& json, std::vector<std::string>* problems = nullptr);
// Parses strictly (ParseJsonText) and decodes; errors name "Data/defaultPlayerData".
std::unique_ptr<PlayerData> DecodePlayerDataText(std::string_view text, std::vector<std::string>* problems = nullptr);

nlohmann::json EncodePlayerData(const PlayerData& record, std::int64_t nowLocalTicks);
std::string EncodePlayerDataText(const PlayerData& record, std::int64_t nowLocalTicks);
