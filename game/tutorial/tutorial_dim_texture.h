#pragma once
// TutorialDimTexture: the pixels of the tutorial's dim layer — black at DimAlpha everywhere but
// in the holes cut for highlighted rectangles, whose corners are rounded by a small corner picture
// (its four quarters give the four corners). Rectangles are canvas units, origin at the lower left,
// one pixel per unit.
//
// Bounds: a hole's block is the part of its rectangle on the texture; corner reads are clamped to the corner picture
// (so its last row and column serve the far edges) and corner writes outside the texture are
// skipped; a corner picture smaller than CornerSize rounds only as far as it reaches; a rectangle
// narrower or lower than a pixel, or of non-finite size, cuts nothing.

#include <memory>
#include <vector>

#include "game/data/data_rect.h"
#include "platform/scene/pixel_picture.h"

class TutorialDimTexture {
 public:
  static constexpr std::uint8_t DimAlpha = 102;  // black at 0.4
  static constexpr int CornerSize = 12;           // corner pixels rounded on each side

  TutorialDimTexture(int width, int height);

  // The rounded-corner picture of the game: a see-through disc of CornerSize radius on the dim colour.
  static std::shared_ptr<const platform::PixelPicture> DefaultCorner();

  void SetHighlight(const DataRect& rect, const platform::PixelPicture& corner);
  // Refills every hole cut so far with the dim colour.
  void ClearHighlights();

  const std::shared_ptr<platform::PixelPicture>& Picture() const { return picture; }
  const std::vector<DataRect>& Holes() const { return holes; }
  int Width() const { return picture->width; }
  int Height() const { return picture->height; }

 private:
  struct Block {
    int x0, y0, width, height;
  };
  Block ClampedBlock(const DataRect& rect) const;
  void Fill(const Block& block, std::uint8_t alpha);

  std::shared_ptr<platform::PixelPicture> picture;
  std::vector<DataRect> holes;
};
