#pragma once
// PixelImage: a frame read back from the renderer, row by row from the top-left corner.

#include <vector>

#include "platform/core/color.h"

namespace platform {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // width × height, rows from the top

  Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

}  // namespace platform
