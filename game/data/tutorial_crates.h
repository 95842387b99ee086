#pragma once
// TutorialCrates: the grid cells at which the tutorial places its crates ("Data/tutorial_crates").

#include <vector>

#include "game/data/shared_types_json.h"

struct TutorialCrates {
  std::vector<DovraIntVector2> positions;
};

template <>
struct JsonFields<TutorialCrates> {
  static constexpr auto fields = std::make_tuple(JsonField("positions", &TutorialCrates::positions));
};
