#pragma once
// CameraFraming: where the world camera looks so that the open area of the displayed world shows
// whole, centred in the band the interface leaves free, at any window size.
//
// The interface is laid out on a 1080 x 1920 reference that is scaled to match the window's height,
// so its bars take fixed fractions of the height: the top bar covers reference y 0-220 and the
// bottom bar y 1620-1920, with a 40 px safe margin at the sides. Under the top bar the HUD keeps a
// column of buttons at each edge, 224 px wide with clearance (the world buttons at the left down to
// y 634; the town-switch bonus and the video offers at the right down to y 764), and no open cell
// may lie under them: a tap there would press the button. The open area (the bounding box of the
// unlocked cells, in scene units) is padded by the soil edge under the front row and the roofs
// above the back row, then scaled as large as fits the band at the full width inside the margins
// when that leaves the edge columns clear, else the larger of the band between the edge columns
// and the band's part below them at the full width.
//
// Whole columns: unless the window shows the grid's full width, the zoom is eased out to the
// nearest view whose side edges fall on cell borders (the open columns and as many whole columns
// on each side), so no column of cells is cut in half at the window's edge.

#include <optional>

#include "platform/core/vector.h"

// An axis-aligned box in scene units (x right, y up).
struct WorldBox {
  float minX = 0.0f;
  float minY = 0.0f;
  float maxX = 0.0f;
  float maxY = 0.0f;

  float Width() const { return maxX - minX; }
  float Height() const { return maxY - minY; }
  bool operator==(const WorldBox&) const = default;
};

// What a frame is fitted to: the open cells' box, the whole grid's box and one cell's width (0
// when the columns need not be whole).
struct FramingArea {
  WorldBox open;
  WorldBox grid;
  float cellSize = 0.0f;
};

// An orthographic camera's half height and its position in the plane.
struct CameraFrame {
  float size = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
};

class CameraFraming {
 public:
  static constexpr float ReferenceHeight = 1920.0f;
  static constexpr float TopBarBottom = 220.0f;
  static constexpr float BottomBarTop = 1620.0f;
  static constexpr float SideMargin = 40.0f;
  static constexpr float EdgeColumnWidth = 224.0f;
  static constexpr float LeftColumnBottom = 634.0f;
  static constexpr float RightColumnBottom = 764.0f;
  // Padding around the open cells, in scene units: roofs rise above the back row, the soil edge
  // shows under the front row.
  static constexpr float RoofPadding = 0.6f;
  static constexpr float SoilPadding = 0.2f;
  static constexpr float SidePadding = 0.1f;

  // The frame that shows the open area whole in the free band of a window of `screenSize` pixels;
  // nothing for an empty open box or a window without area.
  static std::optional<CameraFrame> Fit(const FramingArea& area, platform::Vector2 screenSize);
  // The free band between the bars, in window pixels (top, bottom) for a window of that height.
  static float BandTop(float screenHeight) { return screenHeight * TopBarBottom / ReferenceHeight; }
  static float BandBottom(float screenHeight) { return screenHeight * BottomBarTop / ReferenceHeight; }
  // The edge columns' width and the lower end of the left and of the right one, in window pixels,
  // for a window of that height.
  static float EdgeWidth(float screenHeight) { return screenHeight * EdgeColumnWidth / ReferenceHeight; }
  static float LeftBottom(float screenHeight) { return screenHeight * LeftColumnBottom / ReferenceHeight; }
  static float RightBottom(float screenHeight) { return screenHeight * RightColumnBottom / ReferenceHeight; }
};
