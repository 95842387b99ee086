/*
 * Plane projection by signed distance and dot product.
 */
#include "game/grid/math_utils.h"

using platform::Vector3;

float MathUtils::SignedDistancePlanePoint(Vector3 normal, Vector3 planePoint, Vector3 point) {
  return Vector3::Dot(normal, point - planePoint);
}

Vector3 MathUtils::SetVectorLength(Vector3 v, float size) { return v.Normalized() * size; }

Vector3 MathUtils::ProjectPointOnPlane(Vector3 normal, Vector3 planePoint, Vector3 point) {
  // With normal (0,1,0), plane point (0,0,0) and point (2,3,4) the distance is -3, so the point
  // moves by (0,-3,0) to (2,0,4).
  float distance = -SignedDistancePlanePoint(normal, planePoint, point);
  return point + SetVectorLength(normal, distance);
}

Vector3 MathUtils::ProjectVectorOnPlane(Vector3 normal, Vector3 v) {
  return v - normal * Vector3::Dot(v, normal);
}
