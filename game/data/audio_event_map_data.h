#pragma once
// AudioEvent: a sound event id and its file under "Sounds/"; AudioEventMapData: the map
// ("Data/audio_event_map").

#include <string>
#include <vector>

#include "game/data/shared_types_json.h"

struct AudioEvent {
  std::string eventId;
  std::string filename;
};

struct AudioEventMapData {
  std::vector<AudioEvent> audioEvents;
};

template <>
struct JsonFields<AudioEvent> {
  static constexpr auto fields =
      std::make_tuple(JsonField("eventId", &AudioEvent::eventId), JsonField("filename", &AudioEvent::filename));
};

template <>
struct JsonFields<AudioEventMapData> {
  static constexpr auto fields = std::make_tuple(JsonField("audioEvents", &AudioEventMapData::audioEvents));
};
