#pragma once
// UvRect: the part of a texture a picture shows, in texture units (0..1 spans the texture once).

struct UvRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;

  bool operator==(const UvRect&) const = default;
};
