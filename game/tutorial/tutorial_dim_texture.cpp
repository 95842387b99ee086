/*
 * Cuts see-through holes into a one-channel alpha picture and fills them in again. SetHighlight
 * zeroes the visible block, stamps the rounded corners over it and remembers the rectangle;
 * ClearHighlights uses that list to repaint just the touched areas instead of the whole picture.
 * Both raise the picture's version after changing pixels.
 */
#include "game/tutorial/tutorial_dim_texture.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps NaN away from Whole, where clamping would let it through to an integer conversion with no
// defined result.
bool Usable(const DataRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
         r.width >= 0.0f && r.height >= 0.0f;
}

// Truncated towards zero, within the int range.
int Whole(float v) { return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f)); }

std::uint8_t CornerAt(const platform::PixelPicture& corner, int x, int y) {
  return corner.At(std::clamp(x, 0, corner.width - 1), std::clamp(y, 0, corner.height - 1));
}
}  // namespace

TutorialDimTexture::TutorialDimTexture(int width, int height)
    : picture(std::make_shared<platform::PixelPicture>(width, height, DimAlpha)) {}

std::shared_ptr<const platform::PixelPicture> TutorialDimTexture::DefaultCorner() {
  static const std::shared_ptr<const platform::PixelPicture> corner = [] {
    constexpr int side = 2 * CornerSize;
    auto p = std::make_shared<platform::PixelPicture>(side, side, DimAlpha);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        // Half a pixel is added to measure from pixel centres. Pixel (0,0) lies about 16.3 from
        // the centre, beyond the radius of 12, and keeps alpha 102; pixel (11,11) lies about 0.7
        // away and gets 0.
        const float dx = static_cast<float>(x) + 0.5f - CornerSize, dy = static_cast<float>(y) + 0.5f - CornerSize;
        // One pixel of soft edge.
        const float inside = std::clamp(static_cast<float>(CornerSize) - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        p->Set(x, y, static_cast<std::uint8_t>(std::lround(DimAlpha * (1.0f - inside))));
      }
    }
    return p;
  }();
  return corner;
}

TutorialDimTexture::Block TutorialDimTexture::ClampedBlock(const DataRect& rect) const {
  const int w = picture->width, h = picture->height;
  Block b{};
  // The part of the rectangle on the texture: a rectangle that starts off the texture loses what
  // lies off it rather than reaching further in.
  b.x0 = std::clamp(Whole(rect.x), 0, w);
  b.y0 = std::clamp(Whole(rect.y), 0, h);
  // The far edge is clamped first and the start subtracted after: x = -10 with width 30 gives x0 =
  // 0 and width 20, not 30.
  b.width = std::clamp(Whole(rect.x + rect.width), 0, w) - b.x0;
  b.height = std::clamp(Whole(rect.y + rect.height), 0, h) - b.y0;
  return b;
}

void TutorialDimTexture::Fill(const Block& b, std::uint8_t alpha) {
  for (int y = b.y0; y < b.y0 + b.height; ++y) {
    for (int x = b.x0; x < b.x0 + b.width; ++x) picture->Set(x, y, alpha);
  }
}

void TutorialDimTexture::SetHighlight(const DataRect& rect, const platform::PixelPicture& corner) {
  if (!Usable(rect) || rect.width < 1.0f || rect.height < 1.0f) return;
  Fill(ClampedBlock(rect), 0);
  if (corner.width > 0 && corner.height > 0) {
    const int xMin = Whole(rect.x), yMin = Whole(rect.y);
    const int xMax = Whole(rect.x + rect.width), yMax = Whole(rect.y + rect.height);
    const int rw = corner.width, rh = corner.height;
    const int reachX = std::min(CornerSize, rw), reachY = std::min(CornerSize, rh);
    for (int i = 0; i < reachX; ++i) {
      for (int j = 0; j < reachY; ++j) {
        // The far corners count inwards from xMax and yMax, which lie one pixel past the filled
        // block.
        picture->Set(xMin + i, yMin + j, CornerAt(corner, i, j));
        picture->Set(xMin + i, yMax - j, CornerAt(corner, i, rh - j));
        picture->Set(xMax - i, yMax - j, CornerAt(corner, rw - i, rh - j));
        picture->Set(xMax - i, yMin + j, CornerAt(corner, rw - i, j));
      }
    }
  }
  ++picture->version;
  holes.push_back(rect);
}

void TutorialDimTexture::ClearHighlights() {
  for (const DataRect& rect : holes) {
    const Block b = ClampedBlock(rect);
    // The block and the corner pixels around it (a hole narrower than its corners rounds beyond it).
    const int x0 = std::max(b.x0 - CornerSize, 0), y0 = std::max(b.y0 - CornerSize, 0);
    // For a hole at x = 100 of width 5, corner writes span 94 to 111, and this refill spans 88 to
    // 116. The right and top margins may leave the texture, where Set skips the pixels.
    Fill({x0, y0, b.x0 + b.width + CornerSize - x0, b.y0 + b.height + CornerSize - y0}, DimAlpha);
  }
  // With no holes the pixels are unchanged, so the version stays as it is.
  if (!holes.empty()) ++picture->version;
  holes.clear();
}
