/*
 * Decoding fills a fresh record and completes it with MakeWhole in either read mode; encoding goes
 * from the record directly to a tree or to text.
 */
#include "game/data/player_data_json.h"

#include "game/data/data_paths.h"

std::unique_ptr<PlayerData> DecodePlayerData(const nlohmann::json& json, std::vector<std::string>* problems) {
  auto record = std::make_unique<PlayerData>();
  if (problems != nullptr) {
    // Leniency applies while this object is in scope, as ReadJson is not handed it.
    JsonLenientRead lenient;
    ReadJson(json, *record);
    problems->insert(problems->end(), lenient.Problems().begin(), lenient.Problems().end());
  } else {
    ReadJson(json, *record);
  }
  record->MakeWhole();
  return record;
}

std::unique_ptr<PlayerData> DecodePlayerDataText(std::string_view text, std::vector<std::string>* problems) {
  const nlohmann::json json = ParseJsonText(text, DataPaths::DEFAULT_PLAYER_DATA);
  // Parsing stays outside the try because it already receives the path for its errors.
  try {
    return DecodePlayerData(json, problems);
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
