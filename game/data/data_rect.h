#pragma once
// DataRect: a screen rectangle as the tutorial steps store it: {"x", "y", "width", "height"}.

#include "framework/common/json_fields.h"

struct DataRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const DataRect&) const = default;
};

template <>
struct JsonFields<DataRect> {
  static constexpr auto fields =
      std::make_tuple(JsonField("x", &DataRect::x), JsonField("y", &DataRect::y), JsonField("width", &DataRect::width),
                      JsonField("height", &DataRect::height));
};
