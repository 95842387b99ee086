/*
 * Checks the plane and vector helpers against results worked out by hand, first on a level plane
 * at y = 2 and then on one tilted by 45 degrees.
 */
#include "game/grid/math_utils.h"

#include <gtest/gtest.h>

using platform::Vector3;

namespace {

// Compares within 1e-5 per component, since normalising brings in rounding.
void ExpectNear(Vector3 got, Vector3 expected) {
  EXPECT_NEAR(got.x, expected.x, 1e-5f);
  EXPECT_NEAR(got.y, expected.y, 1e-5f);
  EXPECT_NEAR(got.z, expected.z, 1e-5f);
}

// The ground plane of a grid: y = 2, normal up.
const Vector3 kUp{0, 1, 0};
// Any point with y = 2 would do; x and z are non-zero to show that they do not affect the result.
const Vector3 kOnPlane{5, 2, -3};

TEST(MathUtils, SignedDistanceIsPositiveOnTheNormalsSide) {
  EXPECT_FLOAT_EQ(MathUtils::SignedDistancePlanePoint(kUp, kOnPlane, {1, 7, 1}), 5.0f);
  EXPECT_FLOAT_EQ(MathUtils::SignedDistancePlanePoint(kUp, kOnPlane, {1, -1, 1}), -3.0f);
  EXPECT_FLOAT_EQ(MathUtils::SignedDistancePlanePoint(kUp, kOnPlane, {9, 2, 9}), 0.0f);
}

// {3, 0, 4} has length 5, so length 10 doubles it and -5 reverses it. The zero vector has no
// direction and must stay zero.
TEST(MathUtils, SetVectorLengthKeepsTheDirection) {
  ExpectNear(MathUtils::SetVectorLength({3, 0, 4}, 10), {6, 0, 8});
  ExpectNear(MathUtils::SetVectorLength({3, 0, 4}, -5), {-3, 0, -4});
  ExpectNear(MathUtils::SetVectorLength({0, 0, 0}, 5), {0, 0, 0});
}

TEST(MathUtils, ProjectedPointLandsOnThePlaneFromEitherSide) {
  ExpectNear(MathUtils::ProjectPointOnPlane(kUp, kOnPlane, {1, 7, 1}), {1, 2, 1});
  ExpectNear(MathUtils::ProjectPointOnPlane(kUp, kOnPlane, {-4, -1, 6}), {-4, 2, 6});
}

// The point lies sqrt(2) from the plane; going back that far along the normal subtracts {1, 1, 0}
// and gives {1, -1, 1}.
TEST(MathUtils, ProjectedPointOnASlantedPlaneIsTheFootOfThePerpendicular) {
  Vector3 normal = Vector3(1, 1, 0).Normalized();
  Vector3 foot = MathUtils::ProjectPointOnPlane(normal, {0, 0, 0}, {2, 0, 1});
  ExpectNear(foot, {1, -1, 1});
  EXPECT_NEAR(MathUtils::SignedDistancePlanePoint(normal, {0, 0, 0}, foot), 0.0f, 1e-5f);
}

TEST(MathUtils, ProjectedVectorLosesOnlyItsNormalPart) {
  ExpectNear(MathUtils::ProjectVectorOnPlane(kUp, {2, 5, -1}), {2, 0, -1});
  Vector3 normal = Vector3(1, 1, 0).Normalized();
  ExpectNear(MathUtils::ProjectVectorOnPlane(normal, {2, 0, 0}), {1, -1, 0});
}

}  // namespace
