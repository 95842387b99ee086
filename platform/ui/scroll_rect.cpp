/*
 * Scrolls by moving the content's anchoredPosition. Drags, normalized positions and inertia all go
 * through SetOffset(), which clamps to MaxOffset() and lays the content out again at once, so
 * Offset() read afterwards tells how far it really moved. Drags build up velocity_, and
 * LateUpdate() spends it once dragging_ is off.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

RectTransform* ScrollRect::ContentRect() const {
  SceneObject* o = content.Get();
  return o ? RectTransform::Of(*o) : nullptr;
}

RectTransform* ScrollRect::ViewRect() const { return RectTransform::Of(Object()); }

Vector2 ScrollRect::Offset() const {
  RectTransform* c = ContentRect();
  // The content moves left as the horizontal offset grows, so x changes sign: a position of -30 is
  // an offset of 30.
  return c ? Vector2{-c->anchoredPosition.x, c->anchoredPosition.y} : Vector2{};
}

Vector2 ScrollRect::MaxOffset() const {
  RectTransform* c = ContentRect();
  RectTransform* v = ViewRect();
  if (!c || !v) return {};
  Vector2 cs = c->RectSize(), vs = v->RectSize();
  return {horizontal ? std::max(0.0f, cs.x - vs.x) : 0.0f, vertical ? std::max(0.0f, cs.y - vs.y) : 0.0f};
}

void ScrollRect::SetOffset(Vector2 offset) {
  RectTransform* c = ContentRect();
  if (!c) return;
  Vector2 max = MaxOffset();
  Vector2 now = Offset();
  // An axis that is switched off keeps its present position instead of jumping to 0.
  Vector2 clamped{horizontal ? std::clamp(offset.x, 0.0f, max.x) : now.x,
                  vertical ? std::clamp(offset.y, 0.0f, max.y) : now.y};
  if (std::isnan(clamped.x)) clamped.x = 0;
  if (std::isnan(clamped.y)) clamped.y = 0;
  Vector2 position{-clamped.x, clamped.y};
  // StepInertia() calls this even at rest, so an unchanged position must not cost a layout.
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  UISystem::LayoutSubtree(*c);
}

float ScrollRect::VerticalNormalizedPosition() const {
  float max = MaxOffset().y;
  // An offset of 100 out of 400 gives 0.75; the test for 0 also avoids dividing by zero.
  return max <= 0.0f ? 1.0f : 1.0f - Offset().y / max;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  Vector2 o = Offset();
  o.y = (1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxOffset().y;
  SetOffset(o);
}

float ScrollRect::ScreenScale() const {
  RectTransform* v = ViewRect();
  return v && v->ScreenScale().y > 0 ? v->ScreenScale().y : 1.0f;
}

void ScrollRect::OnBeginDrag(Vector2) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(Vector2, Vector2 delta) {
  RectTransform* v = ViewRect();
  Vector2 s = v ? v->ScreenScale() : Vector2{1, 1};
  // At scale 2, a finger moving 20 pixels up (delta.y = -20) raises the offset by 10.
  Vector2 before = Offset();
  // The content follows the finger: dragging down (screen y grows) shows what is above.
  SetOffset({before.x - (s.x > 0 ? delta.x / s.x : 0), before.y - (s.y > 0 ? delta.y / s.y : 0)});
  // Measured after clamping, so pulling against an end adds no speed.
  Vector2 moved = Offset() - before;
  float dt = Object().GetScene().UnscaledDeltaTime();
  if (dt > 0.0f) {
    Vector2 now = moved / dt;
    // Smooths out uneven drag frames: at dt 0.02 the speed moves a fifth of the way to the new
    // one, and from 0.1 seconds up it is replaced outright.
    float k = std::min(1.0f, dt * 10.0f);
    velocity_ = velocity_ + (now - velocity_) * k;
  }
}

void ScrollRect::OnEndDrag(Vector2) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::LateUpdate() { StepInertia(Object().GetScene().UnscaledDeltaTime()); }

void ScrollRect::StepInertia(float seconds) {
  if (dragging_) return;
  Vector2 before = Offset();
  if (!inertia || seconds <= 0.0f || (velocity_.x == 0.0f && velocity_.y == 0.0f)) {
    // Content that shrank under the offset comes back within bounds.
    SetOffset(before);
    return;
  }
  Vector2 target = before + velocity_ * seconds;
  SetOffset(target);
  Vector2 after = Offset();
  // Stopped by an end: no speed left that way.
  if (after.x != target.x) velocity_.x = 0;
  if (after.y != target.y) velocity_.y = 0;
  // The power makes slowing independent of frame rate: a rate of 0.25 keeps half the speed after
  // half a second, however it is divided.
  float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), seconds);
  velocity_ = velocity_ * keep;
  // Multiplying alone would leave a tiny speed for very long; cutting it to 0 lets the next step
  // take the early return.
  if (std::abs(velocity_.x) < 1.0f) velocity_.x = 0;
  if (std::abs(velocity_.y) < 1.0f) velocity_.y = 0;
}

}  // namespace platform
