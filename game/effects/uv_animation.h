#pragma once
// UVAnimation: scrolls a picture's texture upwards, wrapping after one texture height.
//
// The scene has no image widget with a UV rectangle yet, so the rectangle is kept here (`uvRect`)
// for whatever draws the picture to read; `image` stays the name of that future widget's link.
//
// Template form (registered as "UVAnimation"; "uvRect" is [x, y, width, height]):
//
//   { "type": "UVAnimation", "animationSpeed": 0.5, "uvRect": [0, 0, 1, 1] }

#include <string_view>

#include "game/effects/uv_rect.h"
#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

class UVAnimation : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "UVAnimation";

  static void Register(platform::TemplateLibrary& templates);

  float animationSpeed = 0.0f;  // texture heights per second of game time
  UvRect uvRect;

  void Update() override;

  // Moves the rectangle up by `seconds` × `speed`; past an offset of 1 it restarts at 0. The
  // other values are left as they are.
  static void Scroll(UvRect& rect, float seconds, float speed);
};
