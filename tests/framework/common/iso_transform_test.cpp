/*
 * Checks the conversions between cartesian, isometric, server and grid coordinates against values
 * worked out by hand. All tests share one constant transform, whose tile size and angle keep the
 * arithmetic short. Cartesian (x, y) becomes isometric (x + y, (y - x) * sine), and server units
 * are first multiplied by 0.02 to become cartesian. Most single conversions sit in one table,
 * while rounding, round trips, lengths and the matrix have tests of their own.
 */
#include "framework/common/iso_transform.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

using platform::Vector2;

namespace {

// Tile size 2 and a 30 degree view: sin = 0.5, so t / G = 0.02 and t / G * sin = 0.01.
const IsoTransform kIso(2.0f, 30.0f);

// Absolute tolerance for results that pass through a float sine and several multiplications, where
// exact equality would be too strict.
constexpr float kTolerance = 1e-4f;

// The conversion is stored as a callable and runs inside the loop, and operation labels a failure
// because the rows share the same two expectations.
struct PairCase {
  std::string operation;
  std::function<Vector2()> run;
  Vector2 expected;
};

TEST(IsoTransform, StoresTheTileSizeAndTheSineOfTheViewAngle) {
  EXPECT_FLOAT_EQ(kIso.TileSize(), 2.0f);
  // ViewAngle gives the sine of the angle, 0.5, and not the 30 degrees passed in.
  EXPECT_NEAR(kIso.ViewAngle(), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(kIso.GlobalTileSize(), 100.0f);
  EXPECT_FLOAT_EQ(IsoTransform::SQRT2, 1.4142135f);
}

TEST(IsoTransform, ConvertsEveryPairAsWorkedOutByHand) {
  // Shared by the rows that test out parameters. They capture it by reference, so it must outlive
  // the loop, and each writes it before returning it.
  Vector2 out;
  // As an example, cartesian (1, 3) gives (1 + 3, (3 - 1) * 0.5) = (4, 1), and server (50, 150)
  // times 0.02 is that same (1, 3). The size offset treats (3, 2) as (2, 1), one less on each
  // axis, which converts to (3, -0.5). Free grid coordinates leave the sine out: (4, 1) gives (4 -
  // 1) / 4 = 0.75 and (4 + 1) / 4 = 1.25.
  const PairCase cases[] = {
      {"cartToIsoCoords(1, 3)", [] { return kIso.cartToIsoCoords(1, 3); }, {4, 1}},
      {"cartToIso((2, -1))", [] { return kIso.cartToIso({2, -1}); }, {1, -1.5f}},
      // Cell (1, 2) centre is cartesian (3, 5).
      {"cartGridToIsoCellCenter((1, 2), 1, 1)", [] { return kIso.cartGridToIsoCellCenter({1, 2}, 1, 1); }, {8, 1}},
      // A 2 by 3 block from (0, 0) centres at cartesian (2, 3).
      {"cartGridToIsoCellCenter((0, 0), 2, 3)", [] { return kIso.cartGridToIsoCellCenter({0, 0}, 2, 3); }, {5, 0.5f}},
      {"getIsoOffsetFromSize((1, 1))", [] { return kIso.getIsoOffsetFromSize({1, 1}); }, {0, 0}},
      {"getIsoOffsetFromSize((3, 2))", [] { return kIso.getIsoOffsetFromSize({3, 2}); }, {3, -0.5f}},
      {"isoToCartCoords(4, 1)", [] { return kIso.isoToCartCoords(4, 1); }, {1, 3}},
      {"isoToCart((1, -1.5))", [] { return kIso.isoToCart({1, -1.5f}); }, {2, -1}},
      {"isoToCartCoords(4, 1, out)", [&] { kIso.isoToCartCoords(4, 1, out); return out; }, {1, 3}},
      {"isoToServerCoords(4, 1)", [] { return kIso.isoToServerCoords(4, 1); }, {50, 150}},
      {"isoToServerCoord(4, 1, out)", [&] { kIso.isoToServerCoord(4, 1, out); return out; }, {50, 150}},
      {"serverToIsoCoords(50, 150)", [] { return kIso.serverToIsoCoords(50, 150); }, {4, 1}},
      {"serverToIsoCoords(50, 150, out)", [&] { kIso.serverToIsoCoords(50, 150, out); return out; }, {4, 1}},
      {"scaledCoord(50, -25)", [] { return kIso.scaledCoord(50, -25); }, {1, -0.5f}},
      {"getCartesianGridCoordinatesAt((4, 1), free)", [] { return kIso.getCartesianGridCoordinatesAt({4, 1}, false); },
       {0.75f, 1.25f}},
      {"getCartesianGridCoordinatesAt((4, 1), locked)", [] { return kIso.getCartesianGridCoordinatesAt({4, 1}, true); },
       {0, 1}},
  };
  for (const PairCase& c : cases) {
    Vector2 got = c.run();
    EXPECT_NEAR(got.x, c.expected.x, kTolerance) << c.operation;
    EXPECT_NEAR(got.y, c.expected.y, kTolerance) << c.operation;
  }
}

// Locking must round towards minus infinity. Cutting off the fraction would turn -0.5 into 0 and
// merge the cells on both sides of the origin.
TEST(IsoTransform, LockedGridCoordinatesRoundNegativesDown) {
  // Free results: (-0.5, -0.5) and (-1.25, -0.75).
  EXPECT_EQ(kIso.getCartesianGridCoordinatesAt({-2, 0}, true), Vector2(-1, -1));
  EXPECT_EQ(kIso.getCartesianGridCoordinatesAt({-4, 1}, true), Vector2(-2, -1));
}

TEST(IsoTransform, IsoToCartUndoesCartToIso) {
  for (Vector2 c : {Vector2(0, 0), Vector2(7.5f, -3), Vector2(-12, 40)}) {
    // For (7.5, -3) the isometric point is (4.5, -5.25). Dividing -5.25 by the sine gives -10.5,
    // and half the difference and half the sum with 4.5 restore 7.5 and -3.
    Vector2 back = kIso.isoToCart(kIso.cartToIso(c));
    EXPECT_NEAR(back.x, c.x, kTolerance);
    EXPECT_NEAR(back.y, c.y, kTolerance);
  }
}

// The first two arguments give a direction and the third the length. The direction is not
// normalised: by the formula below, (0.6, 0.8) would give five times the result of (3, 4).
TEST(IsoTransform, ServerLengthScalesByTheAxisItLiesAlong) {
  // a = 0.02 * SQRT2, b = 0.01 * SQRT2: along screen x the length scales by a, along screen y by b.
  EXPECT_NEAR(kIso.serverToIsoLength(1, 0, 100), 2.828427f, kTolerance);
  EXPECT_NEAR(kIso.serverToIsoLength(0, 1, 100), 1.4142135f, kTolerance);
  // a * b / sqrt((4a)^2 + (3b)^2) * 10 = 0.0004 / sqrt(0.0146) * 10
  EXPECT_NEAR(kIso.serverToIsoLength(3, 4, 10), 0.0331042f, 1e-6f);
}

TEST(IsoTransform, IsoMatrixScalesServerUnitsToTheScreen) {
  // The matrix only scales, by 0.02 * SQRT2 and 0.01 * SQRT2 on the diagonal. It has no rotation,
  // and z passes through unchanged.
  Matrix4x4 m = kIso.getIsoMatrix();
  EXPECT_NEAR(m.At(0, 0), 0.02828427f, 1e-6f);
  EXPECT_NEAR(m.At(1, 1), 0.01414213f, 1e-6f);
  EXPECT_FLOAT_EQ(m.At(2, 2), 1.0f);
  EXPECT_FLOAT_EQ(m.At(3, 3), 1.0f);
  EXPECT_FLOAT_EQ(m.At(0, 1), 0.0f);
  platform::Vector3 p = m.MultiplyPoint({100, 100, 5});
  EXPECT_NEAR(p.x, 2.828427f, kTolerance);
  EXPECT_NEAR(p.y, 1.4142135f, kTolerance);
  EXPECT_FLOAT_EQ(p.z, 5.0f);
}

}  // namespace
