#pragma once
// MathUtils: plane and vector helpers in scene space. A plane is given by its normal and any point
// on it; the normal should have unit length for distances to come out in scene units.

#include "platform/core/vector.h"

class MathUtils {
 public:
  MathUtils() = delete;

  // Positive on the side the normal points to.
  static float SignedDistancePlanePoint(platform::Vector3 normal, platform::Vector3 planePoint,
                                        platform::Vector3 point);
  // `v` in the same direction with length `size`; a zero vector stays zero.
  static platform::Vector3 SetVectorLength(platform::Vector3 v, float size);
  // The foot of the perpendicular from `point` onto the plane.
  static platform::Vector3 ProjectPointOnPlane(platform::Vector3 normal, platform::Vector3 planePoint,
                                               platform::Vector3 point);
  // `v` without its component along the (unit) normal.
  static platform::Vector3 ProjectVectorOnPlane(platform::Vector3 normal, platform::Vector3 v);
};
