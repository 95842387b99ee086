#include "game/worlds/camera_framing.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest zoom at most `fitted` pixels per unit whose view, centred on the open area, ends on
// cell borders at both sides; `fitted` itself when that view shows the grid's full width anyway.
float WholeColumns(const FramingArea& area, float screenWidth, float fitted) {
  if (!(area.cellSize > 0.0f)) return fitted;
  const float centre = (area.open.minX + area.open.maxX) * 0.5f;
  const float halfView = screenWidth * 0.5f / fitted;
  if (centre - halfView <= area.grid.minX && centre + halfView >= area.grid.maxX) return fitted;
  const float openColumns = std::round(area.open.Width() / area.cellSize);
  for (float columns = openColumns;; columns += 2.0f) {
    const float pixelsPerUnit = screenWidth / (columns * area.cellSize);
    if (pixelsPerUnit <= fitted + 1e-4f) return pixelsPerUnit;
  }
}

}  // namespace

std::optional<CameraFrame> CameraFraming::Fit(const FramingArea& area, platform::Vector2 screenSize) {
  const WorldBox& openArea = area.open;
  if (!(openArea.Width() > 0.0f) || !(openArea.Height() > 0.0f)) return std::nullopt;
  if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return std::nullopt;
  const WorldBox padded{openArea.minX - SidePadding, openArea.minY - SoilPadding, openArea.maxX + SidePadding,
                        openArea.maxY + RoofPadding};
  const float scale = screenSize.y / ReferenceHeight;
  const float bandTop = BandTop(screenSize.y);
  const float bandBottom = BandBottom(screenSize.y);
  const float freeWidth = std::max(1.0f, screenSize.x - 2.0f * SideMargin * scale);
  const float edge = EdgeColumnWidth * scale;
  const float leftBottom = LeftColumnBottom * scale, rightBottom = RightColumnBottom * scale;
  const float edgeBottom = std::max(leftBottom, rightBottom);

  // A frame whose box is centred between `top` and the band's bottom at `fitted` pixels per unit
  // (eased out to whole columns, which keeps the centre).
  auto frameIn = [&](float top, float fitted) {
    const float pixelsPerUnit = WholeColumns(area, screenSize.x, fitted);
    CameraFrame frame;
    frame.size = screenSize.y * 0.5f / pixelsPerUnit;
    frame.x = (padded.minX + padded.maxX) * 0.5f;
    // The region's centre lies above the window's centre; the camera sits that far below the box's.
    const float regionCentreOffsetPx = screenSize.y * 0.5f - (top + bandBottom) * 0.5f;
    frame.y = (padded.minY + padded.maxY) * 0.5f - regionCentreOffsetPx / pixelsPerUnit;
    return frame;
  };
  // Whether the open cells of a frame stay out of both edge columns (window pixels, y down).
  auto clear = [&](const CameraFrame& frame) {
    const float perUnit = screenSize.y * 0.5f / frame.size;
    const float left = screenSize.x * 0.5f + (openArea.minX - frame.x) * perUnit;
    const float right = screenSize.x * 0.5f + (openArea.maxX - frame.x) * perUnit;
    const float top = screenSize.y * 0.5f - (openArea.maxY - frame.y) * perUnit;
    const bool leftClear = left >= edge - 0.5f || top >= leftBottom - 0.5f;
    const bool rightClear = right <= screenSize.x - edge + 0.5f || top >= rightBottom - 0.5f;
    return leftClear && rightClear;
  };

  // The largest of: the whole band at the full width, when its cells happen to miss the edge
  // columns; the whole band between the edge columns; the band's part below them at the full
  // width. The last two are clear by their shape.
  const float whole = std::min((bandBottom - bandTop) / padded.Height(), freeWidth / padded.Width());
  const CameraFrame wide = frameIn(bandTop, whole);
  if (clear(wide)) return wide;
  const float betweenColumns = std::max(1.0f, screenSize.x - 2.0f * edge);
  const float beside = std::min((bandBottom - bandTop) / padded.Height(), betweenColumns / padded.Width());
  const float under = std::min((bandBottom - edgeBottom) / padded.Height(), freeWidth / padded.Width());
  return beside >= under ? frameIn(bandTop, beside) : frameIn(edgeBottom, under);
}
