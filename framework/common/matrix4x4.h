#pragma once
// Matrix4x4: a 4x4 float matrix for affine transforms of points, stored row by row.

#include <array>
#include <cstddef>

#include "platform/core/vector.h"

struct Matrix4x4 {
  // m[row * 4 + column]
  std::array<float, 16> m{};

  static constexpr Matrix4x4 Identity() { return Scale({1, 1, 1}); }
  static constexpr Matrix4x4 Scale(platform::Vector3 factors) {
    Matrix4x4 r;
    r.m[0] = factors.x;
    r.m[5] = factors.y;
    r.m[10] = factors.z;
    r.m[15] = 1.0f;
    return r;
  }

  constexpr float At(int row, int column) const { return m[static_cast<std::size_t>(row * 4 + column)]; }

  // The point transformed by the upper 3x4 part (no projective divide).
  constexpr platform::Vector3 MultiplyPoint(platform::Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
  }

  constexpr bool operator==(const Matrix4x4&) const = default;
};
