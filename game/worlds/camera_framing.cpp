#include "game/worlds/camera_framing.h"

#include <algorithm>

std::optional<CameraFrame> CameraFraming::Fit(const WorldBox& openArea, platform::Vector2 screenSize) {
  if (!(openArea.Width() > 0.0f) || !(openArea.Height() > 0.0f)) return std::nullopt;
  if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return std::nullopt;
  const WorldBox padded{openArea.minX - SidePadding, openArea.minY - SoilPadding, openArea.maxX + SidePadding,
                        openArea.maxY + RoofPadding};
  const float bandTop = BandTop(screenSize.y);
  const float bandBottom = BandBottom(screenSize.y);
  const float margin = screenSize.y * SideMargin / ReferenceHeight;
  const float freeWidth = std::max(1.0f, screenSize.x - 2.0f * margin);
  const float pixelsPerUnit = std::min((bandBottom - bandTop) / padded.Height(), freeWidth / padded.Width());

  CameraFrame frame;
  frame.size = screenSize.y * 0.5f / pixelsPerUnit;
  frame.x = (padded.minX + padded.maxX) * 0.5f;
  // The band's centre lies above the window's centre; the camera sits that far below the box's.
  const float bandCentreOffsetPx = screenSize.y * 0.5f - (bandTop + bandBottom) * 0.5f;
  frame.y = (padded.minY + padded.maxY) * 0.5f - bandCentreOffsetPx / pixelsPerUnit;
  return frame;
}
