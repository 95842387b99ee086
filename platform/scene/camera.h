#pragma once
// Camera: an orthographic view of the scene from its object's position, looking along +z.
//
// Screen coordinates are pixels with the origin at the top-left corner and y growing downwards.
// `orthographicSize` is half the visible height in world units; the width follows the aspect
// ratio of the screen. Cameras draw in ascending `depth`; `cullingMask` selects the layers drawn.

#include <cstdint>
#include <optional>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace platform {

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  float depth = 0.0f;
  std::uint32_t cullingMask = 0xffffffffu;
  std::optional<Color> clearColor;  // cameras without one draw over what is below

  Vector3 ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const {
    Vector3 p = Object().Position();
    float halfH = screenSize.y * 0.5f;
    if (halfH <= 0) return p;
    float unitsPerPixel = orthographicSize / halfH;
    return {p.x + (screen.x - screenSize.x * 0.5f) * unitsPerPixel,
            p.y - (screen.y - halfH) * unitsPerPixel, p.z};
  }

  Vector2 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    Vector3 p = Object().Position();
    float halfH = screenSize.y * 0.5f;
    float pixelsPerUnit = orthographicSize > 0 ? halfH / orthographicSize : 0.0f;
    return {screenSize.x * 0.5f + (world.x - p.x) * pixelsPerUnit, halfH - (world.y - p.y) * pixelsPerUnit};
  }

  Ray ScreenPointToRay(Vector2 screen, Vector2 screenSize) const {
    return {ScreenToWorldPoint(screen, screenSize), Vector3::Forward()};
  }

  bool DrawsLayer(int layer) const { return (cullingMask >> layer) & 1u; }
};

}  // namespace platform
