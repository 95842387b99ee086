#pragma once
// A pair of floats used by the configuration records (for example a grid's start position).

struct DovraVector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr bool operator==(const DovraVector2&) const = default;
};
