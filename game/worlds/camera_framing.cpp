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
  const float bandTop = BandTop(screenSize.y);
  const float bandBottom = BandBottom(screenSize.y);
  const float margin = screenSize.y * SideMargin / ReferenceHeight;
  const float freeWidth = std::max(1.0f, screenSize.x - 2.0f * margin);
  const float betweenColumns = std::max(1.0f, screenSize.x - 2.0f * EdgeWidth(screenSize.y));
  const float edgeBottom = EdgeBottom(screenSize.y);
  // Beside the edge columns (the whole band's height, the width between them) or under them (the
  // full width, the band's part below them): whichever shows the cells larger. A smaller zoom
  // (whole columns) keeps the box centred in the same place, so it stays clear of them.
  const float beside = std::min((bandBottom - bandTop) / padded.Height(), betweenColumns / padded.Width());
  const float under = std::min((bandBottom - edgeBottom) / padded.Height(), freeWidth / padded.Width());
  const float fitted = std::max(beside, under);
  const float regionTop = beside >= under ? bandTop : edgeBottom;
  const float pixelsPerUnit = WholeColumns(area, screenSize.x, fitted);

  CameraFrame frame;
  frame.size = screenSize.y * 0.5f / pixelsPerUnit;
  frame.x = (padded.minX + padded.maxX) * 0.5f;
  // The region's centre lies above the window's centre; the camera sits that far below the box's.
  const float bandCentreOffsetPx = screenSize.y * 0.5f - (regionTop + bandBottom) * 0.5f;
  frame.y = (padded.minY + padded.maxY) * 0.5f - bandCentreOffsetPx / pixelsPerUnit;
  return frame;
}
