#pragma once
// ScrollRect: a scroll list. Its own rectangle is the viewport (children outside it are clipped and
// cannot be hit); `content` is the object that moves (usually with a VerticalLayoutGroup that fits
// its height). A drag that begins anywhere on it scrolls it and clicks nothing; on release it keeps
// its speed and slows down (`decelerationRate`: the share of speed left after one second) unless
// `inertia` is off. The content never leaves the viewport: it is clamped to [0, content − viewport].

#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class RectTransform;

class ScrollRect : public PointerHandler {
 public:
  ObjectRef content;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  float decelerationRate = 0.135f;
  bool clip = true;

  // Scroll offset in canvas units: 0 shows the top (and the left); grows as the content moves up.
  Vector2 Offset() const;
  void SetOffset(Vector2 offset);
  // The largest offset the content allows (0 when it fits).
  Vector2 MaxOffset() const;
  // 1 at the top, 0 at the bottom (1 when everything fits).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  Vector2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(Vector2 position) override;
  void OnDrag(Vector2 position, Vector2 delta) override;
  void OnEndDrag(Vector2 position) override;
  // Inertia on unscaled time.
  void LateUpdate() override;
  // One step of inertia of `seconds`, for the frame loop and tests.
  void StepInertia(float seconds);

 private:
  RectTransform* ContentRect() const;
  RectTransform* ViewRect() const;
  float ScreenScale() const;

  Vector2 velocity_{};  // canvas units per second, content movement (y up)
  bool dragging_ = false;
};

}  // namespace platform
