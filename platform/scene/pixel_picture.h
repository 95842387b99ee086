#pragma once
// PixelPicture: a picture made in code — one colour whose alpha is given per pixel, rows from the
// bottom (y up, as canvas units count). A sprite made in code carries one; whoever draws it reads
// `version` and uploads the pixels again when it has changed since the last upload.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/color.h"

namespace platform {

struct PixelPicture {
  int width = 0;
  int height = 0;
  Color32 colour{0, 0, 0, 255};
  std::vector<std::uint8_t> alpha;  // width × height, rows from the bottom
  std::uint64_t version = 0;        // raised by whoever changes the pixels, once the change is complete

  PixelPicture() = default;
  PixelPicture(int w, int h, std::uint8_t fill)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
        alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint8_t At(int x, int y) const { return alpha[Index(x, y)]; }
  // Writes outside the picture are skipped.
  void Set(int x, int y, std::uint8_t a) {
    if (Contains(x, y)) alpha[Index(x, y)] = a;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

}  // namespace platform
