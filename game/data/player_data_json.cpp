#include "game/data/player_data_json.h"

#include "game/data/data_paths.h"

std::unique_ptr<PlayerData> DecodePlayerData(const nlohmann::json& json) {
  auto record = std::make_unique<PlayerData>();
  ReadJson(json, *record);
  record->MakeWhole();
  return record;
}

std::unique_ptr<PlayerData> DecodePlayerDataText(std::string_view text) {
  const nlohmann::json json = ParseJsonText(text, DataPaths::DEFAULT_PLAYER_DATA);
  try {
    return DecodePlayerData(json);
  } catch (const JsonReadError& e) {
    throw JsonReadError({}, std::string(DataPaths::DEFAULT_PLAYER_DATA) + ": " + e.what());
  }
}

nlohmann::json EncodePlayerData(const PlayerData& record, std::int64_t nowLocalTicks) {
  return ToJson(record, JsonWriteContext{nowLocalTicks});
}

std::string EncodePlayerDataText(const PlayerData& record, std::int64_t nowLocalTicks) {
  return ToJsonText(record, JsonWriteContext{nowLocalTicks});
}
