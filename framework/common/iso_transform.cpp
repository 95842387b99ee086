/*
 * Projects with x + y and (y - x) times the sine, and goes back by solving those two equations.
 * Server units differ from cartesian ones only by the ratio of tile size to global tile size,
 * which the constructor works out once. No method changes the object, so calls can come in any
 * order.
 */
#include "framework/common/iso_transform.h"

#include <cmath>

using platform::Vector2;

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

// Members initialise in declaration order, so the sine and mGlobalTileSize must stay declared
// ahead of the two factors built from them. A tileSize of 50 gives a first factor of 0.5.
IsoTransform::IsoTransform(float tileSize, float viewAngle)
    : mTileSize(tileSize),
      mViewAngle(std::sin(viewAngle * kDegreesToRadians)),
      mGlobalTileSize(100.0f),
      mInverseGlobalTileSizeByTileSize(tileSize / mGlobalTileSize),
      mInverseGlobalTileSizeByTileSizeByViewAngle(tileSize / mGlobalTileSize * mViewAngle) {}

Vector2 IsoTransform::cartToIso(Vector2 c) const { return cartToIsoCoords(c.x, c.y); }

Vector2 IsoTransform::cartToIsoCoords(float x, float y) const { return {x + y, (y - x) * mViewAngle}; }

// `c` counts tiles, not cartesian units: a 1 by 1 block at (2, 3) has its centre at (2.5, 3.5)
// tiles.
Vector2 IsoTransform::cartGridToIsoCellCenter(Vector2 c, float xScale, float yScale) const {
  return cartToIsoCoords((c.x + xScale * 0.5f) * mTileSize, (c.y + yScale * 0.5f) * mTileSize);
}

// A single tile gives a zero offset, hence the minus one.
Vector2 IsoTransform::getIsoOffsetFromSize(Vector2 size) const {
  return cartToIsoCoords((size.x - 1.0f) * 0.5f * mTileSize, (size.y - 1.0f) * 0.5f * mTileSize);
}

Vector2 IsoTransform::isoToCart(Vector2 i) const { return isoToCartCoords(i.x, i.y); }

Vector2 IsoTransform::isoToCartCoords(float x, float y) const {
  // Dividing y by the sine restores y - x, so half the sum is the cartesian y.
  float v = (x + y / mViewAngle) * 0.5f;
  return {x - v, v};
}

void IsoTransform::isoToCartCoords(float x, float y, Vector2& out) const { out = isoToCartCoords(x, y); }

Vector2 IsoTransform::isoToServerCoords(float x, float y) const {
  Vector2 cart = isoToCartCoords(x, y);
  return {cart.x / mTileSize * mGlobalTileSize, cart.y / mTileSize * mGlobalTileSize};
}

void IsoTransform::isoToServerCoord(float x, float y, Vector2& out) const { out = isoToServerCoords(x, y); }

Vector2 IsoTransform::serverToIsoCoords(float x, float y) const {
  return {(x + y) * mInverseGlobalTileSizeByTileSize, (y - x) * mInverseGlobalTileSizeByTileSizeByViewAngle};
}

void IsoTransform::serverToIsoCoords(float x, float y, Vector2& out) const { out = serverToIsoCoords(x, y); }

Vector2 IsoTransform::scaledCoord(float x, float y) const {
  return {x / mGlobalTileSize * mTileSize, y / mGlobalTileSize * mTileSize};
}

// A server circle projects to an ellipse with half-axes a and b, and this is its radius along the
// direction. Pass a unit vector: doubling its length halves the result.
float IsoTransform::serverToIsoLength(float isodx, float isody, float serverLen) const {
  float a = mInverseGlobalTileSizeByTileSize * SQRT2;
  float b = mInverseGlobalTileSizeByTileSizeByViewAngle * SQRT2;
  float ay = a * isody;
  float bx = b * isodx;
  return a * b / std::sqrt(ay * ay + bx * bx) * serverLen;
}

Vector2 IsoTransform::getCartesianGridCoordinatesAt(Vector2 p, bool cellLock) const {
  Vector2 grid{(0.5f * p.x - p.y * mViewAngle) / mTileSize, (0.5f * p.x + p.y * mViewAngle) / mTileSize};
  if (cellLock) grid = {std::floor(grid.x), std::floor(grid.y)};
  return grid;
}

// Holds only the scaling; the projection's 45-degree turn is not included.
Matrix4x4 IsoTransform::getIsoMatrix() const {
  return Matrix4x4::Scale({mInverseGlobalTileSizeByTileSize * SQRT2, mInverseGlobalTileSizeByTileSizeByViewAngle * SQRT2, 1.0f});
}
