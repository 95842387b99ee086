#pragma once
// IsoTransform: conversions between flat (cartesian) map coordinates, the isometric screen plane
// and "server" coordinates, which measure tiles in units of GlobalTileSize.
//
// Conventions: a tile is `tileSize` units wide in cartesian space; the isometric projection adds the
// two cartesian axes for the screen x and squashes their difference by sin(viewAngle) for the screen
// y. A view angle of 0 or 180 degrees flattens the projection to a line, and the operations that
// invert it then divide by zero.

#include "framework/common/matrix4x4.h"
#include "platform/core/vector.h"

class IsoTransform {
 public:
  static constexpr float SQRT2 = 1.4142135f;

  IsoTransform(float tileSize, float viewAngle);

  float TileSize() const { return mTileSize; }
  // The sine of the view angle, not the angle.
  float ViewAngle() const { return mViewAngle; }
  float GlobalTileSize() const { return mGlobalTileSize; }

  platform::Vector2 cartToIso(platform::Vector2 c) const;
  platform::Vector2 cartToIsoCoords(float x, float y) const;
  // Screen position of the centre of a block of xScale by yScale tiles whose first tile is `c`.
  platform::Vector2 cartGridToIsoCellCenter(platform::Vector2 c, float xScale, float yScale) const;
  // Offset from a footprint's first tile to its centre, on screen.
  platform::Vector2 getIsoOffsetFromSize(platform::Vector2 size) const;

  platform::Vector2 isoToCart(platform::Vector2 i) const;
  platform::Vector2 isoToCartCoords(float x, float y) const;
  void isoToCartCoords(float x, float y, platform::Vector2& out) const;

  platform::Vector2 isoToServerCoords(float x, float y) const;
  void isoToServerCoord(float x, float y, platform::Vector2& out) const;
  platform::Vector2 serverToIsoCoords(float x, float y) const;
  void serverToIsoCoords(float x, float y, platform::Vector2& out) const;
  platform::Vector2 scaledCoord(float x, float y) const;
  // Screen length of a server length laid along the screen direction (isodx, isody); a zero
  // direction has no length and gives infinity.
  float serverToIsoLength(float isodx, float isody, float serverLen) const;

  // Cartesian tile coordinates under the screen point `p`; with `cellLock` each member is rounded
  // down (towards negative infinity, so -0.5 becomes -1).
  platform::Vector2 getCartesianGridCoordinatesAt(platform::Vector2 p, bool cellLock) const;
  // Scales server units to screen units: (t / G * SQRT2, t / G * sin * SQRT2, 1).
  Matrix4x4 getIsoMatrix() const;

 private:
  float mTileSize;
  float mViewAngle;
  float mGlobalTileSize;
  float mInverseGlobalTileSizeByTileSize;
  float mInverseGlobalTileSizeByTileSizeByViewAngle;
};
