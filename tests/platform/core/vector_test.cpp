/*
 * Checks rotation and colour maths against results that can be worked out by hand. Rotations are
 * judged mostly by where they send a basis vector, compared within a tolerance, while colours are
 * compared exactly as bytes.
 */
#include "platform/core/vector.h"

#include <gtest/gtest.h>

#include "platform/core/color.h"

namespace platform {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Quaternion, QuarterTurnAboutZMovesRightToUp) {
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(), Vector3::Up());
  EXPECT_NEAR(Quaternion::AngleAxis(30, Vector3::Forward()).ZDegrees(), 30.0f, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAtTarget) {
  // The direction has to be of length one, because rotating the unit forward vector cannot change
  // its length.
  Vector3 dir = Vector3(1, 0, 1).Normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
}

TEST(Quaternion, SlerpHalfwayIsHalfTheAngle) {
  Quaternion a = Quaternion::Identity();
  Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
  ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::Forward(),
             Quaternion::AngleAxis(45, Vector3::Up()) * Vector3::Forward());
}

TEST(Color, ParsesHtmlColoursWithAndWithoutAlpha) {
  EXPECT_EQ(ParseHtmlColor("#03ca2e"), (Color32{0x03, 0xca, 0x2e, 0xff}));
  EXPECT_EQ(ParseHtmlColor("#A266FB80"), (Color32{0xa2, 0x66, 0xfb, 0x80}));
  // Refused in turn are a missing hash, five digits instead of six or eight, and digits that are
  // not hexadecimal.
  EXPECT_FALSE(ParseHtmlColor("03ca2e"));
  EXPECT_FALSE(ParseHtmlColor("#03ca2"));
  EXPECT_FALSE(ParseHtmlColor("#03cazz"));
}

TEST(Color, RoundTripsThroughBytes) {
  Color32 c{12, 200, 0, 77};
  EXPECT_EQ(c.ToColor().ToColor32(), c);
}

}  // namespace
}  // namespace platform
